/*
 * Orders and draws the rows of the recharge list and books their claims. orderedSteps works on the
 * activity's own record: it marks and sorts the rows in place, then returns a copy. fillRow draws
 * one row, and its button keeps that row in pressed_ before sending the claim. The reply handler
 * finds the row again by its amount, raises its claim count in the record and has setData redraw
 * the page.
 */
#include "app/screens/Activity/Activity_9.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_payonce.pb.h"

#include <algorithm>

namespace app {

nlohmann::json Activity_9::orderedSteps() {
  auto& r = record();
  auto it = r.find("rechargeType");
  if (it == r.end() || !it->is_array()) return nullptr;
  for (auto& row : *it) {
    if (!row.is_object()) continue;
    const long long paid = wholeField(row, "pay_times"), taken = wholeField(row, "reward_times");
    // 1 marks a used-up row: with `times` 3, three paid and three taken give 1, while three paid
    // and two taken give 0.
    row["_click"] = paid >= taken && taken >= wholeField(row, "times") ? 1 : 0;
  }
  std::stable_sort(it->begin(), it->end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    // Lower `_click` first, then the smaller amount: open rows of 30 and 98 come before a used-up
    // row of 6.
    const long long ca = wholeField(a, "_click"), cb = wholeField(b, "_click");
    return ca != cb ? ca < cb : wholeField(a, "money") < wholeField(b, "money");
  });
  return *it;
}

void Activity_9::fillRow(UiMap&, engine::Node& floor, const nlohmann::json& step) {
  const long long money = wholeField(step, "money"), times = wholeField(step, "times");
  const long long paid = wholeField(step, "pay_times"), taken = wholeField(step, "reward_times");
  showRewardCells(&floor, step.value("reward", nlohmann::json::array()), "FileNode_reward_", 5);
  if (auto* title = dynamic_cast<engine::Text*>(findBelow(floor, "Text_logn_day_N")))
    title->setString(fillText(kitText("Activity", "Activity_9_1"), {money}));
  if (auto* progress = dynamic_cast<engine::Text*>(findBelow(floor, "Text_jindu_N"))) {
    progress->setVisible(paid > 1);
    progress->setString(fillText(kitText("Activity", "Activity_9_2"), {paid}));
  }
  if (auto* left = dynamic_cast<engine::Text*>(findBelow(floor, "Text_zuanshi_N"))) {
    left->setVisible(times > 1);
    left->setString(fillText(kitText("Activity", "Activity_9_3"), {times - taken, times}));
  }
  const bool usedUp = taken >= times;
  if (auto* mark = findBelow(floor, "Image_receive")) mark->setVisible(usedUp);
  if (auto* button = dynamic_cast<engine::Widget*>(findBelow(floor, "Button_receive"))) {
    // Two paid and one taken opens the claim; at two and two the button stays visible but dark
    // until another purchase counts.
    const bool open = paid > taken;
    button->setVisible(!usedUp);
    button->setBright(open);
    button->setTouchEnabled(open);
    // The row is captured by value, because the tap comes after this call and its reference have
    // ended.
    onRelease(button, true, [this, step] {
      pressed_ = step;
      pro_active_payonce::CFetchPayOnceReward msg;
      msg.set_active_id(activeId_);
      msg.set_money(wholeField(step, "money"));
      kitSend(game_cmd::CFetchPayOnceReward, msg);
    });
  }
}

void Activity_9::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchPayOnceReward || !pressed_.is_object()) return;
  const long long money = wholeField(pressed_, "money");
  // Cleared before the row is updated, so a second reply to the same tap is not counted.
  pressed_ = nullptr;
  auto& steps = record()["rechargeType"];
  if (!steps.is_array()) return;
  for (auto& step : steps)
    if (wholeField(step, "money") == money) {
      step["reward_times"] = wholeField(step, "reward_times") + 1;
      toastRewards(step.value("reward", nlohmann::json::array()));
    }
  setData();
}

}  // namespace app
