#pragma once

#include <cstdint>

namespace app {

class DyDataManager;
class HeroData;

// What the servant list marks with a red point. A held servant has something to do when it can
// advance (all six equipment places filled) or rise a star (below 5 stars with the chips the
// next star needs); the list has something when any held servant has, or when the chips of a
// servant not held can summon it. Servant chips are the pet chips of the bag.
namespace ServantRedPoints {

std::int64_t chipsHeld(const DyDataManager& model, std::int64_t chipId);
// The chip row's id and need for a servant, 0 and 0 without a row.
struct ChipNeed {
  std::int64_t chipId = 0;
  std::int64_t need = 0;
};
ChipNeed servantChip(const DyDataManager& model, std::int64_t staticId);
bool canStarUp(const DyDataManager& model, const HeroData& servant);
bool checkOneHeroRedPoint(const DyDataManager& model, const HeroData& servant);
bool checkHeroRedPoint(const DyDataManager& model);

}  // namespace ServantRedPoints

}  // namespace app
