/*
 * Builds a popup with two item cells and turns a tap on an icon into the use of one item. The bag
 * is read once, in the constructor, and those two counts decide both the mask on a cell and the
 * path a tap takes. `tapItem` either goes straight to `use` or first asks whether to pay; both
 * paths end in `use`, which also closes the popup.
 */
#include "app/screens/Rob/RobUseGrassLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

namespace app {

namespace {

std::int64_t heldGrass(std::int64_t item) {
  DyDataManager* model = kitModel();
  return model ? model->bagData().itemNum(item, Define::Item_Type::ITEM) : 0;
}

}  // namespace

RobUseGrassLayer::RobUseGrassLayer() : small_(heldGrass(kSmallTruce)), large_(heldGrass(kLargeTruce)) {
  setName("RobUseGrassLayer");
  buildLayout("Duobao/Node_tips_mianzhan");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  for (const auto& [node, item, count] : {std::tuple{"FileNode_mianzhan_xiao", kSmallTruce, small_},
                                          std::tuple{"FileNode_mianzhan_da", kLargeTruce, large_}}) {
    engine::Node* holder = uimap_.find(node);
    if (holder == nullptr) continue;
    UiMap cell = CellHelper::initWithNode(holder->shared_from_this());
    CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::ITEM), item, count);
    // The mask only marks an item as not held; its icon still takes taps, which lead to the
    // purchase question.
    CellHelper::setMask(cell, count == 0);
    const std::int64_t truce = item;
    onRelease(cell.find("Image_itemIcon"), true, [this, truce] { tapItem(truce); });
  }
  openEffect();
}

std::shared_ptr<RobUseGrassLayer> RobUseGrassLayer::show() { return UILayer::show<RobUseGrassLayer>(); }

void RobUseGrassLayer::tapItem(std::int64_t item) {
  // Every id other than `kSmallTruce` is read as the large item.
  const std::int64_t count = item == kSmallTruce ? small_ : large_;
  if (count > 0) return use(item);
  const Row prop = kitRow("st_prop", item);
  const std::int64_t price = prop ? prop.integer("param2") : 0;
  const std::int64_t hours = prop ? prop.integer("param1") : 0;
  const std::string message = fillText(kitText("rob", "isAvoidwar_x_x"), {static_cast<long long>(price), static_cast<long long>(hours)});
  // The question's callback owns a reference to the popup, so `self->use` still has a living
  // object when the answer comes.
  auto self = std::static_pointer_cast<RobUseGrassLayer>(shared_from_this());
  Alert::show(kitText("public", "system_prompt"), message, Alert::TYPE_YES_NO, [self, item, price](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    DyDataManager* model = kitModel();
    // The diamonds are read when the player answers, not when the question opens, so a change in
    // between counts.
    if (!model || model->roleData().player_info().diamond < price) return MoveMessage::show(kitText("not_enough_diamond"));
    self->use(item);
  });
}

void RobUseGrassLayer::use(std::int64_t item) {
  if (DyDataManager* model = kitModel()) model->bagData().useProp(item, 1, BagData::TYPE_NORMAL);
  closeWithEffect();
}

}  // namespace app
