#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The new-player gift: the rewards its prop opens into, one of the player's choice; the button
// takes the player to the bag to use it. A tap beside the rewards closes it.
class tipsDanLayer : public UILayer {
 public:
  static std::shared_ptr<tipsDanLayer> show();
  tipsDanLayer();
  int choiceCount() const { return choices_; }

 private:
  int choices_ = 0;
};

// The pet bag is full (pets or food pets at capacity): the ways to the lineup and the pet bag.
class tipsPetLayer : public UILayer {
 public:
  static bool show();
  // Whether either kind of pet has reached its capacity.
  static bool isBagFull();
  tipsPetLayer();
  int defaultZOrder() const override { return 5; }
};

}  // namespace app
