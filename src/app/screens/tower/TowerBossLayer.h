#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// A monster floor's challenge at one to three stars (a power warning when the lineup is below
// the recommended power), back to the chapter list with the run kept, or giving the run up.
// The run screen answers the requests.
class TowerBossLayer : public UILayer {
 public:
  TowerBossLayer();
  static std::shared_ptr<TowerBossLayer> show();

  void challenge(int stars);
  void giveUp();
  void onEnter() override;

 private:
  void send(int stars);
};

}  // namespace app
