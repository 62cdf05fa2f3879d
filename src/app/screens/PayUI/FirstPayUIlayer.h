#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The second window of the first-recharge gift (no screen of the client opens it): pets of the
// gift stand as models with a press tip, other rewards fill item cells; a claim button while
// money was ever recharged, a buy-diamonds button otherwise. Its claim's answer is applied by
// the pay controller; on the `VIPLevel` that follows, a gift now taken closes the window and
// queues one reward toast per reward.
class FirstPayUIlayer : public UILayer {
 public:
  static constexpr int kZOrder = 300;

  FirstPayUIlayer();
  int defaultZOrder() const override { return kZOrder; }
  void refresh();

 private:
  bool closing_ = false;
};

}  // namespace app
