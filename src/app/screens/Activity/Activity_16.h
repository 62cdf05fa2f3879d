#pragma once

#include "app/screens/Activity/StepListPage.h"

#include <functional>

namespace app {

// The mission-count page of types 16 to 19 and 29: count steps of one thing the player does
// during the activity (`finished` so far), each claimable once reached. Steps not done come
// first, then by count. A type-29 step's first reward is a choice box: its claim asks the
// reward-choice picker first, and the picker's choice is sent with the claim.
class Activity_16 : public StepListPage {
 public:
  static constexpr int kChoiceType = 29;
  // The steps in the order shown at `finished`.
  static nlohmann::json order(const nlohmann::json& steps, long long finished);

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override {}
  void OnExit() override;
  // The picker's choice for the step of `param` (the custom event's fields).
  void sendClaim(int activeId, int param, int subId);

 protected:
  std::string titleImage() const override { return "UI/fanyi/Activity/meishuzi_05.png"; }
  nlohmann::json orderedSteps() override;
  void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) override;

 private:
  void claim(const nlohmann::json& step);

  int subId_ = 0;
  std::function<void()> unlisten_;
};

}  // namespace app
