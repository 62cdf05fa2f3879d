#pragma once

#include "app/screens/Strategy/ThresholdRewardLayer.h"

namespace app {

// The attackers' honour rewards: the day's honour against the rows of st_strike_reward; a
// successful claim ORs the row's mark into the claimed set, marks the row claimed, queues its
// reward toast and fires `StrikeRewardCallback`.
class AssaultRewardLayer : public ThresholdRewardLayer {
 public:
  AssaultRewardLayer();
};

}  // namespace app
