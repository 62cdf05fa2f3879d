#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class DyDataManager;
class HeroData;

// Which pets may stand in a lineup slot and what each would bring there. The bond decisions
// all go through the data model's one bond evaluator (HeroChecks), so the lineup screen, the
// pickers, the reinforcements and the bond popup never disagree.
class PetPickerRules {
 public:
  static constexpr int kBondPlaces = 8;

  explicit PetPickerRules(const DyDataManager& model) : model_(model) {}

  // Idle pets of types 0 to 2 whose kind stands in no slot of 1 to 14 (the slot's own pet
  // aside), best quality first, then the smaller unique id.
  std::vector<std::int64_t> candidates(int slot) const;
  // Bonds the candidate would bring to `slot`: its own rows that would hold there (battle slots
  // only) and the pet-bond rows of the pets in slots 2 to 6 that name it and would then hold.
  int bondCount(std::int64_t uniqueId, int slot) const;
  // The name of the pair's pet of type 1 when a battle pet (slot `slot` left out) has the
  // candidate as its partner; empty otherwise and for reinforcement slots.
  std::string partnerName(std::int64_t uniqueId, int slot) const;
  // The bond row shown in place `place` (1 to 8) of a pet: an active row replacing that place,
  // else the group's row of that place.
  Row placeRow(const HeroData& pet, int place) const;
  bool isActive(const HeroData& pet, const Row& bond) const;

 private:
  const DyDataManager& model_;
};

}  // namespace app
