#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <string>

namespace app {

// The recharge-days page: recharging on five days completes the count; the player then picks
// one of the first three rewards of `rewardPool` and takes it, which starts the count again.
// Below five days the button leads to the recharge panel, greyed once today is counted.
class Activity_14 : public ActivityPage {
 public:
  static constexpr int kDays = 5;
  static constexpr const char* kTicked = "UI/BagUI/hpscui_duihao2.png";
  static constexpr const char* kPlain = "UI/BagUI/hpcsui_di4.png";

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override { setData(); }
  void OnExit() override;

  int choice() const { return choice_; }
  // A tap on choice box k (1 to 3): chooses it, or clears the choice when it was chosen.
  void choose(int k);

 private:
  void go();

  ActivityData* data_ = nullptr;
  int type_ = 14;
  int choice_ = 0;
  int payDays_ = 0;  // at the last refresh
  int offered_ = 0;  // rewards placed in the choice cells
  UiMap map_;
  std::string dayFormat_;
  float cellY_ = 0;
};

}  // namespace app
