/*
 * Fills a confirmation popup once, in its constructor, from the level and price it is given, then
 * waits for a button. Either button ends in the same answer step, which hands the choice to the
 * caller's callback; the upgrade itself is left to that callback.
 */
#include "app/screens/Dojo/DojoUpgradeLayer.h"

#include "app/records/Dojo/DojoData.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace app {

engine::Color3B DojoUpgradeLayer::levelColour(int level) {
  static constexpr std::array<engine::Color3B, 5> kColours = {
      engine::Color3B{0xff, 0xff, 0xff}, engine::Color3B{0xb8, 0xee, 0x36}, engine::Color3B{0x5b, 0xf5, 0xff},
      engine::Color3B{0xf0, 0x79, 0xf8}, engine::Color3B{0xfa, 0x80, 0x0a}};
  // Levels count from 1, so level 2 reads entry 1. Level 5 is the last with its own colour: its
  // popup asks for 6 as the next level and gets white.
  if (level < 1 || level > static_cast<int>(kColours.size())) return kColours[0];
  return kColours[static_cast<std::size_t>(level - 1)];
}

DojoUpgradeLayer::DojoUpgradeLayer(int level, int price, std::function<void(bool)> callback) : callback_(std::move(callback)) {
  buildLayout("DojoUIall/DojoUIView_upgrade");
  // Without dojo data both rate texts are set empty.
  const DojoData* dojo = ServantServices::current().dojo;
  auto show = [this](const char* name, const std::string& value, std::optional<engine::Color3B> colour = std::nullopt) {
    auto* text = dynamic_cast<engine::Text*>(uimap_.find(name));
    if (text == nullptr) return;
    text->setString(value);
    if (colour) text->setColor(*colour);
  };
  show("Text_before", kitItem("dojoui", "practice_lv_str", level), levelColour(level));
  show("Text_after", kitItem("dojoui", "practice_lv_str", level + 1), levelColour(level + 1));
  show("Text_beforeTip", dojo ? dojo->getPracticePerhourString(level) : std::string());
  show("Text_afterTip", dojo ? dojo->getPracticePerhourString(level + 1) : std::string());
  show("Text_consume_N", std::to_string(price));
  onRelease(uimap_.find("Button_upgrade"), true, [this] { answer(true); });
  onRelease(uimap_.find("Button_X"), true, [this] { answer(false); });
  openEffect();
}

void DojoUpgradeLayer::answer(bool yes) {
  // The callback runs before closing, so it must not destroy this layer. An empty one is skipped.
  if (auto callback = std::move(callback_)) callback(yes);
  closeWithEffect();
}

}  // namespace app
