#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// The picture confirm asked before the gold-buying popup and the recharge screen: a yes/no box
// with a gold or a diamond picture. The answer comes at once, while the box closes.
class ImageAlert : public UILayer {
 public:
  enum Type { Type_Gold = 1, Type_Diamond = 2 };
  using Callback = std::function<void(bool yes)>;

  static std::shared_ptr<ImageAlert> show(int type, Callback callback);
  // The gold question of a step that costs more gold than the player holds: its yes opens the
  // gold hand (the popup "GoldhandLayer") on the running scene.
  static void askGold();
  // The diamond question of a step that costs more diamonds than the player holds: its yes takes
  // the road "PayUIlayer" (the recharge popup, or its "closed" toast where paying is off).
  static void askDiamonds();
  ImageAlert(int type, Callback callback);

 private:
  void answer(bool yes);
  Callback callback_;
  bool answered_ = false;
};

}  // namespace app
