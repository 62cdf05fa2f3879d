#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

// A raider has shown up: its name, level and model over the effect; the go button leads to the
// raider event, the return button closes (there is no tap-to-close).
class tipsKZRLayer : public UILayer {
 public:
  static bool show();
  explicit tipsKZRLayer(std::int64_t strikeConfigId);

 private:
  void effectEnded();
};

}  // namespace app
