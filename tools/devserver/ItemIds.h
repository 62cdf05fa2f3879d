#pragma once

#include <cstdint>

namespace devserver {

// The ids under which rewards, prices and the bag name the currencies and the items several
// services hand out.
inline constexpr std::int64_t kGoldItem = 1;
inline constexpr std::int64_t kDiamondItem = 2;
inline constexpr std::int64_t kEnergyItem = 3;
inline constexpr std::int64_t kVigorItem = 4;
inline constexpr std::int64_t kVigorPotionItem = 10002;
inline constexpr std::int64_t kBreakStoneItem = 30046;

// The chip_type of the chip rows whose chips make servants.
inline constexpr int kServantChipType = 1;

}  // namespace devserver
