/*
 * Decides whether a growth step is open and affordable now, which drives the red points on the
 * team screens. Checks on a single pet, equipment entry, treasure or ball compare the next level's
 * table row with the player's money, bag and experience. The team-wide checks run them over the
 * occupied battle slots through anyBattleSlot, and the isShow methods join them for the team, one
 * pet or one equipment entry. Where experience counts, the caller adds up the available fodder
 * first and passes it in.
 */
#include "app/records/DataCenter/TeamGrowthChecks.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TreasureData.h"

namespace app {

namespace {

using IT = Define::Item_Type;
using Caps = TeamGrowthCaps;
constexpr int kOwnCharacterType = 4;
constexpr int kOrangeQuality = 5;

}  // namespace

// The pet checks and the equipment enhance and grade checks ask for this player level; the
// equipment wakeup, treasure and ball checks do not.
bool TeamGrowthChecks::gateOpen() const { return model_.roleData().player_info().level >= kRedPointLevel; }

template <typename Test>
bool TeamGrowthChecks::anyBattleSlot(Test test) const {
  // The test sees only positions up to 6 that hold a pet, and the walk ends at the first one that
  // passes.
  for (const auto& [position, slot] : model_.teamFormationData().data)
    if (position <= TeamFormationData::kBattleSlots && slot.hero_unique_id != 0 && test(position, slot)) return true;
  return false;
}

bool TeamGrowthChecks::isCanPetLvUpEx(std::int64_t petId, double fodderExp) const {
  const HeroData* pet = model_.dyHero().getHero(petId);
  if (!gateOpen() || !pet) return false;
  // A pet may not outgrow the player: at player level 30 a pet of level 29 can go on and one of
  // level 30 cannot.
  if (model_.roleData().player_info().level <= pet->level) return false;
  auto aptitude = model_.config().row("st_hero", pet->id).integer("aptitude");
  Row row = model_.config().GetDoubleArray("st_hero_level_config", pet->level + 1, aptitude);
  // The experience held and the fodder count together, and meeting the price exactly is enough:
  // 300 held plus 200 fodder pays for 500. Without a row for the next level there is no step to
  // take.
  return row && row.num("exp") <= static_cast<double>(pet->exp) + fodderExp;
}

bool TeamGrowthChecks::isCanPetLvUp() const {
  if (!gateOpen()) return false;
  // The fodder total is the same for each slot, so it is worked out once before the walk.
  double fodder = model_.dyHero().allExpPet();
  return anyBattleSlot([&](int position, const TFData& slot) {
    // Position 1 is left out of the team-wide level check only; isShowPetRed() asks
    // isCanPetLvUpEx() without looking at the position.
    return position != 1 && isCanPetLvUpEx(slot.hero_unique_id, fodder);
  });
}

bool TeamGrowthChecks::isCanPetTupoEx(std::int64_t petId) const {
  const HeroData* pet = model_.dyHero().getHero(petId);
  if (!gateOpen() || !pet) return false;
  const ConfigData& config = model_.config();
  const PlayerInfo& player = model_.roleData().player_info();
  const BagData& bag = model_.bagData();
  int next = pet->breakup_level + 1;
  // The last step up to the cap shows its red point too, as the breakthrough screen allows it.
  if (next > Caps::kBreakupCap) return false;
  Row hero = config.row("st_hero", pet->id);
  // The player's own character is exempt from both the quality minimum and the demand for copies
  // of the same hero; the other costs still apply to it.
  bool ownCharacter = hero.integer("type") == kOwnCharacterType;
  if (!ownCharacter && hero.num("quality") < 4) return false;
  Row row = config.GetDoubleArray("st_hero_breakup", next, hero.integer("aptitude"));
  if (!row) return false;
  if (row.num("self_hero_num") > 0 && !ownCharacter &&
      model_.dyHero().getPetNumber(pet->id, petId) < row.num("self_hero_num"))
    return false;
  // Money must cover the price but may equal it, so only a strictly higher price refuses the step.
  if (row.num("need_money") > static_cast<double>(player.gold)) return false;
  if (pet->level < row.num("need_hero_level")) return false;
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    auto material = row.integer("material_id_" + n);
    // A column with id 0 names no material and asks for nothing. The others name their own item
    // kind, so one row can mix items from several parts of the bag.
    if (material == 0) continue;
    IT kind = Define::get_Index_to_Item_Type(row.whole("type_" + n));
    if (static_cast<double>(bag.itemNum(material, kind)) < row.num("material_num_" + n)) return false;
  }
  return true;
}

bool TeamGrowthChecks::isCanPetTupo() const {
  return gateOpen() && anyBattleSlot([&](int, const TFData& slot) { return isCanPetTupoEx(slot.hero_unique_id); });
}

