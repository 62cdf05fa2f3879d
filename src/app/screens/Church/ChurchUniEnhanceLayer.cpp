/*
 * Fills and toggles a popup that sets the bonuses of the current union level beside those of the
 * next. show() refills the labels before the node turns visible, so a level gained while it was
 * hidden appears at the next opening. hide() runs the close effect and then just clears
 * visibility, so the same node serves again.
 */
#include "app/screens/Church/ChurchUniEnhanceLayer.h"

#include "app/records/Church/DyChurch.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/ui/Widget.h"

#include <string>

namespace app {

ChurchUniEnhanceLayer::ChurchUniEnhanceLayer() {
  buildLayout("ChurchUIall/ChurchUIView_lianheqianghua");
  // The panel keeps its touches; one anywhere else closes the popup.
  if (auto* panel = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_01"))) panel->setTouchEnabled(true);
  onRelease(this, true, [this] { hide(); });
  setVisible(false);
}

void ChurchUniEnhanceLayer::fill() {
  const DyChurch* church = ChurchServices::current().church;
  // Without a church record the level counts as 0, and the popup compares levels 0 and 1.
  const int level = church ? church->getUniEnhanceLevel() : 0;
  const ChurchUnionBonus now = DyChurch::getUniEnhanceAttr(level), next = DyChurch::getUniEnhanceAttr(level + 1);
  using ServantUi::setLabel;
  setLabel(uimap_.find("AtlasLabel_unionLevel_01"), std::to_string(level));
  setLabel(uimap_.find("AtlasLabel_unionLevel_02"), std::to_string(level + 1));
  setLabel(uimap_.find("Text_number01"), std::to_string(now.hurt_add));
  setLabel(uimap_.find("Text_number02"), std::to_string(next.hurt_add));
  setLabel(uimap_.find("Text_number03"), std::to_string(now.hurt_reduce));
  setLabel(uimap_.find("Text_number04"), std::to_string(next.hurt_reduce));
}

void ChurchUniEnhanceLayer::show() {
  fill();
  setVisible(true);
  openEffect();
}

void ChurchUniEnhanceLayer::hide() {
  // A popup already hidden plays no close effect.
  if (!isVisible()) return;
  if (uimap_.root() == nullptr) return setVisible(false);
  // The close effect, then the popup only turns invisible: it stays for the next show.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // The callback holds a weak pointer: it neither keeps a removed popup alive nor touches a
  // destroyed one when the effect ends.
  windowEffCloseToRemove(*uimap_.root(), nullptr, [weak] {
    if (auto alive = weak.lock()) alive->setVisible(false);
  });
}

}  // namespace app
