#pragma once

#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;
class HeroData;

// The figures of feeding pets to a pet: the experience each level needs, the levels a meal
// brings (never past the player's level), which pets may be eaten, and the automatic fill of
// the food slots. Every call reads the data model and changes nothing but the slots it is given.
class PetLevelUpRules {
 public:
  static constexpr int kPetLevelCap = 100;

  explicit PetLevelUpRules(const DyDataManager& model) : model_(model) {}

  // Experience from `level` to the next; the main pet (standing in slot 1) follows the player's
  // table. 0 when the table has no row.
  double nextNeedExp(const HeroData& pet, int level) const;
  // Levels the pet gains with `foodExp` on top of its own experience, stopping at the player's
  // level (and at the pet cap).
  int levelGain(const HeroData& pet, double foodExp) const;
  // Experience of the food in the slots (0 entries are empty slots).
  double foodExp(const std::vector<std::int64_t>& slots) const;
  // Open food slots at the player's level: 5 below 50, 10 from 50 on.
  int openSlots() const;

  // Pets the food picker offers: idle, unimproved, food pets or of quality 2, never the
  // subject; food pets first, then the lower quality.
  std::vector<std::int64_t> foodCandidates(std::int64_t subjectId) const;
  // Fills the empty slots with the food pets among the picker's candidates (cheapest first),
  // leaving the rest empty once the meal reaches the player's level. So a pet in the lineup,
  // an improved pet or the subject itself is never eaten. False when there was no food pet.
  bool autoAdd(std::int64_t subjectId, std::vector<std::int64_t>& slots) const;

 private:
  int playerLevel() const;

  const DyDataManager& model_;
};

}  // namespace app
