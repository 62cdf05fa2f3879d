#pragma once

#include <algorithm>

namespace app {

// Gold bought with diamonds, by the gold hand and by the hand of midas page alike: the k-th
// purchase of the day (k from 1) costs `cost_dimand` of st_buy_gold row min(k, 30), so every
// purchase after the 30th costs row 30's price. The local server prices with the same rule.
inline constexpr int kLastGoldPriceRow = 30;
inline constexpr int goldPriceRow(int ordinal) { return std::min(ordinal, kLastGoldPriceRow); }

}  // namespace app
