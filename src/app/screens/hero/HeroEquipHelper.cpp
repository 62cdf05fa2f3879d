/*
 * Draws one equipment cell: its picture, frame and background, and at most one of three marks.
 * Both makers end in init, which leaves a touchable but hidden icon and no mark. setEquip then
 * draws a piece and hides the marks; setPlusBtn, called after it, shows a mark and replaces the
 * piece's frame and background, so that order matters. Parts are looked up by name in the caller's
 * UiMap, and one that is not found is skipped.
 */
#include "app/screens/hero/HeroEquipHelper.h"

#include "app/base/IconPath.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace app::HeroEquipHelper {

namespace {

// Ordered by plus_type value less one: plus_type_chip is 2 and shows kMarks[1].
constexpr const char* kMarks[] = {"Image_unGet", "Image_canCompound", "Image_canWear"};

void setImage(engine::Node* node, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->setImage(image);
}

}  // namespace

UiMap createOneCell() {
  UiMap cell = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_itemButton");
  return init(cell);
}

UiMap initWithNode(const engine::NodePtr& node) {
  UiMap cell = createMap(node);
  if (auto* effect = dynamic_cast<engine::ArmatureNode*>(cell.find("TX_zhuangbei"))) {
    effect->animation().stop();
    // The effect's own animation keeps the listener, so a shared pointer in it would make the node
    // keep itself alive.
    std::weak_ptr<engine::Node> weak = effect->shared_from_this();
    effect->animation().setMovementListener([weak](engine::MovementEventType, const std::string&) {
      if (auto alive = std::dynamic_pointer_cast<engine::ArmatureNode>(weak.lock())) {
        alive->animation().stop();
        alive->setVisible(false);
      }
    });
  }
  return init(cell);
}

UiMap& init(UiMap& cell) {
  if (auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"))) {
    icon->setTouchEnabled(true);
    icon->setVisible(false);
  }
  if (engine::Node* amount = cell.find("AtlasLabel_amount")) amount->setVisible(true);
  hidePlusBtn(cell);
  return cell;
}

void hidePlusBtn(UiMap& cell) {
  for (const char* mark : kMarks)
    if (engine::Node* node = cell.find(mark)) node->setVisible(false);
}

void setPlusBtn(UiMap& cell, int type) {
  setImage(cell.find("Image_frame"), IconPath::cellQualityIcon(0));
  setImage(cell.find("Image_baseMap_01"), IconPath::cellQualityBg(1));
  // A type outside 1 to 3 matches none and hides all three marks.
  for (int i = 0; i < 3; ++i)
    if (engine::Node* node = cell.find(kMarks[i])) node->setVisible(type == i + 1);
}

void setEquip(UiMap& cell, std::int64_t equipId) {
  hidePlusBtn(cell);
  if (engine::Node* icon = cell.find("Image_itemIcon")) icon->setVisible(true);
  if (auto* amount = dynamic_cast<engine::AtlasLabel*>(cell.find("AtlasLabel_amount"))) amount->setString("");
  const Row equip = kitRow("st_equip", equipId);
  // The icon is already visible here; an id without a row leaves picture, frame and background as
  // they were.
  if (!equip) return;
  setImage(cell.find("Image_itemIcon"), IconPath::equipIcon(equip.whole("icon_id")));
  const int quality = equip.whole("quality");
  setImage(cell.find("Image_frame"), IconPath::cellQualityIcon(quality));
  setImage(cell.find("Image_baseMap_01"), IconPath::cellQualityBg(quality));
}

void setIconWork(UiMap& cell, bool isWork) {
  // 0.1 * 255 is 25.5, which the cast cuts to 25.
  if (engine::Node* icon = cell.find("Image_itemIcon")) icon->setOpacity(isWork ? 255 : static_cast<std::uint8_t>(0.1 * 255));
}

}  // namespace app::HeroEquipHelper
