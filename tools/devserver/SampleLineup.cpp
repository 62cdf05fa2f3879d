#include "SampleLineup.h"

#include "TableStageBattles.h"

namespace devserver {

SampleLineup SampleLineup::make(std::int64_t ownerId, const std::vector<std::pair<int, int>>& pets) {
  SampleLineup made;
  for (std::size_t i = 0; i < pets.size(); ++i) {
    const auto [heroId, level] = pets[i];
    pro_hero::heroProto pet;
    pet.set_id(ownerId * 10 + static_cast<std::int64_t>(i));
    pet.set_hero_id(heroId);
    pet.set_hero_level(level);
    pro_formation::TFData slot;
    slot.set_position(static_cast<int>(i) + 1);
    slot.set_battle_position(static_cast<int>(i) + 1);
    slot.set_hero_unique_id(pet.id());
    made.pets.push_back(std::move(pet));
    made.formation.push_back(std::move(slot));
  }
  return made;
}

// The pets fight with the attributes of their kind, level and breakthrough: the sample players
// wear no gear.
std::vector<fight::HeroRecord> SampleLineup::fighters(const TableStageBattles& tables) const {
  std::vector<pro_hero::heroProto> shaped = pets;
  if (const PetAttributes* attributes = tables.petAttributes())
    for (auto& pet : shaped) attributes->apply(pet, nullptr, {});
  return tables.lineupSide(
      [this](int position) -> const pro_formation::TFData* {
        for (const auto& slot : formation)
          if (slot.position() == position) return &slot;
        return nullptr;
      },
      [&shaped](std::int64_t id) -> const pro_hero::heroProto* {
        for (const auto& pet : shaped)
          if (pet.id() == id) return &pet;
        return nullptr;
      });
}

}  // namespace devserver
