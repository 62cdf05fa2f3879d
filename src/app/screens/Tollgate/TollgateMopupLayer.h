#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The older sweep result, for a reply that carried every run at once: the running totals of
// gold, experience and merged drops replace each other run by run every half second, then the
// extra drops show. Confirming fires the raider check of the stage controller.
class TollgateMopupLayer : public UILayer {
 public:
  static constexpr float kRunSeconds = 0.5f;
  static constexpr int kDropCells = 10;
  static constexpr int kExtraCells = 4;

  // `runs` holds the drops of each run; `extra` the drops given once for the whole sweep.
  TollgateMopupLayer(int times, std::vector<std::vector<RewardInfo>> runs, std::vector<RewardInfo> extra);

  int shownRun() const { return shownRun_; }
  const std::vector<RewardInfo>& shownDrops() const { return merged_; }
  bool extraShown() const;
  void confirm();

 private:
  void showRun(int run);
  void showExtra();

  int times_ = 1;
  int shownRun_ = 0;
  std::int64_t goldPerRun_ = 0;
  std::int64_t expPerRun_ = 0;
  std::vector<std::vector<RewardInfo>> runs_;
  std::vector<RewardInfo> extra_;
  std::vector<RewardInfo> merged_;
};

}  // namespace app
