#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// Where the draw result popup puts its cells: twelve slots in six columns of two (slots 2k-1
// and 2k form column k, 108 apart). `slots` gives each entry's slot in reply order, `popOrder`
// the slots in the order they appear, and the holder of the cells moves by (dx, dy).
struct ResultPlacement {
  static constexpr int kSlots = 12;
  static constexpr float kHalfPitch = 54;
  std::vector<int> slots;
  std::vector<int> popOrder;
  float dx = 0;
  float dy = 0;
};

// Placement of n cells; more than twelve are cut to the twelve slots there are.
ResultPlacement placeResultCells(int n);

// The gold of a draw and the entries that become cells. The chest's fixed gold of an opening (the
// entries of exactly `chestGold`) goes to the label once; on the machines every gold entry is summed
// into the label. Without a draw tag every entry is a cell.
struct ResultSplit {
  std::int64_t gold = 0;
  std::vector<RewardInfo> cells;
};
ResultSplit splitResult(const std::vector<RewardInfo>& rewards, std::optional<int> tag, std::int64_t chestGold);

// Whether a drawn pet of this quality replays the new-pet reveal: purple on the normal
// machine, purple and orange on the high machine, orange and above on the limited machine (in
// the even slots), never from the chest or without a tag.
bool revealsPet(std::optional<int> tag, int quality, int slot);

}  // namespace app
