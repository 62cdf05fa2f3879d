/*
 * Lists recharge thresholds and claims the reward of one that has been reached. orderedSteps sorts
 * a copy of the record's rechargeType list and fillRow draws one step of it. A tap keeps the step
 * in pressed_, from which OnSendMsg learns which threshold the reply belongs to; it then marks
 * that step in the record itself and redraws.
 */
#include "app/screens/Activity/Activity_10.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_pay_addup_reward.pb.h"

#include <algorithm>

namespace app {

// Sorts a copy, so the record keeps its own order. At a total of 500, steps 100 (claimed), 300 and
// 1000 (both unclaimed) come out as 300, 1000, 100. Anything but an array gives null.
nlohmann::json Activity_10::order(const nlohmann::json& steps, long long total) {
  if (!steps.is_array()) return nullptr;
  nlohmann::json out = steps;
  const auto settled = [total](const nlohmann::json& s) {
    const long long money = wholeField(s, "money");
    return total >= money && wholeField(s, "rewarded") >= money;
  };
  // Stable, so steps with the same threshold and state keep the order they came in.
  std::stable_sort(out.begin(), out.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
    const bool sa = settled(a), sb = settled(b);
    return sa != sb ? !sa : wholeField(a, "money") < wholeField(b, "money");
  });
  return out;
}

nlohmann::json Activity_10::orderedSteps() {
  const auto& r = record();
  auto it = r.find("rechargeType");
  return it == r.end() ? nlohmann::json() : order(*it, wholeField(r, "total_money"));
}

void Activity_10::fillRow(UiMap&, engine::Node& floor, const nlohmann::json& step) {
  const long long money = wholeField(step, "money"), total = wholeField(record(), "total_money");
  const long long rewarded = wholeField(step, "rewarded");
  showRewardCells(&floor, step.value("reward", nlohmann::json::array()), "FileNode_reward_", 5);
  if (auto* title = dynamic_cast<engine::Text*>(findBelow(floor, "Text_logn_day_N")))
    title->setString(fillText(kitText("Activity", "Activity_10_1"), {money}));
  if (auto* progress = dynamic_cast<engine::Text*>(findBelow(floor, "Text_jindu_N"))) {
    progress->setVisible(true);
    progress->setString(fillText(kitText("Activity", "Activity_10_2"), {total, money}));
  }
  if (auto* mark = findBelow(floor, "Image_receive")) mark->setVisible(rewarded >= money);
  if (auto* button = dynamic_cast<engine::Widget*>(findBelow(floor, "Button_receive"))) {
    // Reaching the threshold exactly is enough. An unclaimed step below it keeps its button,
    // greyed and without touch.
    const bool open = total >= money;
    button->setVisible(rewarded < money);
    button->setBright(open);
    button->setTouchEnabled(open);
    // The step is captured by value, so the handler does not depend on the list the row was drawn
    // from.
    onRelease(button, true, [this, step] {
      pressed_ = step;
      pro_active_pay_addup_reward::CFetchPayAddupReward msg;
      msg.set_active_id(activeId_);
      msg.set_money(static_cast<std::int32_t>(wholeField(step, "money")));
      kitSend(game_cmd::CFetchPayAddupReward, msg);
    });
  }
}

void Activity_10::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchPayAddupReward || !pressed_.is_object()) return;
  const long long money = wholeField(pressed_, "money");
  // Cleared once the threshold is read, so a further reply without a new tap changes nothing.
  pressed_ = nullptr;
  auto& steps = record()["rechargeType"];
  if (!steps.is_array()) return;
  for (auto& step : steps)
    if (wholeField(step, "money") == money) {
      // Claimed is stored as rewarded equal to the threshold: 300 on the 300 step hides its
      // button, shows the mark and moves the step behind the unsettled ones.
      step["rewarded"] = money;
      toastRewards(step.value("reward", nlohmann::json::array()));
    }
  setData();
}

}  // namespace app
