#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <optional>
#include <vector>

namespace app {

// The preview of what a chest holds: a title by the chest's position, the star progress towards
// it and up to four cells. A tap anywhere closes it.
class RewardBOX : public UILayer {
 public:
  static std::shared_ptr<RewardBOX> show(const std::vector<RewardInfo>& rewards, std::optional<int> star = std::nullopt,
                                         std::optional<int> pos = std::nullopt,
                                         std::optional<int> needStar = std::nullopt);
  // A stage chest: the default title and no progress.
  static std::shared_ptr<RewardBOX> showCheckpointChest(const std::vector<RewardInfo>& rewards);

  RewardBOX(std::optional<int> star, std::optional<int> pos, std::optional<int> needStar);
  void addRewards(const std::vector<RewardInfo>& rewards);

 private:
  bool closing_ = false;
};

}  // namespace app
