#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace app {

// Sweeps the stage named by `current_tollgate_id` again and again, one request at a time: a row
// per run, stopping by itself after ten runs, on a level-up or when tries or energy run out, or
// when the player presses stop; then a total row. From there the next series, a reset of
// today's tries or the close.
class TollgateSweeping : public UILayer {
 public:
  static constexpr int kMaxRuns = 10;
  static constexpr float kRowHeight = 150;
  static constexpr float kTotalHeight = 300;

  TollgateSweeping();

  void onEnter() override;
  void startSweeping();
  void OnCreateStop();
  void OnStopSweeping();
  void updateButton();
  void isCanReset();

  // The reply of one run (also what tests drive).
  void onMopUp(int ret, std::int64_t gold, const std::vector<RewardInfo>& rewards, int goldCrit);

  bool isAutoing() const { return isAutoing_; }
  int curNumber() const { return curNumber_; }
  std::int64_t allGold() const { return allGold_; }
  std::int64_t allExp() const { return allExp_; }
  const std::vector<RewardInfo>& allRewards() const { return allRewards_; }
  bool hasTotalRow() const { return totalShown_; }

  // Merges a drop into a list: same kind and item add up, others are appended.
  static void SaveOneReward(std::vector<RewardInfo>& list, const RewardInfo& reward);

 private:
  void resetSeries();
  void sendRun();
  void addReward(std::int64_t gold, const std::vector<RewardInfo>& rewards, int goldCrit);
  void addAllReward();
  bool stopTest();
  void placeRow(const engine::NodePtr& row, float height);

  int stage_ = 0;
  int curNumber_ = 1;
  bool isAutoing_ = true;
  bool totalShown_ = false;
  std::int64_t allGold_ = 0;
  std::int64_t allExp_ = 0;
  std::vector<RewardInfo> allRewards_;
  std::vector<std::pair<engine::NodePtr, float>> cell_;  // the rows and their heights, top first
  float contentHeight_ = 0;
  std::shared_ptr<engine::Node> stop_;
};

}  // namespace app
