/*
 * Offers one item a day at a reduced diamond price. setData draws the item and both prices from
 * the shared record and ends in SetButtonStatus, which copies today_status into status_ and sets
 * the button. go decides by that copy, so a status change in the record takes effect on a tap only
 * after SetButtonStatus has run; OnVIPLevel and OnSendMsg both call it.
 */
#include "app/screens/Activity/Activity_13.h"

#include "app/base/TextFormat.h"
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
#include "pro_active_pay_discount.pb.h"

namespace app {

namespace {
// Null when the object held for the type is of another class; the methods below then hide the
// offer or return.
std::shared_ptr<pro_active_pay_discount::SPayDiscountData> offerState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_active_pay_discount::SPayDiscountData>(data->GetActivityGameData(type))
              : nullptr;
}
}  // namespace

engine::NodePtr Activity_13::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  map_ = UiBuilder::shared().createCellNode("Activity/sign_board/recharge_welfare");
  // Both formats are kept before setData writes over the texts, so later redraws still find the
  // placeholders.
  originalFormat_ = map_.at<engine::Text>("Text_original_N").string();
  nowFormat_ = map_.at<engine::Text>("Text_now_N").string();
  onRelease(map_.find("Button_go"), true, [this] { go(); });
  return map_.root();
}

void Activity_13::setData() {
  const auto state = offerState(data_, type_);
  auto* cell = map_.find("FileNode_reward_2");
  if (cell) cell->setVisible(state && state->has_reward());
  if (state && state->has_reward() && cell) {
    UiMap item = CellHelper::initWithNode(cell->sharedPtr());
    CellHelper::setReward(item, RewardInfo::fromProto(state->reward()), true);
  }
  // The old price is computed from the other two values, so it and its strike line need both: 250
  // diamonds at a discount of 7 give 2500 / 7, shown as 357. The current price needs only the
  // diamonds.
  const bool both = state && state->has_discount() && state->has_diamond();
  auto& original = map_.at<engine::Text>("Text_original_N");
  original.setVisible(both);
  map_.at<engine::Node>("Image_line").setVisible(both);
  if (both) original.setString(fillText(originalFormat_, {originalPrice(state->diamond(), state->discount())}));
  auto& now = map_.at<engine::Text>("Text_now_N");
  now.setVisible(state && state->has_diamond());
  if (state && state->has_diamond()) now.setString(fillText(nowFormat_, {static_cast<long long>(state->diamond())}));
  SetButtonStatus();
}

void Activity_13::SetButtonStatus() {
  const auto state = offerState(data_, type_);
  // The value -1 stands for no known status and hides the button as well as the bought mark.
  status_ = state && state->has_today_status() ? state->today_status() : -1;
  map_.at<engine::Node>("Button_go").setVisible(status_ >= 0 && status_ != 2);
  map_.at<engine::Node>("Image_buy").setVisible(status_ == 2);
  // The label is written only for the two states in which a tap does something.
  if (status_ == 0 || status_ == 1)
    map_.at<engine::Text>("Text_go").setString(kitText("Activity", status_ == 0 ? "ActivityButton_1" : "ActivityButton_4"));
}

void Activity_13::go() {
  if (status_ == 0) {
    openRechargeOverPage(map_.root());
    return;
  }
  // After a purchase status_ is 2, so a further tap sends nothing.
  if (status_ != 1 || !data_) return;
  pro_active_pay_discount::CBuyPayDiscountItem msg;
  msg.set_active_id(data_->GetIdToType(13));
  kitSend(game_cmd::CBuyPayDiscountItem, msg);
}

void Activity_13::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SBuyPayDiscountItem) return;
  const auto state = offerState(data_, type_);
  if (!state) return;
  // The record changes first, because SetButtonStatus takes status_ from it.
  state->set_today_status(2);
  SetButtonStatus();
  // The reward is optional in the message, so the day is marked bought even when there is none to
  // show.
  if (state->has_reward()) RewardTip::addToShow(RewardInfo::fromProto(state->reward()));
}

void Activity_13::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
