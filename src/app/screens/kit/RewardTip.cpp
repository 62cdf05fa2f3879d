/*
 * Turns reward requests into toasts that fly up through the screen. A request with all its fields
 * goes into one shared queue, which calls back into the toast builder at a fixed spacing; the
 * builder fills a layout from the reward's config record, adds it to whatever scene is running at
 * that moment and lets an action sequence move and remove it. An incomplete request never reaches
 * the queue.
 */
#include "app/screens/kit/RewardTip.h"

#include "app/base/QelInit.h"
#include "app/base/RemoteLog.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FloatingQueue.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/scene/FloatingMark.h"

namespace app {
namespace {

// A chip's description comes from ChipData, which needs the model; without a model a chip falls
// back to the config record's "desc" like other rewards.
std::string illustration(const RewardInfo& reward, const FrameRecord& record) {
  if (reward.reward_type == static_cast<int>(Define::Reward_Type::RW_CHIP) && uiKit().model) {
    return ChipData(*uiKit().model).getChipDesc(reward.item_id);
  }
  return record.cfg.text("desc");
}

void showToast(const RewardInfo& reward) {
  kitSound("Effect_zhaohuanhuode");
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return;
  UiMap map = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_tip_reward");
  engine::Node* icon = map.find("ProjectNode_icon");
  UiMap cell = CellHelper::initWithNode(icon ? icon->sharedPtr() : nullptr);
  // The record returned while filling the icon cell also supplies the name and description below,
  // so the cell has to be filled first.
  const FrameRecord record = CellHelper::setCell(cell, reward.reward_type, reward.item_id, "");
  cell::setText(map, "Text_rewardName_N", record.cfg.text("name"));
  cell::setText(map, "Text_rewardAmount_N", fillText(kitText("tipui", "reward_num_str"), {static_cast<long long>(reward.number)}));
  cell::setText(map, "Text_rewardIllustrate_N", illustration(reward, record));

  const engine::Size size = engine::Director::instance().visibleSize();
  const float x = size.width / 2;
  auto root = map.root();
  root->setName("RewardTip");
  engine::markFloating(*root);
  // Half the height below the edge hides the toast completely at the start: with a height of 253
  // its centre sits at y = -126.5. The last move ends the same distance above the top.
  root->setPosition({x, -RewardTip::kHeight / 2});
  scene->addChild(root, toastZOrder(*scene));
  // The whole run takes 0.3 + 1 + 0.3 = 1.6 s against a spacing of 1 s, so a toast is still on
  // screen when the next one starts. Each toast therefore owns its node and removes itself, and
  // nothing here keeps a pointer to it.
  root->runAction(engine::Sequence::create(
      engine::MoveTo::create(RewardTip::kMoveSeconds, {x, size.height / 2}),
      engine::DelayTime::create(RewardTip::kStaySeconds),
      engine::MoveTo::create(RewardTip::kMoveSeconds, {x, size.height + RewardTip::kHeight / 2}),
      engine::RemoveSelf::create()));
}

// The queue is built on the first call, and the functions below all go through here to reach the
// same one.
FloatingQueue<RewardInfo>& toastQueue() {
  static FloatingQueue<RewardInfo> toasts(RewardTip::kSpacing, showToast);
  return toasts;
}

}  // namespace

void RewardTip::addToShow(std::optional<int> rewardType, std::optional<std::int64_t> itemId,
                          std::optional<std::int64_t> number, CallerPlace caller) {
  // Only an absent value is refused; a zero type, id or number counts as present and is queued.
  if (!rewardType || !itemId || !number) {
    // Only the place of the call travels, never values.
    if (QelInit::isRunning()) {
      // The overload taking a RewardInfo hands its own caller on, so the report names the code
      // that asked for the toast and not that overload.
      global::RemoteLog().send_log("RewardTip.addToShow parama is nil\n" + std::string(caller.function_name()),
                                   RemoteLog::Error, caller);
    }
    return;
  }
  toastQueue().push({*rewardType, *itemId, *number});
}

bool RewardTip::is_show() { return toastQueue().isShowing(); }
std::size_t RewardTip::pending() { return toastQueue().pending(); }
void RewardTip::reset() { toastQueue().reset(); }

}  // namespace app
