/*
 * Reads a pet's bloodline level and progress from its cultivate_info and the price of the next
 * level from st_hero_cultivate, which is keyed by level. check tests the pet's quality or type,
 * then the cap, and only then asks next for the material.
 */
#include "app/records/Strengthen/BloodlineRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/NumberText.h"

namespace app {

namespace {
constexpr const char* kTable = "st_hero_cultivate";
constexpr int kMainPetType = 4;
}  // namespace

int BloodlineRules::levelOf(const HeroData& pet) { return pet.cultivate_info ? pet.cultivate_info->cultivate_level : 0; }

std::int64_t BloodlineRules::progressOf(const HeroData& pet) { return pet.cultivate_info ? pet.cultivate_info->cultivate_exp : 0; }

double BloodlineRules::bonusTotal(int kind, int level) const {
  double total = 0;
  // Each row holds only its own level's share, so they are summed: 10 per level makes 30 at level
  // 3, and level 0 gives 0.
  for (int lv = 1; lv <= level; ++lv) {
    const Row row = model_.config().row(kTable, lv);
    for (int place = 1; place <= 3; ++place)
      if (row.integer("attr_id_" + std::to_string(place)) == kind) total += row.num("attr_value_" + std::to_string(place));
  }
  return total;
}

BloodlineRules::Next BloodlineRules::next(const HeroData& pet) const {
  Next n;
  n.level = levelOf(pet) + 1;
  // Past the cap only level is set, so test the cap before using the other figures.
  if (n.level > kCap) return n;
  const Row row = model_.config().row(kTable, n.level);
  n.need = row.integer("exp");
  n.materialId = row.integer("material_id");
  n.cost = row.integer("cost_per");
  n.held = n.materialId != 0 ? model_.bagData().itemNum(n.materialId, Define::Item_Type::ITEM) : 0;
  return n;
}

bool BloodlineRules::isMainPet(const HeroData& pet) const { return model_.config().row("st_hero", pet.id).integer("type") == kMainPetType; }

BloodlineRules::Verdict BloodlineRules::check(const HeroData& pet) const {
  // Either condition is enough: a pet of type 4 is trainable at any quality.
  if (model_.config().row("st_hero", pet.id).integer("quality") < kLowestQuality && !isMainPet(pet)) return Verdict::NotTrainable;
  if (levelOf(pet) >= kCap) return Verdict::AtCap;
  if (!next(pet).materialHeld()) return Verdict::MaterialShort;
  return Verdict::Allowed;
}

BloodlineRules::Hint BloodlineRules::hintFor(double percent) {
  // A bound belongs to the band above it: 50 gives cultivate_2, 65 gives cultivate_3.
  if (percent < 50) return {"cultivate_1", 2};
  if (percent < 65) return {"cultivate_2", 3};
  if (percent < 75) return {"cultivate_3", 4};
  return {"cultivate_4", 5};
}

// Takes thousandths: 125 becomes 12.5 before formatting.
std::string BloodlineRules::percentText(double perMille) { return numberText(perMille / 10) + "%"; }

}  // namespace app
