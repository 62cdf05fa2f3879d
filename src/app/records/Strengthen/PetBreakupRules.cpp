/*
 * Reads the st_hero_breakup row for the next breakthrough level and the pet's aptitude, sets its
 * costs beside what the player holds, and reports the first obstacle. check() settles the cap and
 * the quality before it builds the step through nextStep(), so the costs are read only for a pet
 * that can break through. Attributes take a separate path through TeamPower.
 */
#include "app/records/Strengthen/PetBreakupRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"

#include <string>

namespace app {

bool PetBreakupRules::isMainPet(const HeroData& pet) const {
  return model_.config().row("st_hero", pet.id).integer("type") == 4;
}

PetBreakupRules::Step PetBreakupRules::nextStep(const HeroData& pet) const {
  Step step;
  step.nextLevel = pet.breakup_level + 1;
  // Only nextLevel is filled at this point: a pet at 12 returns 13 with all costs at 0, so callers
  // must look at nextLevel first.
  if (step.nextLevel > kBreakupCap) return step;
  const ConfigData& config = model_.config();
  const auto aptitude = config.row("st_hero", pet.id).integer("aptitude");
  const Row row = config.GetDoubleArray("st_hero_breakup", step.nextLevel, aptitude);
  step.needPetLevel = row.whole("need_hero_level");
  step.gold = row.integer("need_money");
  // For the main pet both copy counts stay 0, so the copies test in check() passes.
  if (!isMainPet(pet)) {
    step.copiesNeeded = row.whole("self_hero_num");
    step.copiesHeld = model_.dyHero().getPetNumber(pet.id, pet.hero_id);
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const std::int64_t id = row.integer("material_id_" + n);
    if (id == 0) continue;
    Material m;
    m.place = i;
    m.itemId = id;
    m.kind = row.whole("type_" + n);
    m.need = row.integer("material_num_" + n);
    // The column's own type decides which item kind the bag counts, so columns of one row may draw
    // on different kinds.
    m.have = model_.bagData().itemNum(id, Define::get_Index_to_Item_Type(m.kind));
    step.materials.push_back(m);
  }
  return step;
}

PetBreakupRules::Verdict PetBreakupRules::check(const HeroData& pet) const {
  if (pet.breakup_level >= kBreakupCap) return Verdict::AtCap;
  const bool main = isMainPet(pet);
  // The main pet is exempt from the quality floor.
  if (!main && model_.config().row("st_hero", pet.id).integer("quality") < kLowestBreakableQuality)
    return Verdict::NotBreakable;
  const Step step = nextStep(pet);
  if (step.needPetLevel > pet.level) return Verdict::PetLevelLow;
  if (model_.roleData().player_info().gold < step.gold) return Verdict::GoldShort;
  // Missing copies give the same verdict as missing items.
  if (step.copiesHeld < step.copiesNeeded) return Verdict::MaterialShort;
  for (const Material& m : step.materials)
    if (m.have < m.need) return Verdict::MaterialShort;
  return Verdict::Allowed;
}

double PetBreakupRules::attrAt(const HeroData& pet, int breakupLevel, int index) const {
  // The breakthrough level is the caller's and not pet.breakup_level, so the values before and
  // after a step can be compared by passing, say, 5 and then 6.
  return TeamPower(const_cast<DyDataManager&>(model_)).getPetAttr(pet.hero_id, pet.level, breakupLevel, index);
}

}  // namespace app
