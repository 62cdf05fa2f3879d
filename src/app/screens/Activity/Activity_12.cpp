/*
 * Shows the day's rewards and one button whose effect depends on today_status in the shared
 * record. setData fills the reward slots and ends in SetButtonStatus, which is also called alone
 * when only the status has changed. go reads the status again at the tap and opens the recharge
 * panel or sends the claim; OnSendMsg stores the claimed status and redraws the button.
 */
#include "app/screens/Activity/Activity_12.h"

#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_super_sign_in.pb.h"

namespace app {

namespace {
std::shared_ptr<pro_active_super_sign_in::SSuperSignInData> superSignState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_active_super_sign_in::SSuperSignInData>(data->GetActivityGameData(type))
              : nullptr;
}
}  // namespace

engine::NodePtr Activity_12::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  map_ = UiBuilder::shared().createCellNode("Activity/sign_board/delxue_sign");
  onRelease(map_.find("Button_go"), true, [this] { go(); });
  return map_.root();
}

void Activity_12::setData() {
  const auto state = superSignState(data_, type_);
  // The layout sets the number of slots: the loop ends at the first number without a node, so the
  // names must run from 1 without a gap. With 4 slots and 3 rewards, slot 4 is hidden; rewards
  // beyond the last slot are not drawn.
  for (int slot = 1;; ++slot) {
    engine::Node* node = map_.find("FileNode_reward_" + std::to_string(slot));
    if (!node) break;
    const bool shown = state && slot <= state->rewards_size();
    node->setVisible(shown);
    if (!shown) continue;
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    // Slots count from 1 and the message's rewards from 0.
    CellHelper::setReward(cell, RewardInfo::fromProto(state->rewards(slot - 1)), true);
  }
  SetButtonStatus();
}

void Activity_12::SetButtonStatus() {
  const auto state = superSignState(data_, type_);
  const bool known = state && state->has_today_status();
  // An unknown status becomes -1, which matches none of the cases below and hides both the button
  // and the mark.
  const int status = known ? state->today_status() : -1;
  if (auto* button = map_.find("Button_go")) button->setVisible(status == 0 || status == 1);
  if (auto* mark = map_.find("Image_receive")) mark->setVisible(status == 2);
  if (status == 0 || status == 1)
    map_.at<engine::Text>("Text_go").setString(kitText("Activity", status == 0 ? "ActivityButton_1" : "ActivityButton_2"));
}

void Activity_12::go() {
  const auto state = superSignState(data_, type_);
  if (!state) return;
  if (state->today_status() == 0) {
    openRechargeOverPage(map_.root());
    return;
  }
  // Only status 1 sends a claim, so a tap after the day is claimed does nothing.
  if (state->today_status() != 1 || !data_) return;
  pro_active_super_sign_in::CFetchSuperSignInReward msg;
  msg.set_active_id(data_->GetIdToType(type_));
  kitSend(game_cmd::CFetchSuperSignInReward, msg);
}

void Activity_12::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchSuperSignInReward) return;
  const auto state = superSignState(data_, type_);
  if (!state) return;
  // Stored before SetButtonStatus, which reads the record again and would otherwise leave the
  // claim button up.
  state->set_today_status(2);
  SetButtonStatus();
  for (const auto& reward : state->rewards()) RewardTip::addToShow(RewardInfo::fromProto(reward));
}

// Changes no status itself, so the record must be updated before this call for the button to
// change.
void Activity_12::OnVIPLevel(const pro_player::SPaySuccess&) { SetButtonStatus(); }

void Activity_12::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
