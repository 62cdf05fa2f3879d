/*
 * Lists count steps with their rewards and claims them on a tap. orderedSteps and fillRow supply
 * the base page with the rows and their content. claim keeps the tapped step in pressed_ and
 * either sends at once or, for the choice type, raises an event for a picker, whose answer reaches
 * sendClaim through the listener made in create. OnSendMsg then uses pressed_ and subId_ to update
 * the record and show the reward.
 */
#include "app/screens/Activity/Activity_16.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityNotices.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_mission.pb.h"

#include <algorithm>

namespace app {

// Sorts a copy, so the record keeps its own order. A step counts as done only when both reached
// and claimed: at finished 5, steps 3 (claimed), 5 and 10 come out as 5, 10, 3.
nlohmann::json Activity_16::order(const nlohmann::json& steps, long long finished) {
  if (!steps.is_array()) return nullptr;
  nlohmann::json out = steps;
  const auto done = [finished](const nlohmann::json& s) {
    const long long param = wholeField(s, "param");
    return finished >= param && wholeField(s, "rewarded") >= param;
  };
  std::stable_sort(out.begin(), out.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
    const bool da = done(a), db = done(b);
    return da != db ? !da : wholeField(a, "param") < wholeField(b, "param");
  });
  return out;
}

engine::NodePtr Activity_16::create(ActivityData& data, int type, PublicTopNode* top, int activeId) {
  engine::NodePtr root = StepListPage::create(data, type, top, activeId);
  subId_ = 0;
  auto registration = std::make_shared<engine::ListenerRegistration>(engine::eventDispatcher().addCustom(
      std::string(activity_notice::SendCFetchActiveMissionReward),
      [this](const engine::CustomEvent& event) {
        if (const auto* choice = std::any_cast<MissionClaim>(&event.payload))
          sendClaim(choice->active_id, choice->param, choice->sub_id);
      },
      1));
  unlisten_ = [registration] { registration->reset(); };
  return root;
}

nlohmann::json Activity_16::orderedSteps() {
  const auto& r = record();
  auto it = r.find("rechargeType");
  return it == r.end() ? nlohmann::json() : order(*it, wholeField(r, "finished"));
}

void Activity_16::fillRow(UiMap&, engine::Node& floor, const nlohmann::json& step) {
  const long long param = wholeField(step, "param"), finished = wholeField(record(), "finished");
  const long long rewarded = wholeField(step, "rewarded");
  showRewardCells(&floor, step.value("reward", nlohmann::json::array()), "FileNode_reward_", 5);
  // The title text goes by page type, for example Activity_17_1 on type 17, so a new type needs
  // its own text entry; the progress text below is shared.
  if (auto* title = dynamic_cast<engine::Text*>(findBelow(floor, "Text_logn_day_N")))
    title->setString(fillText(kitText("Activity", "Activity_" + std::to_string(type_) + "_1"), {param}));
  if (auto* progress = dynamic_cast<engine::Text*>(findBelow(floor, "Text_jindu_N"))) {
    progress->setVisible(true);
    progress->setString(fillText(kitText("Activity", "Activity_11_2"), {finished, param}));
  }
  if (auto* mark = findBelow(floor, "Image_receive")) mark->setVisible(rewarded >= param);
  if (auto* button = dynamic_cast<engine::Widget*>(findBelow(floor, "Button_receive"))) {
    const bool open = finished >= param;
    // Reached and claimed are separate: at finished 5 an unclaimed step of 10 shows its button
    // grey and untouchable, while a step of 5 shows it lit until `rewarded` is 5.
    button->setVisible(rewarded < param);
    button->setBright(open);
    button->setTouchEnabled(open);
    onRelease(button, true, [this, step] { claim(step); });
  }
}

void Activity_16::claim(const nlohmann::json& step) {
  pressed_ = step;
  const int param = static_cast<int>(wholeField(step, "param"));
  if (type_ != kChoiceType) return sendClaim(activeId_, param, 0);
  subId_ = 0;
  const auto rewards = step.value("reward", nlohmann::json::array());
  const long long box = rewards.is_array() && !rewards.empty() ? wholeField(rewards[0], "rewardID") : 0;
  // Nothing is sent yet: the request waits until the listener gets a MissionClaim with the picked
  // sub id.
  engine::eventDispatcher().dispatchCustom(std::string(activity_notice::ShowAllmorlmon),
                                           ShowChoices{box, 3, MissionClaim{activeId_, param, 0}});
}

void Activity_16::sendClaim(int activeId, int param, int subId) {
  subId_ = subId;
  pro_active_mission::CFetchActiveMissionReward msg;
  msg.set_active_id(activeId);
  msg.set_param(param);
  if (type_ == kChoiceType) msg.set_sub_id(subId);
  kitSend(game_cmd::CFetchActiveMissionReward, msg);
}

void Activity_16::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchActiveMissionReward || !pressed_.is_object()) return;
  const long long param = wholeField(pressed_, "param");
  const auto pressedRewards = pressed_.value("reward", nlohmann::json::array());
  // Cleared once its values are copied, so a second reply for the same tap stops at the is_object
  // test.
  pressed_ = nullptr;
  auto& steps = record()["rechargeType"];
  if (!steps.is_array()) return;
  for (auto& step : steps) {
    if (wholeField(step, "param") != param) continue;
    // fillRow and order both compare `rewarded` with the step's param, so storing param here hides
    // the button and lets order count the step as done.
    step["rewarded"] = param;
    if (type_ != kChoiceType) {
      toastRewards(step.value("reward", nlohmann::json::array()));
      continue;
    }
    // The chosen reward of the choice box's list.
    const long long box = pressedRewards.is_array() && !pressedRewards.empty() ? wholeField(pressedRewards[0], "rewardID") : 0;
    // From box to reward: the st_prop row's param1 names a st_reward_choice list, and the entry
    // whose sub_id equals the sent subId_ is shown.
    const auto list = kitRow("st_prop", box).integer("param1");
    if (auto* model = kitModel())
      for (const Row& row : model->config().list("st_reward_choice", list))
        if (row.integer("sub_id") == subId_) {
          RewardTip::addToShow(row.whole("reward_type"), row.integer("item_id"), row.integer("number"));
          break;
        }
    break;
  }
  setData();
}

void Activity_16::OnExit() {
  // The listener captures this page, so it is removed before the base class does its own exit
  // work.
  if (unlisten_) unlisten_();
  unlisten_ = {};
  StepListPage::OnExit();
}

}  // namespace app
