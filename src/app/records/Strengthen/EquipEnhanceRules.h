#pragma once

#include <cstdint>

namespace app {

class DyDataManager;

// Enhancing one equipment piece once or five times: the gold of each step (the row of the level
// it reaches), the caps (twice the player's level, and 200) and whether a tap may send.
class EquipEnhanceRules {
 public:
  static constexpr int kAbsoluteCap = 200;

  enum class Verdict { Allowed, AtCap, GoldShort };

  explicit EquipEnhanceRules(const DyDataManager& model) : model_(model) {}

  int playerCap() const;
  // Gold of the step from `level` to `level + 1`.
  std::int64_t singleCost(int level) const;
  // Gold of the five steps from `level`, fewer only where 200 comes first. The player cap does
  // not shorten it: the server decides how many steps fit.
  std::int64_t fiveCost(int level) const;
  Verdict check(int times, int level) const;

 private:
  const DyDataManager& model_;
};

}  // namespace app
