/*
 * Lays a JSON text over the current settings. Two tables map each accepted field name to a closure
 * that checks the value's type and then writes it, and `applySection` walks a section's fields
 * through its table. `load` runs this on a copy and takes the copy over only when both sections
 * succeed. A new setting needs an entry in its table, or files naming it are refused.
 */
#include "app/base/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace app {
namespace {

using Json = nlohmann::json;
using Apply = std::function<bool(const Json&)>;

// Builds the check for one field from its type. The closure refers to the target, so it must not
// outlive the settings object it was made for.
template <typename T>
Apply field(T& target) {
  return [&target](const Json& value) {
    // Tested before the integral case because bool is itself an integral type and would otherwise
    // demand a number instead of true or false.
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
      if (!value.is_number_integer()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) return false;
    } else {
      // The remaining type is the list of whole numbers. One item of another kind refuses the
      // whole list; an empty list is accepted.
      if (!value.is_array()) return false;
      for (const auto& item : value) {
        if (!item.is_number_integer()) return false;
      }
    }
    target = value.get<T>();
    return true;
  };
}

// A whole number within [low, high]; anything else is refused.
Apply rangedField(int& target, int low, int high) {
  return [&target, low, high](const Json& value) {
    if (!value.is_number_integer()) return false;
    // Read wide and compared before narrowing: 4294967296 taken straight into a 32-bit int could
    // turn into 0 and pass. With bounds 0 and 4096, 4096 is kept and 4097 refused.
    const auto number = value.get<long long>();
    if (number < low || number > high) return false;
    target = static_cast<int>(number);
    return true;
  };
}

std::map<std::string, Apply> configFields(Config& c) {
  return {{"DEBUG", field(c.DEBUG)},
          {"FIGHT_LOG", field(c.FIGHT_LOG)},
          {"REMOTE_LOG", field(c.REMOTE_LOG)},
          {"use_guide", field(c.use_guide)},
          {"QEL_SHOW_BINDING", field(c.QEL_SHOW_BINDING)},
          {"QEL_SHOW_INVITE_SOCIAL", field(c.QEL_SHOW_INVITE_SOCIAL)},
          {"IS_MONEY_NOT_RMB", field(c.IS_MONEY_NOT_RMB)},
          {"QEL_SHOW_HEALTHGAME", field(c.QEL_SHOW_HEALTHGAME)},
          {"QEL_SHOW_USE_CENTER", field(c.QEL_SHOW_USE_CENTER)},
          {"IS_AOTO_SHIP", field(c.IS_AOTO_SHIP)},
          {"IS_HAVE_LOGO", field(c.IS_HAVE_LOGO)},
          {"developer", field(c.developer)},
          {"show_missing_picture_names", field(c.show_missing_picture_names)},
          {"picture_cache_mib", rangedField(c.picture_cache_mib, 0, Config::kMaxPictureCacheMib)}};
}

std::map<std::string, Apply> infoFields(Info& i) {
  return {{"cpp_version", field(i.cpp_version)}, {"platform", field(i.platform)},
          {"server_info", field(i.server_info)}, {"key", field(i.key)},
          {"origin_url", field(i.origin_url)},   {"channels", field(i.channels)},
          {"login_digest_key", field(i.login_digest_key)},
          {"desktop_sdk_user", field(i.desktop_sdk_user)},
          {"desktop_sdk_token", field(i.desktop_sdk_token)}};
}

bool applySection(const Json& section, std::map<std::string, Apply> fields, const char* name, std::string* error) {
  if (!section.is_object()) {
    if (error) *error = std::string("settings: '") + name + "' must be an object";
    return false;
  }
  // Fields met before a bad one are already written by then, which is why the caller passes a
  // copy.
  for (const auto& [key, value] : section.items()) {
    auto it = fields.find(key);
    if (it == fields.end()) {
      if (error) *error = std::string("settings: unknown field ") + name + "." + key;
      return false;
    }
    if (!it->second(value)) {
      if (error) *error = std::string("settings: wrong type or value for ") + name + "." + key;
      return false;
    }
  }
  return true;
}

}  // namespace

bool BuildSettings::load(std::string_view jsonText, std::string* error) {
  // With exceptions switched off, malformed text yields a discarded value, which is no object and
  // so fails the next test.
  Json parsed = Json::parse(jsonText, nullptr, false);
  if (!parsed.is_object()) {
    if (error) *error = "settings: not a JSON object";
    return false;
  }
  BuildSettings updated = *this;  // all or nothing
  // An absent section leaves its values as they were. A bad `info` also drops a good `config`,
  // since both went into the same copy.
  if (auto it = parsed.find("config"); it != parsed.end() &&
                                       !applySection(*it, configFields(updated.config), "config", error)) {
    return false;
  }
  if (auto it = parsed.find("info"); it != parsed.end() && !applySection(*it, infoFields(updated.info), "info", error)) {
    return false;
  }
  *this = std::move(updated);
  return true;
}

}  // namespace app
