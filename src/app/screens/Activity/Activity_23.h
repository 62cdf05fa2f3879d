#pragma once

#include "app/screens/Activity/StepListPage.h"

namespace app {

// The continuous recharge page: days 1, 2, 3 ... each asking an amount recharged on one
// calendar day, done one after the other (`pay_days` done so far); each done day's rewards are
// claimable once, in any order.
class Activity_23 : public StepListPage {
 public:
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;

 protected:
  std::string titleImage() const override { return "UI/fanyi/Activity/activity_1.png"; }
  bool showsHeader() const override { return true; }
  void drawHeader(engine::Node& header) override;
  nlohmann::json orderedSteps() override;
  void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) override;
};

}  // namespace app
