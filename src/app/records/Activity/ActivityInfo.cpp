/*
 * Flattens the sections of a description into one JSON object and reads names, texts and numbers
 * back out of it, giving an empty string or no value when a field is missing or of the wrong kind.
 */
#include "app/records/Activity/ActivityInfo.h"

#include <string>

namespace app {

ActivityInfo::ActivityInfo(int activeId, int activeType, std::int64_t lastChangeTime, std::int64_t startTime)
    : active_id(activeId), active_type(activeType), last_change_time(lastChangeTime), start_time(startTime) {}

void ActivityInfo::mergeDescription(const nlohmann::json& description) {
  if (!description.is_object()) return;
  for (const auto& [section, fields] : description.items()) {
    if (!fields.is_object()) continue;
    // Fields stored earlier that this description lacks stay in place, so progress written under
    // other names survives a second merge.
    for (const auto& [name, value] : fields.items()) description_[name] = value;
  }
}

std::string ActivityInfo::GetActiveName() const { return textField("name"); }

std::string ActivityInfo::GetActiveDesc() const { return textField("desc"); }

std::string ActivityInfo::textField(const char* name) const {
  auto it = description_.find(name);
  return it != description_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int> ActivityInfo::intField(const char* name) const {
  auto it = description_.find(name);
  if (it == description_.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int>();
  // Hand-edited descriptions sometimes quote their numbers.
  if (it->is_string()) {
    try {
      std::size_t used = 0;
      const std::string& text = it->get_ref<const std::string&>();
      // The used count catches trailing text: "12a" reads as 12 with used at 2 of 3 characters,
      // and so counts as absent.
      const int value = std::stoi(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace app
