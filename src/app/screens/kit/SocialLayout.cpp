/*
 * Writes to named nodes of a social layout and runs its tab rows. Wiring a tab reports the node's
 * tag, and the selection compares against that same tag, so the value a press hands over can be
 * passed back as the selected one.
 */
#include "app/screens/kit/SocialLayout.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiMap.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app::social {

void setShown(UiMap& map, std::string_view name, bool on) {
  if (auto* node = map.find(name)) node->setVisible(on);
}

void setLabel(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

void fillLabel(UiMap& map, std::string_view name, const TextArg& value) {
  // The label's present text is the format, so the placeholder must still be in it; once filled,
  // the text no longer holds one.
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(fillText(label->string(), {value}));
}

void pressCheckBox(UiMap& map, const std::string& prefix, int count, int selected) {
  for (int tab = 1; tab <= count; ++tab) {
    engine::Node* node = map.find(prefix + std::to_string(tab));
    if (!node) continue;
    // The match is on the node's tag, not on the number in its name.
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
    // Copied at wiring time, so a tag changed later is not reported.
    const int tag = node->tag();
    onRelease(node->childByTag(1), true, [onPress, tag] { onPress(tag); });
  }
}

}  // namespace app::social