bool TeamGrowthChecks::isCanEquipQianghuaExOne(const EquipEntry& entry) const {
  if (!gateOpen()) return false;
  // The point goes out shortly before the player-level cap: with player level 30 the cap is 60, so
  // an entry at 57 passes and one at 58 does not.
  if (!(entry.level + 2 < TeamGrowthCaps(model_).getStrengtheMAX().first)) return false;
  Row row = model_.config().row("st_equip_enhance", entry.level + 1);
  return row && row.num("need_money") <= static_cast<double>(model_.roleData().player_info().gold);
}

bool TeamGrowthChecks::isCanEquipShengjieExOne(const EquipEntry& entry) const {
  // The cap itself can still be reached: grade 16 passes, grade 17 has no next step.
  if (!gateOpen() || entry.grade + 1 > Caps::kGradeCap) return false;
  Row row = model_.config().GetDoubleArray("st_equip_upgrade", entry.equip_type, entry.grade + 1);
  if (!row || row.num("need_money") > static_cast<double>(model_.roleData().player_info().gold)) return false;
  for (int i = 1; i <= 4; ++i) {
    std::string n = std::to_string(i);
    auto material = row.integer("material_id_" + n);
    // Rank-up materials are counted under their own item kind; a single short column refuses the
    // step.
    if (material != 0 &&
        static_cast<double>(model_.bagData().itemNum(material, IT::EQUIP_UP)) < row.num("material_num_" + n))
      return false;
  }
  return true;
}

// Compares the next wakeup row for this equipment type with the money and two bag materials. It
// has no player-level gate, so isCanEquipJueXing() has none either.
bool TeamGrowthChecks::isCanEquipJueXingExOne(const EquipEntry& entry) const {
  if (entry.wakeup_level + 1 > Caps::kWakeupCap) return false;
  Row row = model_.config().GetDoubleArray("st_equip_wakeup", entry.equip_type, entry.wakeup_level + 1);
  if (!row || row.num("need_money") > static_cast<double>(model_.roleData().player_info().gold)) return false;
  for (int i = 1; i <= 2; ++i) {
    std::string n = std::to_string(i);
    const std::int64_t held = model_.bagData().itemNum(row.integer("material_id_" + n), IT::ITEM);
    // Columns are not skipped by id here; a required number of 0 is what lets an unused column
    // pass.
    if (static_cast<double>(held) < row.num("material_num_" + n)) return false;
  }
  return true;
}

bool TeamGrowthChecks::isCanEquipQianghua() const {
  return gateOpen() && anyBattleSlot([&](int, const TFData& slot) {
           for (const EquipEntry& e : slot.equip_info)
             if (isCanEquipQianghuaExOne(e)) return true;
           return false;
         });
}

bool TeamGrowthChecks::isCanEquipShengjie() const {
  return gateOpen() && anyBattleSlot([&](int, const TFData& slot) {
           for (const EquipEntry& e : slot.equip_info)
             if (isCanEquipShengjieExOne(e)) return true;
           return false;
         });
}

bool TeamGrowthChecks::isCanEquipJueXing() const {
  return anyBattleSlot([&](int, const TFData& slot) {
    // One entry that can be woken is enough for the slot, and one such slot for the team.
    for (const EquipEntry& e : slot.equip_info)
      if (isCanEquipJueXingExOne(e)) return true;
    return false;
  });
}

bool TeamGrowthChecks::isCanBaojuLvUpExOne(const TreasureRecord& treasure, double fodderExp) const {
  if (treasure.level + 1 > Caps::kTreasureLevelCap) return false;
  auto quality = model_.config().row("st_treasure", treasure.treasure_id).integer("quality");
  // The experience table is keyed by level and quality, and quality comes from the treasure's
  // static row, not from the held record.
  Row row = model_.config().GetDoubleArray("st_treasure_uplevel", treasure.level + 1, quality);
  return row && row.num("exp") <= static_cast<double>(treasure.exp) + fodderExp;
}

bool TeamGrowthChecks::isCanBaojuLvUpEx(std::int64_t treasureId, double fodderExp) const {
  // Unique id 0 marks an empty treasure place and is answered with false without a lookup, so
  // callers can pass a slot's ids as they are.
  const TreasureRecord* t = treasureId ? model_.treasureData().getItem(treasureId) : nullptr;
  return t && isCanBaojuLvUpExOne(*t, fodderExp);
}

