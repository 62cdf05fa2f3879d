#pragma once

#include <array>
#include <cstdint>

namespace app {

class ConfigData;

// One row of the draw table, with the columns the machines read (missing cells read as 0).
struct LotteryRow {
  int config_id = 0;
  int lottery_type = 0;
  std::int64_t prop_id = 0;
  std::int64_t prop_number = 0;
  std::int64_t diamond_num = 0;
  int diamond_limit = 0;
  int special_num_1 = 0;
  int special_num_2 = 0;
  std::array<std::int64_t, 3> res{};
  std::int64_t const_reward_num_1 = 0;
};

// Rows of the draw table by their id.
namespace lottery_row {
inline constexpr int kNormalOne = 1, kNormalTen = 2, kHighOne = 3, kHighTen = 4;
inline constexpr int kLimitedFirst = 5, kLimitedLast = 8;
inline constexpr int kChestOne = 9, kChestTen = 10;
inline bool isLimited(int row) { return row >= kLimitedFirst && row <= kLimitedLast; }
// A row of the table, as a draw's tag: a caller's own tag (the worship's) names no draw.
inline bool isDrawRow(int tag) { return tag >= kNormalOne && tag <= kChestTen; }
// Draws one press of the row takes.
inline int drawsOf(int row) { return row == kNormalTen || row == kHighTen || row == kChestTen ? 10 : 1; }
}  // namespace lottery_row

LotteryRow lotteryRow(const ConfigData& config, int configId);

// The item id of diamonds, the currency every machine falls back on.
inline constexpr std::int64_t kDiamondItem = 2;

// The limited machine's price of the next draw after `drawsToday` draws: 280 for the first of
// the day, 80 more for each further one, staying at 1400 from the fifteenth on. The label, the
// pre-check and the result popup all ask this; the server decides what is really taken.
std::int64_t limitedDrawPrice(int drawsToday);

// A limited window lasts 48 hours.
inline constexpr std::int64_t kLimitedWindowSeconds = 172800;

}  // namespace app
