#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// What a stage can drop, five cells a row from the top: its first-clear reward until it is won,
// its normal reward afterwards.
class TollgateDailyRewardLayer : public UILayer {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kCell = 108;

  explicit TollgateDailyRewardLayer(int stage);
  int cellCount() const { return cells_; }

 private:
  int cells_ = 0;
};

}  // namespace app
