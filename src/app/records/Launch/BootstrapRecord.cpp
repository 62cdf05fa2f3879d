/*
 * Parses the launch records and picks entries from them, reporting a refusal as an empty result
 * with a reason. originAddressFor chains the other two and passes their reason on.
 */
#include "app/records/Launch/BootstrapRecord.h"

namespace app {
namespace {

// The caller may pass a null error when it does not want the reason.
template <typename T>
std::optional<T> refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parseBootstrapRecord(std::string_view text, std::string* error) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next test.
  nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return refuse<nlohmann::json>(error, "not a record of named entries");
  for (const auto& [name, value] : record.items()) {
    // Numbers, null, lists and nested objects refuse the whole record, even under a name nobody
    // asks for.
    if (!value.is_string() && !value.is_boolean())
      return refuse<nlohmann::json>(error, "entry \"" + name + "\" is neither a text nor true or false");
  }
  return record;
}

std::optional<std::string> recordText(const nlohmann::json& record, const std::string& name, std::string* error) {
  auto entry = record.find(name);
  if (entry == record.end()) return std::string();
  if (!entry->is_string()) return refuse<std::string>(error, "entry \"" + name + "\" is not a text");
  return entry->get<std::string>();
}

std::optional<std::string> originAddressFor(std::string_view serverInfoText, const std::string& buildKey,
                                            std::string* error) {
  auto record = parseBootstrapRecord(serverInfoText, error);
  if (!record) return std::nullopt;
  auto address = recordText(*record, buildKey, error);
  if (!address) return std::nullopt;
  // recordText gives "" for an absent entry, so an absent and an empty address are refused alike.
  if (address->empty()) return refuse<std::string>(error, "no entry for the build key " + buildKey);
  return address;
}

}  // namespace app
