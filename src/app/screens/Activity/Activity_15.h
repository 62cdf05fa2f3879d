#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Scheduler.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace app {

// The cumulative login page: login-day thresholds with up to five rewards each, every reached
// threshold claimable once in any order. Rows are sorted claimable first, then not yet due,
// then claimed, each by days; the list is built one row per frame, and a new build or leaving
// the page cancels a build still running.
class Activity_15 : public ActivityPage {
 public:
  static constexpr float kRowHeight = 171;
  enum Receive { kClaimed = 0, kNotDue = 1, kClaimable = 2 };

  // Marks each row's `bisReceive` from the login days and the claimed thresholds, then sorts.
  static void sortRows(nlohmann::json& rows, int loginTimes, const std::vector<int>& rewarded);
  // The VIP level whose login-day count equals `days` (from level 1 up); 0 for none.
  static int vipOfDays(int days);

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;

  // The row cells built so far, top to bottom.
  const std::vector<UiMap>& cells() const { return cells_; }
  bool building() const;

 private:
  void UpDataScroll(const nlohmann::json& rows);
  void setCellData(UiMap& cell, const nlohmann::json& row);
  void cancelBuild();

  ActivityData* data_ = nullptr;
  int type_ = 15;
  UiMap map_;
  std::vector<UiMap> cells_;
  nlohmann::json claiming_;
  engine::TimerHandle build_{};
};

}  // namespace app
