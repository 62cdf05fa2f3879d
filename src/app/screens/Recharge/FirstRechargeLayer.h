#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The first-recharge gift window: the gift's rewards (the st_reward list of the constant
// `first_pay_reward`) and one button, which claims the gift once anything was ever bought and
// otherwise closes the window and opens the recharge panel. A tap anywhere else closes it; so
// does the claim's answer (the reward popup on success, the code's text on a refusal, shown by
// the pay controller).
class FirstRechargeLayer : public UILayer {
 public:
  static constexpr int kZOrder = 300;

  FirstRechargeLayer();
  int defaultZOrder() const override { return kZOrder; }
  // Purchases of products 1 to 9 together, as counted when the window was built.
  int bought() const { return total_; }
  void onGo();

 private:
  void fillRewards();
  void onClaimed(int ret);

  int total_ = 0;
};

}  // namespace app
