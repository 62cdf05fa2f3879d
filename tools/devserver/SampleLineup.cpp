#include "SampleLineup.h"

#include "TableStageBattles.h"

namespace devserver {

SampleLineup SampleLineup::make(std::int64_t ownerId, const std::vector<std::pair<int, int>>& pets) {
  SampleLineup made;
  for (std::size_t i = 0; i < pets.size(); ++i) {
    const auto [heroId, level] = pets[i];
    pro_hero::heroProto pet;
    // Owner 7's third pet gets id 72. An eleventh would get 80, the first id of owner 8.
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

void SampleLineup::dress(const app::ConfigData& tables) {
  constexpr int kPieces = 4;  // the equipment types a slot wears
  for (std::size_t i = 0; i < pets.size() && i < formation.size(); ++i) {
    pro_hero::heroProto& pet = pets[i];
    pro_formation::TFData& slot = formation[i];
    const int level = pet.hero_level();
    const std::int64_t ball = tables.row("st_hero", pet.hero_id()).whole("morlball_id");
    const app::Row ballRow = tables.row("st_morlball", ball);
    if (ball != 0 && ballRow && tables.GetDoubleArray("st_morlball_uplevel", level, ballRow.whole("aptitude"))) {
      pet.mutable_morlball_info()->set_morlball_id(static_cast<std::int32_t>(ball));
      pet.mutable_morlball_info()->set_level(level);
    }
    // Dressing again replaces the pieces instead of adding four more.
    slot.clear_equip_info();
    for (int type = 1; type <= kPieces; ++type) {
      // Slot 1 gets grades 3, 1, 2, 3 for types 1 to 4. A piece whose grade or level has no table
      // row is left out, so a slot may wear fewer.
      const int grade = 1 + (slot.position() + type) % 3;
      if (!tables.GetDoubleArray("st_equip_upgrade", type, grade) || !tables.row("st_equip_enhance", level)) continue;
      auto* piece = slot.add_equip_info();
      piece->set_equip_type(type);
      piece->set_level(level);
      piece->set_grade(grade);
    }
  }
}

// The pets fight with the attributes of their kind, level and breakthrough, and of the gear and
// ball their slot holds.
std::vector<fight::HeroRecord> SampleLineup::fighters(const TableStageBattles& tables) const {
  // Attributes go onto a copy, which the id lookup below must read; the kept pets stay as they
  // were.
  std::vector<pro_hero::heroProto> shaped = pets;
  if (const PetAttributes* attributes = tables.petAttributes())
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      const pro_formation::TFData* slot = i < formation.size() ? &formation[i] : nullptr;
      // No treasure is ever found here, so none adds to the attributes.
      attributes->apply(shaped[i], slot, [](std::int64_t) -> const pro_treasure::bjdata* { return nullptr; });
    }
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
