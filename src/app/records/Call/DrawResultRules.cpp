/*
 * Splits a draw's rewards into label gold and cells, works out where the cells stand and in what
 * order they pop up, and decides which pets replay their reveal. The functions keep no state and
 * work from their arguments alone.
 */
#include "app/records/Call/DrawResultRules.h"

#include <algorithm>

namespace app {

namespace {
constexpr std::int64_t kGoldItem = 1;
}

ResultPlacement placeResultCells(int n) {
  ResultPlacement placement;
  n = std::clamp(n, 0, ResultPlacement::kSlots);
  if (n == 0) return placement;
  const int h = ResultPlacement::kSlots - n;
  // Seven or more cells fill the last n slots without a gap: n = 9 gives h = 3, slots 4 to 12 and
  // dx = 54, since h / 2 drops the half.
  if (n >= 7) {
    for (int slot = h + 1; slot <= ResultPlacement::kSlots; ++slot) placement.slots.push_back(slot);
    placement.dx = static_cast<float>(h / 2) * ResultPlacement::kHalfPitch;
  } else {
    // Six or fewer take even slots only, ending at 12: n = 3 gives h = 9, k from 4 to 6, slots 8,
    // 10 and 12, and dx = 162.
    for (int k = h - 5; k <= 6; ++k) placement.slots.push_back(2 * k);
    placement.dx = static_cast<float>(h - 6) * ResultPlacement::kHalfPitch;
    placement.dy = -ResultPlacement::kHalfPitch;
  }
  // Even slots pop before odd ones, each group from the highest down: n = 7 gives 12, 10, 8, 6,
  // then 11, 9, 7.
  for (int parity : {0, 1})
    for (auto it = placement.slots.rbegin(); it != placement.slots.rend(); ++it)
      if (*it % 2 == parity) placement.popOrder.push_back(*it);
  return placement;
}

ResultSplit splitResult(const std::vector<RewardInfo>& rewards, std::optional<int> tag, std::int64_t chestGold) {
  ResultSplit split;
  const bool chest = tag && (*tag == 9 || *tag == 10);
  for (const auto& reward : rewards) {
    const bool gold = tag && reward.item_id == kGoldItem && reward.reward_type == 1;
    // Chest gold of any other amount falls through and becomes a cell.
    if (gold && chest && reward.number == chestGold) {
      split.gold = reward.number;  // the fixed gold of an opening, shown once
    } else if (gold && !chest) {
      split.gold += reward.number;
    } else {
      split.cells.push_back(reward);
    }
  }
  return split;
}

bool revealsPet(std::optional<int> tag, int quality, int slot) {
  if (!tag) return false;
  if (*tag == 1 || *tag == 2) return quality == 4;
  if (*tag == 3 || *tag == 4) return quality == 4 || quality == 5;
  if (*tag >= 5 && *tag <= 8) return slot % 2 == 0 && quality >= 5;
  return false;
}

}  // namespace app
