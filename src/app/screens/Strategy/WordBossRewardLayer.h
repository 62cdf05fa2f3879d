#pragma once

#include "app/screens/Strategy/ThresholdRewardLayer.h"

namespace app {

// The boss gate's score rewards: the gate's score against the rows of st_world_boss_reward; a
// successful claim ORs the row's mark into `rewarded`, marks the row claimed, queues its reward
// toast and fires `WorldBossRewardCallback`.
class WordBossRewardLayer : public ThresholdRewardLayer {
 public:
  WordBossRewardLayer();
};

}  // namespace app
