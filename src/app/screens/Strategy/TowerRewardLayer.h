#pragma once

#include "app/records/Strategy/TrialTowerData.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The rewards of a box or of a sweep, three a row, shown one every 0.1 s; its confirm queues
// one reward toast per entry and closes it.
class TowerRewardLayer : public UILayer {
 public:
  static constexpr float EACH_DELAY = 0.1f;

  TowerRewardLayer(std::vector<TowerReward> rewards, int kind);
  int cells() const { return static_cast<int>(rewards_.size()); }

 private:
  std::vector<TowerReward> rewards_;
};

}  // namespace app
