/*
 * Orders the pet bag's lists, lays out its grid and prices the batch sale. buildLists splits pets
 * from food pets, sorts both with a shared key, then derives the sell lists from the sorted
 * results, so the sorting has to come first. saleRows collects, sorts and pre-ticks a sale
 * separately; applyFilter then rewrites the ticks from the chosen qualities, and rowPrice gives
 * the price of one row. The pets and chips are copies taken from the model, so lists and rows go
 * stale when it changes.
 */
#include "app/records/Bag/PetBagRules.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace app::pet_bag {

namespace {
using IT = Define::Item_Type;
constexpr int kOwnCharacterType = 4;

// Makes earlier slots rank higher: slot 1 gives 14, slot 6 gives 9, and 0, meaning not placed,
// stays lowest. This holds for slots up to 14.
int rank(int slot) { return slot == 0 ? 0 : 15 - slot; }

std::vector<ItemData> petChips(const DyDataManager& model) {
  std::vector<ItemData> chips;
  const auto& stores = model.bagData().state().stores;
  if (auto it = stores.find(IT::PET_CHIP); it != stores.end())
    for (const auto& [id, chip] : it->second) chips.push_back(chip);
  return chips;
}

Row heroRow(const DyDataManager& model, std::int64_t id) { return model.config().row("st_hero", id); }
int quality(const Row& row) { return row.whole("quality"); }

// The part of the sort order that pets and chips share. Larger values come first in each field;
// the id tie-breaks are left to the callers.
struct PetKey {
  int slotRank, bond, quality;
};
PetKey petKey(const DyDataManager& model, const HeroChecks& checks, const HeroData& pet) {
  // The bond counts for idle pets alone. Placed pets get 0, so among them the slot decides.
  return {rank(pet.position), pet.position == 0 && checks.isHaveFetter(pet.id).first ? 1 : 0,
          quality(heroRow(model, pet.id))};
}
// Equal keys give false in both directions. Callers rely on this: they test both ways round and go
// on to the ids when neither comes first.
bool petBefore(const PetKey& a, const PetKey& b) {
  if (a.slotRank != b.slotRank) return a.slotRank > b.slotRank;
  if (a.bond != b.bond) return a.bond > b.bond;
  return a.quality > b.quality;
}
}  // namespace

PetBagLists buildLists(const DyDataManager& model) {
  PetBagLists lists;
  const HeroChecks checks(model);
  for (const auto& [uid, pet] : model.dyHero().heroes())
    (heroRow(model, pet.id).integer("type") == kFoodPetHeroType ? lists.PetFoods : lists.Pets).push_back(pet);
  const auto byPet = [&](bool food) {
    return [&, food](const HeroData& a, const HeroData& b) {
      const PetKey ka = petKey(model, checks, a), kb = petKey(model, checks, b);
      if (petBefore(ka, kb)) return true;
      if (petBefore(kb, ka)) return false;
      // Food pets of one kind are grouped by static id before the unique id decides; other pets go
      // straight to the unique id.
      if (food && a.id != b.id) return a.id < b.id;
      return a.hero_id < b.hero_id;
    };
  };
  std::stable_sort(lists.Pets.begin(), lists.Pets.end(), byPet(false));
  std::stable_sort(lists.PetFoods.begin(), lists.PetFoods.end(), byPet(true));
  lists.PetChips = petChips(model);
  // Placed pets can't be listed for sale. copy_if keeps the sorted order of the source list, so
  // the sell lists need no sort of their own.
  const auto sellable = [&](const HeroData& pet) { return pet.position == 0 && quality(heroRow(model, pet.id)) <= 2 && pet.id > 2; };
  std::copy_if(lists.Pets.begin(), lists.Pets.end(), std::back_inserter(lists.PetSells), sellable);
  std::copy_if(lists.PetFoods.begin(), lists.PetFoods.end(), std::back_inserter(lists.PetFoodSells), sellable);
  const auto chipKey = [&](const ItemData& chip) {
    const Row row = model.config().row("st_chip", chip.item_id);
    const std::int64_t target = row.integer("target_id");
    int slot = checks.isHaveTeam(target).second;
    // The team slot wins; failing that, the backup slot is used, and 0 stands for a target that is
    // in neither. The bond below is then considered just for that last case, as with idle pets.
    if (!checks.isHaveTeam(target).first) slot = checks.isHaveBackup(target).first ? checks.isHaveBackup(target).second : 0;
    return PetKey{rank(slot), slot == 0 && checks.isHaveFetter(target).first ? 1 : 0, quality(row)};
  };
  std::stable_sort(lists.PetChips.begin(), lists.PetChips.end(), [&](const ItemData& a, const ItemData& b) {
    const PetKey ka = chipKey(a), kb = chipKey(b);
    if (petBefore(ka, kb)) return true;
    if (petBefore(kb, ka)) return false;
    return a.item_id < b.item_id;
  });
  return lists;
}

float gridHeight(std::size_t entries) {
  // This is the index of the last row, not the number of rows. The zero case is split off because
  // entries is unsigned and 0 - 1 would wrap to a huge value. With 25 entries it is 24 / 6 = 4,
  // giving 110 * 4 + 120 = 560; 13 entries give 340, which is raised to 417.
  const float rows = entries == 0 ? 0 : static_cast<float>((entries - 1) / kPerLine);
  return std::max(kCellHeight * rows + 120, kMinHeight);
}

