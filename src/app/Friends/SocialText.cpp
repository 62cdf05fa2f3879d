/*
 * Formats short texts and drives named layout nodes for the social screens. Label writes look the
 * node up by name and cast it, so a missing node or one of another type is left alone. Tabs are
 * identified by the tag of their node, which wireTabs reports and pressCheckBox expects as the
 * selection.
 */
#include "app/Friends/SocialText.h"

#include "app/Friends/FriendsData.h"
#include "app/UiMap.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app::social {

std::string trimBlank(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kBlanks);
  // For empty or all-blank text, substr would throw on a start of npos. Otherwise " a b\n" gives
  // first 1 and last 3, hence the three characters "a b".
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string offlineText(const FriendInfo& info, std::int64_t now) {
  const OfflineSpan span = offlineSpan(info.last_offline, now);
  if (span.unit == OfflineSpan::kOnline) return kitText("Leagues", "Online");
  // Indexed by span.unit, so the entries must keep the order of the OfflineSpan units; they are
  // text keys, not display words.
  static constexpr const char* kUnits[] = {"", "year", "month", "day", "time", "branch"};
  return kitText("Leagues", "Offline") + std::to_string(span.number) + kitText("public", kUnits[span.unit]);
}

void setShown(UiMap& map, std::string_view name, bool on) {
  if (auto* node = map.find(name)) node->setVisible(on);
}

void setLabel(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

void fillLabel(UiMap& map, std::string_view name, const TextArg& value) {
  // The result overwrites the format in the label, so a second call works on the already filled
  // text.
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(fillText(label->string(), {value}));
}

void pressCheckBox(UiMap& map, const std::string& prefix, int count, int selected) {
  for (int tab = 1; tab <= count; ++tab) {
    engine::Node* node = map.find(prefix + std::to_string(tab));
    if (!node) continue;
    // The tag decides, not the number in the name: a second tab tagged 5 is lit when selected is
    // 5.
    const bool on = node->tag() == selected;
    if (auto* press = node->childByTag(1)) {
      press->setVisible(!on);
      if (auto* widget = dynamic_cast<engine::Widget*>(press)) widget->setTouchEnabled(!on);
    }
    if (auto* look = node->childByTag(2)) {
      look->setVisible(on);
      if (auto* widget = dynamic_cast<engine::Widget*>(look)) widget->setTouchEnabled(false);
    }
  }
}

void wireTabs(UiMap& map, const std::string& prefix, int count, std::function<void(int tab)> onPress) {
  for (int tab = 1; tab <= count; ++tab) {
    engine::Node* node = map.find(prefix + std::to_string(tab));
    if (!node) continue;
    // Read once at wiring time, so a tag changed later is not seen by the callback.
    const int tag = node->tag();
    onRelease(node->childByTag(1), true, [onPress, tag] { onPress(tag); });
  }
}

}  // namespace app::social
