#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>

namespace app {

// The one-key prompt of a treasure: its name in its quality colour and whether vigor items may
// be used when the vigor runs short (ticked at opening); go opens the one-key sweep.
class RobPromptLayer : public UILayer {
 public:
  explicit RobPromptLayer(std::int64_t treasureId);
  static std::shared_ptr<RobPromptLayer> show(std::int64_t treasureId);
  int defaultZOrder() const override { return 20; }

 private:
  std::int64_t treasureId_;
};

}  // namespace app
