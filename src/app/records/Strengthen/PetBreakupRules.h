#pragma once

#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;
class HeroData;

// One breakthrough step of a pet: what it costs (the table row of the next level) and whether
// the player can take it now, checked in the order the tab reports them.
class PetBreakupRules {
 public:
  static constexpr int kBreakupCap = 12;
  static constexpr int kLowestBreakableQuality = 4;

  enum class Verdict { Allowed, AtCap, NotBreakable, PetLevelLow, GoldShort, MaterialShort };

  struct Material {
    int place = 0;  // the row's column, 1 to 3: the cell that shows it
    std::int64_t itemId = 0;
    int kind = 0;  // the row's type_i
    std::int64_t need = 0;
    std::int64_t have = 0;
    bool operator==(const Material&) const = default;
  };
  struct Step {
    int nextLevel = 0;
    int needPetLevel = 0;
    std::int64_t gold = 0;
    int copiesNeeded = 0;  // untouched copies of the pet; never for the main pet
    int copiesHeld = 0;
    std::vector<Material> materials;  // the non-empty material columns, in column order
  };

  explicit PetBreakupRules(const DyDataManager& model) : model_(model) {}

  bool isMainPet(const HeroData& pet) const;
  // The next step; `nextLevel` above the cap means there is none.
  Step nextStep(const HeroData& pet) const;
  Verdict check(const HeroData& pet) const;
  // Attack (1), defence (2) or HP (3) at the pet's level and this breakthrough level.
  double attrAt(const HeroData& pet, int breakupLevel, int index) const;

 private:
  const DyDataManager& model_;
};

}  // namespace app
