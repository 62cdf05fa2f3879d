/*
 * Runs the popup that picks a count of one prop. The constructor draws the prop and wires the
 * buttons, step moves the count and refresh redraws both numbers. use puts the count through
 * capCheck and then either toasts or sends it off.
 */
#include "app/screens/Bag/BagBatchUseLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/Bag/BagRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

namespace app {

BagBatchUseLayer::BagBatchUseLayer(std::int64_t propId) : target_id_(propId) {
  buildLayout("beibao/BagUIView_use");
  if (auto* model = kitModel()) target_total_num_ = model->bagData().itemNum(propId, Define::Item_Type::ITEM);
  if (auto* node = uimap_.find("ProjectNode_itemIcon")) {
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setCell(cell, static_cast<int>(Define::Reward_Type::RW_PROP), propId, "");
  }
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_equipmentName_N")))
    name->setString(kitRow("st_prop", propId).text("name"));
  const std::pair<const char*, int> steps[] = {{"Button_plus1", 1}, {"Button_plus10", 10}, {"Button_minus1", -1}, {"Button_minus10", -10}};
  // A structured binding can't be captured by its plain name in C++17, so delta is copied into a
  // capture of its own.
  for (auto [button, delta] : steps) onRelease(uimap_.find(button), true, [this, delta = delta] { step(delta); });
  onRelease(uimap_.find("Button_use"), true, [this] { use(); });
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  refresh();
  openEffect();
}

void BagBatchUseLayer::step(std::int64_t delta) {
  // The bounds are 1 and the count read in the constructor; a later change of the stock does not
  // move them.
  target_curt_num_ = stepCount(target_curt_num_, delta, 1, target_total_num_);
  refresh();
}

void BagBatchUseLayer::refresh() {
  if (auto* have = dynamic_cast<engine::Text*>(uimap_.find("Text_have_N_N")))
    have->setString(fillText(kitText("bag", "have_num"), {static_cast<long long>(target_total_num_)}));
  if (auto* used = dynamic_cast<engine::Text*>(uimap_.find("Text_use_N_N")))
    used->setString(fillText(kitText("bag", "use_num"), {static_cast<long long>(target_curt_num_)}));
}

void BagBatchUseLayer::use() {
  auto* model = kitModel();
  if (!model) return;
  // A refusal leaves the popup open with its count, so the player can step down and try again.
  if (UseVerdict cap = capCheck(*model, target_id_, target_curt_num_); cap.kind == UseVerdict::Toast) {
    MoveMessage::show(cap.toast);
    return;
  }
  model->bagData().useProp(target_id_, target_curt_num_, BagData::TYPE_NORMAL);
  // The popup closes right after the request, without waiting for an answer.
  closeWithEffect();
}

}  // namespace app
