#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

// How many of one prop to use: steps of 1 and 10 within 1 and the count held (read once), a
// stamina or vigor count that would pass the cap refused by toast, then one use request.
class BagBatchUseLayer : public UILayer {
 public:
  explicit BagBatchUseLayer(std::int64_t propId);

  std::int64_t count() const { return target_curt_num_; }
  void step(std::int64_t delta);
  void use();

 private:
  void refresh();

  std::int64_t target_id_;
  std::int64_t target_total_num_ = 0;
  std::int64_t target_curt_num_ = 1;
};

}  // namespace app