bool TeamGrowthChecks::isCanBaojuLvUp() const {
  // Each treasure is measured against the full fodder total; it is not shared out, so the answer
  // means that at least one treasure could rise, not that all could together.
  double fodder = BaojuLvUpAllExp();
  return anyBattleSlot([&](int, const TFData& slot) {
    return isCanBaojuLvUpEx(slot.atk_treasure_unique_id, fodder) || isCanBaojuLvUpEx(slot.def_treasure_unique_id, fodder);
  });
}

// Refining has three costs that must all be met: money, a bag material, and treasures of the same
// static id. The caller passes the unique id next to the record because the count of those
// treasures takes it too.
bool TeamGrowthChecks::isCanBaojuJingLianExOne(const TreasureRecord& treasure, std::int64_t treasureId) const {
  if (treasure.refine_level + 1 > Caps::kTreasureRefineCap) return false;
  Row row = model_.config().row("st_treasure_refine", treasure.refine_level + 1);
  if (!row || row.num("need_money") > static_cast<double>(model_.roleData().player_info().gold)) return false;
  const std::int64_t held = model_.bagData().itemNum(row.integer("material_id_1"), IT::ITEM);
  if (static_cast<double>(held) < row.num("material_num_1")) return false;
  return model_.treasureData().getTreasureNumber(treasure.treasure_id, treasureId) >= row.num("self_material_num");
}

bool TeamGrowthChecks::isCanBaojuJingLianEx(std::int64_t treasureId) const {
  const TreasureRecord* t = treasureId ? model_.treasureData().getItem(treasureId) : nullptr;
  return t && isCanBaojuJingLianExOne(*t, treasureId);
}

bool TeamGrowthChecks::isCanBaojuJingLian() const {
  return anyBattleSlot([&](int, const TFData& slot) {
    return isCanBaojuJingLianEx(slot.atk_treasure_unique_id) || isCanBaojuJingLianEx(slot.def_treasure_unique_id);
  });
}

bool TeamGrowthChecks::isCanBallLvUpEx(const MorlballInfo& ball, double fodderExp) const {
  // Balls share the enhance cap of the equipment: at player level 20 the cap is 40, so a ball at
  // 39 may rise and one at 40 may not. A ball id of 0 means there is no ball to raise.
  if (ball.morlball_id == 0 || ball.level + 1 > TeamGrowthCaps(model_).getPetBallMAX().first) return false;
  auto aptitude = model_.config().row("st_morlball", ball.morlball_id).integer("aptitude");
  Row row = model_.config().GetDoubleArray("st_morlball_uplevel", ball.level + 1, aptitude);
  return row && row.num("exp") <= static_cast<double>(ball.exp) + fodderExp;
}

bool TeamGrowthChecks::isCanBallJueXingEx(const MorlballInfo& ball) const {
  if (ball.morlball_id == 0 || ball.wakeup_level + 1 > Caps::kBallWakeupCap) return false;
  Row row = model_.config().row("st_morlball_wakeup", ball.wakeup_level + 1);
  if (!row || row.num("need_money") > static_cast<double>(model_.roleData().player_info().gold)) return false;
  const BagData& bag = model_.bagData();
  const std::int64_t held = bag.itemNum(row.integer("material_id_1"), IT::ITEM);
  if (static_cast<double>(held) < row.num("material_num_1")) return false;
  // Which ball item is consumed stands in the ball's own static row, while how many are needed
  // stands in the wakeup row of the next level.
  auto self = model_.config().row("st_morlball", ball.morlball_id).integer("self_material_id");
  return static_cast<double>(bag.itemNum(self, IT::PET_BALL)) >= row.num("self_material_num");
}

namespace {

// Null covers both a pet that is not found and a pet without a ball, so callers need one test. The
// pointer leads into the hero record and lasts no longer than that.
const MorlballInfo* ballOf(const DyDataManager& model, std::int64_t petId) {
  const HeroData* pet = model.dyHero().getHero(petId);
  return pet && pet->morlball_info ? &*pet->morlball_info : nullptr;
}

}  // namespace

bool TeamGrowthChecks::isCanBallLvUp() const {
  // As with the treasures, one fodder total is worked out up front and offered in full to each
  // ball.
  double fodder = model_.bagData().getAllupgradeBallExp();
  return anyBattleSlot([&](int, const TFData& slot) {
    const MorlballInfo* ball = ballOf(model_, slot.hero_unique_id);
    return ball && isCanBallLvUpEx(*ball, fodder);
  });
}

bool TeamGrowthChecks::isCanBallJueXing() const {
  return anyBattleSlot([&](int, const TFData& slot) {
    const MorlballInfo* ball = ballOf(model_, slot.hero_unique_id);
    return ball && isCanBallJueXingEx(*ball);
  });
}

