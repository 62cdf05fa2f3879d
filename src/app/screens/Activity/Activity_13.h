#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <string>

namespace app {

// The recharge discount page: after a recharge today (status 1) one item is sold at a discounted
// diamond price; status 0 leads to the recharge panel, status 2 shows the bought mark.
class Activity_13 : public ActivityPage {
 public:
  // The undiscounted price: diamond x 10 / discount, whole part (300 at 3 tenths is 1000).
  static long long originalPrice(long long diamond, int discount) { return discount > 0 ? diamond * 10 / discount : 0; }

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override { SetButtonStatus(); }
  void OnExit() override;

 private:
  void SetButtonStatus();
  void go();

  ActivityData* data_ = nullptr;
  int type_ = 13;
  int status_ = -1;  // today_status at the last refresh
  UiMap map_;
  std::string originalFormat_, nowFormat_;
};

}  // namespace app
