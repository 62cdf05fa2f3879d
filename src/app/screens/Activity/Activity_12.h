#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

namespace app {

// The deluxe sign-in page: one set of rewards a day, claimable once the player has recharged
// that day. `today_status` 0 asks for a recharge (the button opens the recharge panel), 1
// claims, 2 shows the day claimed. A purchase credited while the page is shown turns 0 into 1
// (the window does that) and the page redraws its button.
class Activity_12 : public ActivityPage {
 public:
  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess& msg) override;
  void OnExit() override;
  void SetButtonStatus();
  void go();

 private:
  ActivityData* data_ = nullptr;
  int type_ = 12;
  UiMap map_;
};

}  // namespace app
