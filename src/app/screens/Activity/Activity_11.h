#pragma once

#include "app/screens/Activity/StepListPage.h"

namespace app {

// The limited-time exchange page: diamonds for listed items, each listing up to `remaintimes`
// exchanges, in the description's order. A tap greys every row until the list is rebuilt: on
// success (its count + 1) and, so that a refused exchange can be tried again, on a refusal.
class Activity_11 : public StepListPage {
 public:
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override {}

 protected:
  std::string titleImage() const override { return "UI/fanyi/Activity/xianshiduihuan.png"; }
  nlohmann::json orderedSteps() override;
  void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) override;

 private:
  void greyAll();
};

}  // namespace app
