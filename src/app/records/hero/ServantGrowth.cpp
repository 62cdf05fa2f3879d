/*
 * Works out what a servant's treasure, breakthrough, talents, runes and skills allow next, from
 * the config tables, the servant's record and the player's level, gold and bag. The functions keep
 * no state and change nothing, so they can be called in any order; costs are compared with what is
 * held and not deducted. The two red point checks are built on the smaller rules: treasureRedPoint
 * goes through canRefineTreasure, skillRedPoint through skillLevel, skillNextLearnLevel and
 * skillLearnGold.
 */
#include "app/records/hero/ServantGrowth.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>
#include <string>

namespace app::ServantGrowth {

namespace {

constexpr int kSkillSlots = 4;
constexpr int kCorePos = 5;
constexpr int kCriticalTimesCore = 5;
// The ranges of a skill's learning row: the level it opens at and the levels between its steps,
// so the level of any step stays far inside an int.
constexpr int kMaxLearnLevel = 100000;
constexpr int kMaxLearnInterval = 1000;

}  // namespace

// Scans the table from the top and stops at the first owner match. Servant id 0 is turned away
// beforehand so that it cannot match a row whose hero_id is 0.
Row servantTreasure(const ConfigData& config, std::int64_t servantId) {
  const Table* table = config.index("st_treasure").table();
  if (table == nullptr || servantId == 0) return Row();
  for (std::size_t i = 0; i < table->rowCount(); ++i)
    if (table->row(i).integer("hero_id") == servantId) return table->row(i);
  return Row();
}

// Integer division drops the last digit: level 37 gives 3 * 10 = 30, and levels below 10 give 0.
int strengthenCap(int playerLevel) { return playerLevel / 10 * 10; }

Row refineCostRow(const ConfigData& config, int refineLevel) {
  return config.row("st_treasure_refine", std::min(refineLevel, Define::Hero_baoju_Max_refine_level - 1));
}

std::int64_t refineStoneId(const ConfigData& config) {
  const std::string value = config.constText("refine_stone_id");
  // The empty check has to come first because std::stoll throws on text it cannot convert.
  return value.empty() ? 0 : std::stoll(value);
}

bool canRefineTreasure(const ConfigData& config, const DyDataManager& model, const HeroData& servant) {
  if (model.roleData().player_info().level < Define::Function_Open_Level::BaoJuUp) return false;
  // The top level must be ruled out before refineCostRow, which clamps: at level 20 it would
  // return the row of level 19 and the treasure would look refinable again.
  if (servant.treasure_id == 0 || servant.treasure_refine_level >= Define::Hero_baoju_Max_refine_level) return false;
  const Row cost = refineCostRow(config, servant.treasure_refine_level);
  if (!cost) return false;
  const BagData& bag = model.bagData();
  if (bag.itemNum(refineStoneId(config), Define::Item_Type::ITEM) < cost.integer("need_stone")) return false;
  const std::int64_t copies = cost.integer("need_treasure");
  // Copies are counted under the worn treasure's own id, so another treasure does not help; a row
  // asking for 0 copies skips the bag.
  return copies == 0 || bag.itemNum(servant.treasure_id, Define::Item_Type::TREASURE) >= copies;
}

bool treasureRedPoint(const ConfigData& config, const DyDataManager& model, const HeroData& servant) {
  // Once a treasure is worn only refining counts; a held copy of the servant's own treasure no
  // longer raises the point by itself.
  if (servant.treasure_id != 0) return canRefineTreasure(config, model, servant);
  const std::int64_t own = servantTreasure(config, servant.id).integer("config_id");
  return own != 0 && model.bagData().itemNum(own, Define::Item_Type::TREASURE) > 0;
}

Row currentBreach(const ConfigData& config, int level, int steps) {
  // Ruled out first, since (0, 0) would otherwise look for breach level -1 below.
  if (level <= 0 && steps <= 0) return Row();
  if (steps == 0) return config.GetDoubleArray("st_hero_breach", level - 1, Define::Max_Hero_Break_Count);
  return config.GetDoubleArray("st_hero_breach", level, steps);
}

// From (2, 9) the next row is (2, 10), then (3, 0), then (3, 1). Once the servant stands at (3,
// 0), currentBreach reads (2, 10), not the (3, 0) row that was next before.
Row nextBreach(const ConfigData& config, int level, int steps) {
  if (level >= Define::Max_Hero_Break_Level && steps >= Define::Max_Hero_Break_Count) return Row();
  if (steps >= Define::Max_Hero_Break_Count) return config.GetDoubleArray("st_hero_breach", level + 1, 0);
  return config.GetDoubleArray("st_hero_breach", level, steps + 1);
}

// The attack bit is tested first, so it wins if both bits are set. For special 2 the bits are 3
// and 4: a specialChange of 16 has only bit 4 set and gives Defence.
GiftForm giftForm(int specialChange, int index) {
  if ((specialChange >> giftBit(index, 1) & 1) != 0) return GiftForm::Attack;
  if ((specialChange >> giftBit(index, 2) & 1) != 0) return GiftForm::Defence;
  return GiftForm::Locked;
}

// Specials 1 to 4 take bits 1 to 8 in pairs, leaving bit 0 unused. A type other than 1 is treated
// as defence.
int giftBit(int index, int type) { return type == 1 ? 2 * index - 1 : 2 * index; }

int runeId(const ConfigData& config, std::int64_t servantId, int pos) {
  const Row hero = config.row("st_hero", servantId);
  return pos == kCorePos ? hero.whole("core_rune") : hero.whole("rune" + std::to_string(pos));
}

int runeCap(const HeroData& servant, int pos) {
  return pos == kCorePos ? servant.getCenterRuneMaxLevel() : servant.getMaxRuneLevel();
}

// A position without an entry reads as level 0; runeExp treats a missing one the same way.
int runeLevel(const HeroData& servant, int pos) {
  const auto it = servant.rune_levels.find(pos);
  return it == servant.rune_levels.end() ? 0 : it->second;
}

std::int64_t runeExp(const HeroData& servant, int pos) {
  const auto it = servant.rune_exps.find(pos);
  return it == servant.rune_exps.end() ? 0 : it->second;
}

bool isCriticalFeed(std::int64_t gemCriticalLevel, int runeLevel, int pos) {
  // Widened before multiplying so the product cannot overflow an int. At rune level 6 a small rune
  // needs a critical level of 6, the core rune 30.
  const std::int64_t reach = pos == kCorePos ? static_cast<std::int64_t>(runeLevel) * kCriticalTimesCore : runeLevel;
  return pos >= 1 && pos <= kCorePos && gemCriticalLevel >= reach;
}

int runeExpPercent(std::int64_t exp, std::int64_t barExp) {
  // A bar of 0 (a table without the row) reads full rather than dividing by it.
  if (barExp <= 0) return 100;
  // Multiplying before dividing keeps the fraction: 37 of 250 is 3700 / 250 = 14, where 37 / 250
  // would already be 0. The clamp caps experience beyond the bar at 100.
  return static_cast<int>(std::clamp<std::int64_t>(exp * 100 / barExp, 0, 100));
}

int skillLevel(const HeroData& servant, int slot) {
  // A stored level of 0 does not count as an answer and falls through to the advance rule.
  if (auto it = servant.skilllevels.find(slot); it != servant.skilllevels.end() && it->second > 0) return it->second;
  // Indexed by slot, with entry 0 as filler. Slot 3 is locked at advance 3 and reads level 1 from
  // advance 4.
  static constexpr int kUnlockAdvance[] = {0, 1, 2, 4, 8};
  // Must stay ahead of the array read, which has entries only up to slot 4.
  if (slot < 1 || slot > kSkillSlots) return 0;
  return servant.advance >= kUnlockAdvance[slot] ? 1 : 0;
}

// Level 1 asks hero_level alone and each further level adds one interval: with hero_level 10 and
// interval 3, level 4 asks 10 + 3 * 3 = 19. Level 0 is counted like level 1.
int skillNextLearnLevel(const Row& learn, int level) {
  return learn.whole("hero_level", 0, kMaxLearnLevel) + std::max(level - 1, 0) * learn.whole("interval_level", 0, kMaxLearnInterval);
}

std::int64_t skillLearnGold(const Row& learn, int level) {
  return learn.integer("basic_gold") + std::max(level - 1, 0) * learn.integer("interval_gold");
}

bool skillRedPoint(const ConfigData& config, const DyDataManager& model, const HeroData& servant) {
  const Row hero = config.row("st_hero", servant.id);
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    const std::int64_t skill = hero.integer("skill" + std::to_string(slot));
    const int level = skillLevel(servant, slot);
    // Locked slots are skipped here because the two learning formulas treat level 0 as level 1 and
    // could report a skill that is not learnt yet.
    if (skill == 0 || level == 0) continue;
    const Row learn = config.row("st_learn", skill);
    // Each slot is weighed against the player's whole gold, so two slots can both qualify when the
    // gold pays for only one.
    if (learn && servant.level >= skillNextLearnLevel(learn, level) &&
        model.roleData().player_info().gold >= skillLearnGold(learn, level))
      return true;
  }
  return false;
}

// Skill id 0 matches nothing, otherwise it would find the first slot whose column is 0.
int skillSlot(const ConfigData& config, std::int64_t servantId, std::int64_t skillId) {
  const Row hero = config.row("st_hero", servantId);
  for (int slot = 1; slot <= kSkillSlots; ++slot)
    if (skillId != 0 && hero.integer("skill" + std::to_string(slot)) == skillId) return slot;
  return 0;
}

}  // namespace app::ServantGrowth
