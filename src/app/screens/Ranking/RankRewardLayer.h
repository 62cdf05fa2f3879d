#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace app {

// The reward tiers of one ranking board (`st_rank` class): one row per tier with its places
// and up to three reward cells. Any touch on it closes it.
class RankRewardLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 94;
  static constexpr int kSlots = 3;

  explicit RankRewardLayer(int rankType);
  // Opens it over `parent` (the rank window), which takes it along when it goes.
  static std::shared_ptr<RankRewardLayer> showOver(engine::Node& parent, int rankType);

  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  std::vector<UiMap> rows_;
};

}  // namespace app
