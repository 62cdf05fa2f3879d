#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

namespace app {

// The double-card page: a player holding both the permanent card and a running month card
// takes the activity's reward once; without both the button leads to the recharge panel.
class Activity_24 : public ActivityPage {
 public:
  static constexpr int kCells = 4;

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override { setData(); }
  void OnExit() override;

 private:
  bool bothCards() const;

  ActivityData* data_ = nullptr;
  int activeId_ = 0;
  UiMap map_;
};

}  // namespace app
