#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UiMap.h"

#include <string>
#include <vector>

namespace app {

// The fixed cells "<prefix>1".."<prefix>4" of a reward layout: cell i shows reward i with its
// amount and its tap tip and keeps its touch; the cells without a reward hide. Rewards beyond
// the cells are not shown (and reported).
void fillFixedRewardCells(UiMap& layout, const std::string& prefix, const std::vector<RewardInfo>& rewards);

// A new cell for a list, with the reward and its amount.
UiMap makeRewardCell(const RewardInfo& reward, bool withTip);

}  // namespace app
