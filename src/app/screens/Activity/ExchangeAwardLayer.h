#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The earlier gift-code popup: a code field and a redeem button, over the screen without
// dimming or blocking it. While it is shown it answers `SPackCodeReward` with the reply's result
// code (accepted or not; the rewards are not shown) and closes once a code is accepted.
class ExchangeAwardLayer : public UILayer {
 public:
  ExchangeAwardLayer();
  void onEnter() override;
  void OnExit();

 private:
  void listen();
};

}  // namespace app
