/*
 * Counts recharge days and, once kDays is reached, lets the player claim one of up to three
 * rewards. setData copies the day count into payDays_ and the number of rewards into offered_;
 * choose and go work from these copies, so setData must have run first. choose keeps the ticked
 * box in choice_, go sends it, and OnSendMsg shows the chosen reward, resets the count in the
 * record and redraws for the next round.
 */
#include "app/screens/Activity/Activity_14.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_pay_addup_reward.pb.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kChoices = 3;
constexpr float kRaise = 30;  // the cells move up to leave room for the boxes

std::shared_ptr<pro_active_pay_addup_reward::SPayAddupRewardData> daysState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_active_pay_addup_reward::SPayAddupRewardData>(data->GetActivityGameData(type))
              : nullptr;
}
}  // namespace

engine::NodePtr Activity_14::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  // Zero means nothing is ticked; the boxes and the reward index in the request count from 1.
  choice_ = 0;
  map_ = UiBuilder::shared().createCellNode("Activity/sign_board/Accumulated_recharge");
  dayFormat_ = map_.at<engine::Text>("Text_recharge_day_N").string();
  // The first cell's height in the layout serves as the base line for all three cells.
  cellY_ = map_.at<engine::Node>("FileNode_recharge_1").position().y;
  for (int k = 1; k <= kChoices; ++k) onRelease(map_.find("CheckBox_" + std::to_string(k)), true, [this, k] { choose(k); });
  onRelease(map_.find("Button_go"), true, [this] { go(); });
  map_.at<engine::Node>("Image_receive").setVisible(false);
  return map_.root();
}

// A tap on the ticked box clears it: with 2 ticked, tapping 2 gives 0 and tapping 3 gives 3. The
// loop redraws all the boxes, so at most one looks ticked. A box without a reward in the pool is
// refused.
void Activity_14::choose(int k) {
  if (k < 1 || k > std::min(kChoices, offered_)) return;
  choice_ = choice_ == k ? 0 : k;
  for (int b = 1; b <= kChoices; ++b)
    if (auto* box = dynamic_cast<engine::ImageView*>(map_.find("CheckBox_" + std::to_string(b))))
      box->setImage(b == choice_ ? kTicked : kPlain);
}

void Activity_14::setData() {
  if (!data_ || !map_.root()) return;
  const auto state = daysState(data_, type_);
  const auto& pool = data_->GetActivityJsonGameData(type_)["rewardPool"];
  // A pool of 5 still offers 3, a pool of 2 offers 2, and one that is not an array offers none.
  offered_ = pool.is_array() ? static_cast<int>(std::min<std::size_t>(kChoices, pool.size())) : 0;
  showRewardCells(map_.root().get(), pool, "FileNode_recharge_", kChoices);
  // Without a day count in the record, payDays_ and the boxes stay as they were.
  if (state && state->has_pay_days()) {
    payDays_ = state->pay_days();
    const bool complete = payDays_ >= kDays;
    map_.at<engine::Text>("Text_go").setString(kitText("Activity", complete ? "ActivityButton_2" : "ActivityButton_1"));
    for (int k = 1; k <= kChoices; ++k) {
      map_.at<engine::Node>("CheckBox_" + std::to_string(k)).setVisible(complete && k <= offered_);
      auto& cell = map_.at<engine::Node>("FileNode_recharge_" + std::to_string(k));
      // Set from the stored base line and not from the current height, so repeated redraws do not
      // push the cells further up.
      cell.setPosition(cell.position().x, complete ? cellY_ + kRaise : cellY_);
    }
  }
  auto& button = map_.at<engine::Widget>("Button_go");
  // Greyed only while today's recharge is counted and days are still missing. At kDays the button
  // opens even if the last recharge was today, since it now claims.
  const bool greyed = state && state->is_today_pay() && payDays_ < kDays;
  button.setBright(!greyed);
  button.setTouchEnabled(!greyed);
  map_.at<engine::Text>("Text_recharge_day_N").setString(fillText(dayFormat_, {static_cast<long long>(payDays_), static_cast<long long>(kDays)}));
}

void Activity_14::go() {
  if (payDays_ < kDays) {
    openRechargeOverPage(map_.root());
    return;
  }
  // Reached only with enough days; without a tick the player gets a hint and nothing is sent.
  if (choice_ < 1 || choice_ > kChoices) return MoveMessage::show(kitText("Activity", "PleaseSelectReward"));
  pro_active_pay_addup_reward::CFetchPayAddupRewardReward msg;
  msg.set_active_id(data_ ? data_->GetIdToType(14) : 0);
  msg.set_index(choice_);
  kitSend(game_cmd::CFetchPayAddupRewardReward, msg);
}

void Activity_14::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchPayAddupRewardReward) return;
  const auto state = daysState(data_, type_);
  if (!state) return;
  state->set_is_today_pay(false);
  // setData below reads this 0, hides the boxes and lowers the cells again.
  state->set_pay_days(0);
  // data_ needs no test here: daysState gives a state only when data_ is set.
  const auto& pool = data_->GetActivityJsonGameData(type_)["rewardPool"];
  if (pool.is_array() && choice_ >= 1 && static_cast<std::size_t>(choice_) <= pool.size()) {
    // The pool counts from 0, so choice 2 takes pool[1]; it is wrapped in an array because
    // toastRewards is given a list.
    const nlohmann::json chosen = nlohmann::json::array({pool[static_cast<std::size_t>(choice_ - 1)]});
    toastRewards(chosen);
  }
  setData();
}

void Activity_14::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
