#pragma once

#include "app/screens/Activity/StepListPage.h"

namespace app {

// The single-recharge page: each row names a recharge amount; every purchase of exactly that
// amount earns one claim of the row's rewards, up to the row's `times`. Rows not yet used up come
// first, each group by amount (the activity's own list is sorted so).
class Activity_9 : public StepListPage {
 public:
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;

 protected:
  std::string titleImage() const override { return "UI/fanyi/Activity/danbichongzhi.png"; }
  nlohmann::json orderedSteps() override;
  void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) override;
};

}  // namespace app
