#pragma once

#include "app/screens/Activity/StepListPage.h"

namespace app {

// The cumulative recharge page: money thresholds of `total_money` recharged since the activity
// began, each step's rewards claimable once it is reached. Unsettled steps (not reached, or
// reached and not claimed) come first, then the claimed ones, each by threshold.
class Activity_10 : public StepListPage {
 public:
  // The steps in the order shown at `total`.
  static nlohmann::json order(const nlohmann::json& steps, long long total);

  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;

 protected:
  std::string titleImage() const override { return "UI/fanyi/Activity/leijichongzhi.png"; }
  nlohmann::json orderedSteps() override;
  void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) override;
};

}  // namespace app
