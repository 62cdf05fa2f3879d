#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The daily sign-in page: one cell per day of st_sign_in, six to a row. The day `sign_times`
// is claimed once a day; when it is marked for exactly the player's VIP level it may be claimed
// again while `today_times` is below its `multiple`. A first claim on a day marked for a VIP
// level the player has reached shows the doubled amount. The VIP level is read when the page
// is made.
class Activity_1 : public ActivityPage {
 public:
  static constexpr float kColumnStep = 116;
  static constexpr int kColumns = 6;

  enum class Day { Signed, Claimable, ToCome };
  static Day dayState(int day, int signTimes, int todayTimes, int dayVip, int multiple, int playerVip);
  // The amount a successful claim shows.
  static std::int64_t shownAmount(std::int64_t amount, int todayTimes, int dayVip, int playerVip);

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;

  // The day cells of the grid, in day order.
  const std::vector<UiMap>& cells() const { return cells_; }
  // Opens the claim of day `day` as a tap on its icon does.
  void tapDay(int day);

 private:
  struct Claim {
    int kind = 0;
    std::int64_t itemId = 0;
    std::int64_t amount = 0;
    int day = 0;
    int dayVip = 0;
  };

  ActivityData* data_ = nullptr;
  int type_ = 1;
  int vip_ = 0;
  std::string countFormat_;
  UiMap map_;
  std::vector<UiMap> cells_;
  Claim claim_;
};

}  // namespace app
