#pragma once

#include "GrowthTables.h"

#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace devserver {

// A pet's attributes as the server sends them: the base of its kind at its level and
// breakthrough step, the default rates every pet fights with, and, for a pet standing in a
// battle slot, that slot's four pieces (the piece's own values, its grade at its enhance level,
// its wake-up level), the slot's two treasures (main value at level and refine, per-mille bonus)
// and the pet's ball at its level. The client only adds these up, so one function serves the
// seeding, every growth step and every rival.
class PetAttributes {
 public:
  using Values = std::map<int, std::int64_t>;  // attribute id to value
  using TreasureOf = std::function<const pro_treasure::bjdata*(std::int64_t uniqueId)>;

  PetAttributes(std::shared_ptr<const GrowthTables> tables, Values rates) : tables_(std::move(tables)), rates_(std::move(rates)) {}

  // `battleSlot` is the slot of positions 1 to 6 the pet stands in, null for any other pet.
  Values of(const pro_hero::heroProto& pet, const pro_formation::TFData* battleSlot, const TreasureOf& treasureOf) const;
  // Rewrites the pet's attribute list with `of`; true when it changed.
  bool apply(pro_hero::heroProto& pet, const pro_formation::TFData* battleSlot, const TreasureOf& treasureOf) const;

  const Values& rates() const { return rates_; }

 private:
  void addBase(const pro_hero::heroProto& pet, Values& into) const;
  void addGear(const pro_formation::EquipInfo& piece, Values& into) const;
  void addTreasure(const pro_treasure::bjdata& treasure, Values& into) const;
  void addBall(const pro_hero::heroProto& pet, Values& into) const;

  std::shared_ptr<const GrowthTables> tables_;
  Values rates_;
};

}  // namespace devserver
