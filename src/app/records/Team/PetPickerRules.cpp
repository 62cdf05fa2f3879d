/*
 * Lists the pets that can fill a lineup slot and works out the bonds each would bring. Unique ids
 * find a pet in the player's collection, while its static id finds the table rows and the bond
 * group. Whether a bond holds is left to HeroChecks throughout; the code here chooses which rows
 * to ask about and for which slot.
 */
#include "app/records/Team/PetPickerRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kLastPlayableType = 2;
constexpr int kPetBond = 1;

// A bond row can name pets in any of its four condition columns, so all of them are compared.
bool names(const Row& bond, std::int64_t staticId) {
  for (const char* column : {"condition1", "condition2", "condition3", "condition4"})
    if (bond.integer(column) == staticId) return true;
  return false;
}
}  // namespace

std::vector<std::int64_t> PetPickerRules::candidates(int slot) const {
  const ConfigData& config = model_.config();
  const TeamFormationData& team = model_.teamFormationData();
  struct Entry {
    std::int64_t id;
    std::int64_t quality;
  };
  std::vector<Entry> list;
  for (const auto& [id, pet] : model_.dyHero().heroes()) {
    // A position other than 0 means the pet is in use.
    if (pet.position != 0) continue;
    const Row row = config.row("st_hero", pet.id);
    const auto type = row.integer("type");
    if (!row || type < 0 || type > kLastPlayableType) continue;
    if (team.isHavePet(id, slot)) continue;
    list.push_back({id, row.integer("quality")});
  }
  // The unique id breaks ties in quality, so the order is fully determined although std::sort is
  // not stable.
  std::sort(list.begin(), list.end(),
            [](const Entry& a, const Entry& b) { return a.quality != b.quality ? a.quality > b.quality : a.id < b.id; });
  std::vector<std::int64_t> ids;
  for (const Entry& e : list) ids.push_back(e.id);
  return ids;
}

// Adds two separate counts: the candidate's own bonds in the slot, then the bonds it would
// complete for pets already standing. An unknown unique id gives 0.
int PetPickerRules::bondCount(std::int64_t uniqueId, int slot) const {
  const HeroData* pet = model_.dyHero().getHero(uniqueId);
  if (pet == nullptr) return 0;
  const ConfigData& config = model_.config();
  const HeroChecks checks(model_);
  int count = 0;
  if (slot <= TeamFormationData::kBattleSlots)
    for (const Row& bond : config.list("st_hero_combinationArray", config.row("st_hero", pet->id).integer("combination_id")))
      if (checks.isActivationComPos(*pet, bond, slot)) ++count;
  const TeamFormationData& team = model_.teamFormationData();
  for (int position = 2; position <= TeamFormationData::kBattleSlots; ++position) {
    const TFData* other = team.getData(position);
    // The pet now in `slot` would make way for the candidate, so its bonds are left out. For slot
    // 3 the pets in 2, 4, 5 and 6 are asked; for a reinforcement slot all of 2 to 6 are.
    if (position == slot || other == nullptr || other->hero_unique_id == 0) continue;
    const auto group = config.row("st_hero", team.petStaticId(*other)).integer("combination_id");
    if (group == 0) continue;
    for (const Row& bond : config.list("st_hero_combinationArray", group))
      if (bond.integer("type") == kPetBond && names(bond, pet->id) && checks.isActivationComPet(bond, pet->id)) ++count;
  }
  return count;
}

// An empty string covers three cases: an unknown pet, a slot past the battle slots, and no pair
// found.
std::string PetPickerRules::partnerName(std::int64_t uniqueId, int slot) const {
  const HeroData* pet = model_.dyHero().getHero(uniqueId);
  if (pet == nullptr || slot > TeamFormationData::kBattleSlots) return {};
  const auto fetter = HeroChecks(model_).isHaveFetterEx(pet->id, slot);
  if (!fetter.found) return {};
  return model_.config().row("st_hero", fetter.mainId).text("name");
}

bool PetPickerRules::isActive(const HeroData& pet, const Row& bond) const {
  return HeroChecks(model_).isActivationCom(pet, bond);
}

Row PetPickerRules::placeRow(const HeroData& pet, int place) const {
  const ConfigData& config = model_.config();
  const auto group = config.row("st_hero", pet.id).integer("combination_id");
  // The first active row whose `change_type` equals the place wins. Only when none is active does
  // the place show its ordinary row from st_hero_combination.
  for (const Row& bond : config.list("st_hero_combinationArray", group))
    if (bond.integer("change_type") == place && isActive(pet, bond)) return bond;
  return config.GetDoubleArray("st_hero_combination", place, group);
}

}  // namespace app
