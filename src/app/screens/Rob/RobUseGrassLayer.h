#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>

namespace app {

// The two truce items, each with the count held when the popup opened: one held is used at
// once; one not held is offered for its price in diamonds (refused on the screen when the
// diamonds fall short) and used in the same step, the server taking the price. The new truce end
// comes from the server's push.
class RobUseGrassLayer : public UILayer {
 public:
  static constexpr std::int64_t kSmallTruce = 10006;
  static constexpr std::int64_t kLargeTruce = 10011;

  RobUseGrassLayer();
  static std::shared_ptr<RobUseGrassLayer> show();
  int defaultZOrder() const override { return 20; }

  void tapItem(std::int64_t item);

 private:
  void use(std::int64_t item);

  std::int64_t small_ = 0;
  std::int64_t large_ = 0;
};

}  // namespace app
