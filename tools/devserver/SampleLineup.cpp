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
    for (int a = 1; a <= 6; ++a) {
      auto* attr = pet.add_attrs();
      attr->set_attr_id(a);
      attr->set_attr_value(900 + 35 * a + 8 * level);
    }
    for (auto [id, value] : {std::pair{7, 120}, std::pair{9, 950}, std::pair{11, 500}, std::pair{19, 1000}}) {
      auto* attr = pet.add_attrs();
      attr->set_attr_id(id);
      attr->set_attr_value(value);
    }
    pro_formation::TFData slot;
    slot.set_position(static_cast<int>(i) + 1);
    slot.set_battle_position(static_cast<int>(i) + 1);
    slot.set_hero_unique_id(pet.id());
    made.pets.push_back(std::move(pet));
    made.formation.push_back(std::move(slot));
  }
  return made;
}

std::vector<fight::HeroRecord> SampleLineup::fighters(const TableStageBattles& tables) const {
  return tables.lineupSide(
      [this](int position) -> const pro_formation::TFData* {
        for (const auto& slot : formation)
          if (slot.position() == position) return &slot;
        return nullptr;
      },
      [this](std::int64_t id) -> const pro_hero::heroProto* {
        for (const auto& pet : pets)
          if (pet.id() == id) return &pet;
        return nullptr;
      });
}

}  // namespace devserver