// Entry 8 is the second cell of the second row: 7 % 6 = 1 gives x = 166 and 7 / 6 = 1 gives 170
// down. i must be at least 1.
std::pair<float, float> cellPlace(int i) {
  return {60 + kCellWidth * static_cast<float>((i - 1) % kPerLine), 60 + kCellHeight * static_cast<float>((i - 1) / kPerLine)};
}

// The row index counts from 0. Scrolled by 280 it is (280 - 60) / 110 = 2; below 170 it is 0, with
// the max catching the negative results near the top.
int firstRow(float scrolled) { return std::max(0, static_cast<int>(std::floor((scrolled - 60) / kCellHeight))); }

bool isCanGoto(const DyDataManager& model, const HeroData* pet, Growth growth) {
  if (!pet) return false;
  const Row row = heroRow(model, pet->id);
  const auto type = row.integer("type");
  // The type tests come before the growth and quality tests, so the own character passes at any
  // quality and a food pet is refused even for LevelUp.
  if (type == kOwnCharacterType) return true;
  if (type == kFoodPetHeroType) return false;
  if (growth == Growth::LevelUp) return true;
  return quality(row) > 3;
}

std::int64_t foodTarget(const DyDataManager& model) {
  const auto& team = model.teamFormationData();
  std::int64_t best = 0;
  int bestLevel = 0;
  for (int slot = 1; slot <= 6; ++slot) {
    const TFData* place = team.getData(slot);
    const std::int64_t uid = place ? place->hero_unique_id : 0;
    if (uid == 0) continue;
    const HeroData* pet = model.dyHero().getHero(uid);
    const int level = pet ? pet->level : 0;
    // A best of 0 means nothing has been chosen yet, so the first occupied slot is taken whatever
    // its level. The strict comparison keeps the earlier slot on a tie: levels 12, 9, 9 in slots 1
    // to 3 choose slot 2.
    if (best == 0 || level < bestLevel) {
      best = uid;
      bestLevel = level;
    }
  }
  return best;
}

std::vector<SaleRow> saleRows(const DyDataManager& model, int sellType) {
  std::vector<SaleRow> rows;
  if (sellType == 1 || sellType == 5) {
    for (const auto& [uid, pet] : model.dyHero().heroes()) {
      const Row row = heroRow(model, pet.id);
      const bool food = row.integer("type") == kFoodPetHeroType;
      // The limit here is quality 3, one higher than in buildLists' sell lists. The last test
      // keeps pets for type 1 and food pets for type 5.
      if (pet.position != 0 || quality(row) > 3 || pet.id <= 2 || food != (sellType == 5)) continue;
      rows.push_back({pet, std::nullopt, quality(row), false});
    }
  } else if (sellType == 3) {
    // Chips have no quality limit, so each owned chip stack gets a row.
    for (const ItemData& chip : petChips(model))
      rows.push_back({std::nullopt, chip, quality(model.config().row("st_chip", chip.item_id)), false});
  }
  // Stable, so rows of equal quality stay in the order they were collected.
  std::stable_sort(rows.begin(), rows.end(), [](const SaleRow& a, const SaleRow& b) { return a.quality < b.quality; });
  for (auto& row : rows) row.isSele = row.quality == preTicked(sellType);
  return rows;
}

int preTicked(int sellType) { return sellType == 5 ? 1 : 2; }

std::int64_t rowPrice(const DyDataManager& model, const SaleRow& row) {
  if (row.pet) return salePrice(model, *row.pet);
  if (row.chip) return salePrice(model, *row.chip);
  return 0;
}

std::int64_t salePrice(const DyDataManager& model, const HeroData& pet) { return heroRow(model, pet.id).integer("price"); }

std::int64_t salePrice(const DyDataManager& model, const ItemData& chip) {
  // Prices the whole stack: 5 chips at a price of 30 give 150.
  return model.config().row("st_chip", chip.item_id).integer("price") * chip.number;
}

void applyFilter(std::vector<SaleRow>& rows, const std::map<int, bool>& qualities) {
  for (auto& row : rows) {
    // A quality missing from the map unticks its rows, just as a false entry does, so earlier
    // ticks, including the pre-ticked ones, don't survive.
    auto it = qualities.find(row.quality);
    row.isSele = it != qualities.end() && it->second;
  }
}

// The second value is the quality that keys applyFilter's map. Each list includes the quality
// preTicked returns for its type, such as 1 for type 5; an unknown type has no boxes.
std::vector<std::pair<const char*, int>> filterBoxes(int sellType) {
  switch (sellType) {
    case 1: return {{"CheckBox_jingling1", 2}, {"CheckBox_jingling2", 3}};
    case 3: return {{"CheckBox_suipian_1", 2}, {"CheckBox_suipian_2", 3}, {"CheckBox_suipian_3", 4}};
    case 5: return {{"CheckBox_biandang1", 1}, {"CheckBox_biandang2", 2}, {"CheckBox_biandang3", 3}};
    default: return {};
  }
}

}  // namespace app::pet_bag
