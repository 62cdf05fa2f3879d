#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// Announces a newly arrived attacker over the running scene: a banner sweeps in from the left
// in 1 s, stays 1 s and leaves to the right in 1 s; as it reaches the middle the attacker's name
// (in its quality's colour), level and model show. Fight goes to the attackers page of the strategy hub; give up
// lets it be. Either button clears `add_strike_id`, so an attacker is announced once.
class AssaultApperLayer : public UILayer {
 public:
  static constexpr float Move_Time = 1.0f;
  static constexpr float Stay_Time = 1.0f;

  AssaultApperLayer();

 private:
  void showDetails();
};

}  // namespace app
