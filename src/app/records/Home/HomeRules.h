#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>

namespace app::home {

inline constexpr int kTopRowPerLine = 6;
inline constexpr float kTopRowX = 575;
inline constexpr float kTopRowY = 530;
inline constexpr float kTopRowStepX = 90;
inline constexpr float kTopRowStepY = 91;
inline constexpr float kTopToggleY = 514;

// Where the n-th shown button of the top row stands (n from 1): six to a row, right to left.
constexpr engine::Vec2 topRowPlace(int n) {
  const int i = n - 1;
  return {kTopRowX - kTopRowStepX * static_cast<float>(i % kTopRowPerLine),
          kTopRowY - kTopRowStepY * static_cast<float>(i / kTopRowPerLine)};
}

// The fold toggle of the top row beside `shown` buttons (at most six count).
constexpr engine::Vec2 topTogglePlace(int shown) {
  const int m = shown < kTopRowPerLine ? shown : kTopRowPerLine;
  return {-100 - kTopRowStepX * static_cast<float>(m), kTopToggleY};
}

// The experience bar in percent: full at the last level, and empty when the next level's
// requirement is missing or zero.
constexpr float expPercent(std::int64_t exp, int level, int maxLevel, std::int64_t nextExp) {
  if (level >= maxLevel) return 100;
  if (nextExp <= 0) return 0;
  return static_cast<float>(static_cast<double>(exp) * 100.0 / static_cast<double>(nextExp));
}

}  // namespace app::home
