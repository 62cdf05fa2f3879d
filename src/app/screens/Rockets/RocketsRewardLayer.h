#pragma once

#include "app/records/Rockets/RocketsRules.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The point rewards of the day's reward class: unclaimed rows first, each claimable once the
// player's points reach it, or all reachable ones at once. Claims are recorded in the raider
// scene's own claimed list, which the popup shares, and tell the scene through `RedDot`.
class RocketsRewardLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 110;
  static constexpr float kMinHeight = 478;

  RocketsRewardLayer(std::shared_ptr<std::vector<int>> claimed, int rewardClass, std::int64_t points);
  static std::shared_ptr<RocketsRewardLayer> show(std::shared_ptr<std::vector<int>> claimed, int rewardClass, std::int64_t points);

  void claim(int configId);
  void claimAll();
  const std::vector<rockets_rules::PointReward>& shownRows() const { return rows_; }
  const std::vector<UiMap>& cells() const { return cells_; }

 private:
  void build();
  void onClaimed(int ret, const std::vector<int>& ids);

  std::shared_ptr<std::vector<int>> claimed_;
  int rewardClass_;
  std::int64_t points_;
  std::optional<int> pending_;
  std::vector<rockets_rules::PointReward> rows_;
  std::vector<UiMap> cells_;
};

}  // namespace app
