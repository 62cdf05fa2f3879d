/*
 * Runs the material card, whose pool and price follow the server's weekday. initUi() stores the
 * weekday, and the texts, the red point and the draw all look up their row from that stored value.
 * imageToucEvent() refreshes what depends on the bag, while call() checks the materials again
 * before it informs the scene and sends the summon.
 */
#include "app/screens/Call/MaterialNode.h"

#include "app/base/IconPath.h"
#include "app/records/Call/DyCall.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/SummonMaterials.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"

namespace app {

namespace {
// Gives a default row while the tables are not loaded, so callers need no check of their own.
SummonDrawRow rowOf(int weekday) {
  return callTables() ? summonDrawRow(*callTables(), DyCall::materialRowOf(weekday)) : SummonDrawRow{};
}
}  // namespace

void MaterialNode::initUi(engine::Node& node, CallScene& scene) {
  if (!scene_) {
    scene_ = &scene;
    map_ = createMap(node.shared_from_this());
    onRelease(map_.find("Button_call"), true, [this] { call(); });
    if (auto* button = map_.find("Button_call")) {
      auto dot = std::make_shared<engine::ImageView>(IconPath::redPointIcon());
      dot->setName("Image_redPoint");
      dot->setPosition({100, 80});
      dot->setVisible(false);
      button->addChild(dot);
      // A plain pointer to a child that the button owns: it is valid only as long as the button
      // keeps the dot, and clearMaterial() resets it.
      redPoint_ = dot.get();
    }
  }
  // Read on each set-up only, so a change of day reaches the card with the next initUi().
  weekday_ = scene_->weekday();
  scene_->registerTouchBox(SummonCarousel::kMaterial, map_.find("Image_frame_light"));
  const SummonDrawRow row = rowOf(weekday_);
  cell::setText(map_, "Text_callIllustrate", row.info);
  cell::setImage(map_, "Image_class", IconPath::itemIcon(static_cast<int>(DyCall::rankWdy(weekday_).item_id)));
  // Brings back the pool's text after a tap on a material has replaced it with that item's
  // description.
  onRelease(map_.find("Image_class"), true, [this] { cell::setText(map_, "Text_callIllustrate", rowOf(weekday_).info); });
  imageToucEvent();
}

void MaterialNode::imageToucEvent() {
  if (!scene_) return;
  const SummonDrawRow row = rowOf(weekday_);
  // The red point uses the same test as call(), so it shows just when the materials suffice for a
  // draw.
  if (redPoint_) redPoint_->setVisible(DyCall::isMaterialEnough(row.prop_number, heldItem));
  showSummonMaterials(map_, row.prop_number, [this](std::size_t k, bool isShort) {
    const std::int64_t item = DyCall::propid[k];
    cell::setText(map_, "Text_callIllustrate", kitRow("st_prop", item).text("desc"));
    if (isShort) openMaterialShop(item);
  });
}

// Ignored while isclick is false. Short materials give a sound and a message, and nothing is sent.
void MaterialNode::call() {
  if (!DyCall::shared().isclick) return;
  if (!DyCall::isMaterialEnough(rowOf(weekday_).prop_number, heldItem)) {
    kitSound("Effect_tips");
    MoveMessage::show(kitText("not_enough_metarial"));
    return;
  }
  const std::string type = DyCall::rankWdy(weekday_).type;
  scene_->bttonEventData(1, type, map_.root().get(), "TX2", CallScene::placeOnCard(*map_.root(), map_.find("Image_class")));
  sendSummon(type);
}

// Dropping scene_ makes later bag refreshes return early and lets initUi() bind a new node.
void MaterialNode::clearMaterial() {
  scene_ = nullptr;
  redPoint_ = nullptr;
  map_ = UiMap();
}

}  // namespace app