// Adds up what the spare treasures would give as fodder, using the table value of each treasure
// and not the experience it has gathered.
double TeamGrowthChecks::BaojuLvUpAllExp() const {
  double sum = 0;
  for (const auto& [id, t] : model_.treasureData().state().data) {
    Row row = model_.config().row("st_treasure", t.treasure_id);
    // Only a treasure that is not worn, never refined and not of quality 5 counts as fodder, so
    // the red point doesn't rely on using up the valuable ones.
    if (t.position == 0 && t.refine_level < 1 && row.integer("quality") != kOrangeQuality) sum += row.num("exp");
  }
  return sum;
}

// Tells whether a pet could be added between the two positions, both included. With four positions
// open at this player level and three entries in the formation there is room, but the answer is
// true only if a wearable pet is also at hand.
bool TeamGrowthChecks::freePosition(int first, int last) const {
  int level = model_.roleData().player_info().level;
  int open = 0, occupied = 0;
  for (int i = first; i <= last; ++i) {
    Row row = model_.config().row("st_formation_active", i);
    // A position without a table row counts as closed.
    if (row && row.num("player_level") <= level) ++open;
  }
  for (const auto& [position, slot] : model_.teamFormationData().data)
    if (position >= first && position <= last) ++occupied;
  return open > occupied && model_.dyHero().isHaveCanWearPet();
}

bool TeamGrowthChecks::isHaveBaoju() const {
  const TreasureData& treasures = model_.treasureData();
  return anyBattleSlot([&](int, const TFData& slot) {
    return treasures.isHaveCanWearTreasureEx(1, slot) || treasures.isHaveCanWearTreasureEx(2, slot);
  });
}

// Looks through the whole formation, so a pet among the reinforcements is found as well, unlike in
// isHaveBaoju(), which stays with the battle slots. Pet id 0 must not match the empty slots.
bool TeamGrowthChecks::isHaveBaojuEx(std::int64_t petId) const {
  const TreasureData& treasures = model_.treasureData();
  for (const auto& [position, slot] : model_.teamFormationData().data)
    if (slot.hero_unique_id == petId && petId != 0 &&
        (treasures.isHaveCanWearTreasureEx(1, slot) || treasures.isHaveCanWearTreasureEx(2, slot)))
      return true;
  return false;
}

bool TeamGrowthChecks::isShowTeamRed() const {
  // Evaluation stops at the first check that passes, so a team with nothing to do costs the most:
  // all twelve run.
  return isCanPetLvUp() || isCanPetTupo() || isCanEquipQianghua() || isCanEquipShengjie() ||
         isCanEquipJueXing() || isCanBaojuLvUp() || isCanBaojuJingLian() || isCanBallLvUp() ||
         isCanBallJueXing() || ishaveBackup() || isHaveBaoju() || ishaveBattle();
}

bool TeamGrowthChecks::isShowPetRed(std::int64_t petId) const {
  const HeroData* pet = model_.dyHero().getHero(petId);
  if (!pet) return false;
  if (isCanPetLvUpEx(petId, model_.dyHero().allExpPet()) || isCanPetTupoEx(petId)) return true;
  // Equipment and treasures belong to the slot, so they count for this pet only while it stands in
  // the battle team.
  if (pet->position >= 1 && pet->position <= TeamFormationData::kBattleSlots) {
    if (const TFData* slot = model_.teamFormationData().getData(pet->position)) {
      for (const EquipEntry& e : slot->equip_info)
        if (isCanEquipQianghuaExOne(e) || isCanEquipJueXingExOne(e) || isCanEquipShengjieExOne(e)) return true;
      double fodder = BaojuLvUpAllExp();
      // Either treasure place may be empty; its 0 fails both checks and the other place is still
      // tried.
      for (std::int64_t t : {slot->atk_treasure_unique_id, slot->def_treasure_unique_id})
        if (isCanBaojuLvUpEx(t, fodder) || isCanBaojuJingLianEx(t)) return true;
    }
  }
  // The ball belongs to the pet itself, so it is checked wherever the pet stands, even outside the
  // formation.
  if (pet->morlball_info && (isCanBallLvUpEx(*pet->morlball_info, model_.bagData().getAllupgradeBallExp()) ||
                             isCanBallJueXingEx(*pet->morlball_info)))
    return true;
  return isHaveBaojuEx(petId);
}

// A null entry, which getCurSeleEquip() returns when nothing matches the cursor, shows no red
// point.
bool TeamGrowthChecks::isShowEquipRed(const EquipEntry* entry) const {
  return entry && (isCanEquipQianghuaExOne(*entry) || isCanEquipShengjieExOne(*entry) || isCanEquipJueXingExOne(*entry));
}

}  // namespace app
