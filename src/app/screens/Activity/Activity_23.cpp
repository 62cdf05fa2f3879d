/*
 * Draws the recharge steps held in the activity's JSON record and sends the claim for a finished
 * day. A row's button stores its step in `pressed_` before the request goes out; the reply handler
 * takes the day from there, marks that step received in the record and redraws the page through
 * setData.
 */
#include "app/screens/Activity/Activity_23.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_pay_continue.pb.h"

namespace app {

void Activity_23::drawHeader(engine::Node& header) {
  if (auto* text = dynamic_cast<engine::Text*>(&header))
    text->setString(fillText(kitText("Activity", "Activity_23_1"), {wholeField(record(), "pay_days")}));
}

// Returns a copy of the list in record order, or a null value when `rechargeType` is absent or is
// not an array.
nlohmann::json Activity_23::orderedSteps() {
  const auto& r = record();
  auto it = r.find("rechargeType");
  return it == r.end() || !it->is_array() ? nlohmann::json() : *it;
}

void Activity_23::fillRow(UiMap&, engine::Node& floor, const nlohmann::json& step) {
  const long long day = wholeField(step, "day"), money = wholeField(step, "money");
  const bool received = wholeField(step, "received") != 0;
  showRewardCells(&floor, step.value("reward", nlohmann::json::array()), "FileNode_reward_", 5);
  if (auto* title = dynamic_cast<engine::Text*>(findBelow(floor, "Text_logn_day_N")))
    title->setString(fillText(kitText("Activity", "Activity_23_2"), {day, money}));
  if (auto* progress = dynamic_cast<engine::Text*>(findBelow(floor, "Text_jindu_N"))) {
    progress->setVisible(true);
    progress->setString(fillText(kitText("Activity", "Activity_23_3"), {wholeField(step, "all_pay_money"), money}));
  }
  if (auto* mark = findBelow(floor, "Image_receive")) mark->setVisible(received);
  if (auto* button = dynamic_cast<engine::Widget*>(findBelow(floor, "Button_receive"))) {
    // Days open in sequence: with `pay_days` at 3, days 1 to 3 can be claimed, while day 4 shows a
    // dimmed button that takes no touch.
    const bool open = wholeField(record(), "pay_days") >= day;
    button->setVisible(!received);
    button->setBright(open);
    button->setTouchEnabled(open);
    onRelease(button, true, [this, step] {
      pressed_ = step;
      pro_active_pay_continue::CFetchPayContinueReward msg;
      msg.set_active_id(activeId_);
      msg.set_day(static_cast<std::int32_t>(wholeField(step, "day")));
      kitSend(game_cmd::CFetchPayContinueReward, msg);
    });
  }
}

void Activity_23::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  // Without a pressed step there is no day to mark, so the reply is dropped. Clearing `pressed_`
  // below makes a repeated reply do nothing until the next press.
  if (reportRefusal(msg) || cmd != game_cmd::SFetchPayContinueReward || !pressed_.is_object()) return;
  const long long day = wholeField(pressed_, "day");
  pressed_ = nullptr;
  auto& steps = record()["rechargeType"];
  if (!steps.is_array()) return;
  for (auto& step : steps)
    if (wholeField(step, "day") == day) {
      toastRewards(step.value("reward", nlohmann::json::array()));
      // The mark must be in the record before setData, because fillRow reads it to replace the
      // button with the received image.
      step["received"] = true;
      break;
    }
  setData();
}

}  // namespace app
