/*
 * Turns rows of the static tables into fighter records. A group row names monsters by slot and
 * each monster row names a hero row; base values, growth and skills come from the hero, while
 * level, percentages and traits come from the monster. Failures travel upward as an error text,
 * and the first missing row ends the build of the whole group.
 */
#include "app/records/Tollgate/MonsterGroupData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"

#include "fight/BattleEnums.h"

#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr int kBossSlotFirst = 5;
constexpr int kSlotOrder[] = {5, 1, 2, 3, 4, 6};

// Level 1 gives the initial value itself. With initial 100, growth 12.5 and level 4 the sum is
// 137.5, floored to 137.
double grown(const Row& hero, std::string_view initial, std::string_view growth, double level) {
  return std::floor(hero.num(initial) + hero.num(growth) * (level - 1));
}

}  // namespace

bool fillFromHeroRow(const ConfigData& config, fight::HeroRecord& record) {
  Row hero = config.row("st_hero", record.hero_id.value_or(0));
  if (!hero) return false;
  record.normal_skill = hero.whole("normal_skill");
  record.anger_skill = hero.whole("super_skill");
  record.morlball_skill = hero.whole("morlball_skill");
  record.career = hero.whole("career");
  record.partner_id = hero.whole("partner_id");
  return true;
}

// Call this once the attributes are complete: anger and HP are computed from them as they stand
// now, and later changes to the attributes do not reach the two start values.
void placeFighter(fight::HeroRecord& record, int position) {
  record.id = position;
  record.cur_anger = std::floor(record.attr[fight::HEROATTRTYPE::ANGER]);
  record.cur_hp = startingHp(record);
}

namespace MonsterGroupData {

bool getMonster(const ConfigData& config, std::int64_t monsterId, int position, fight::HeroRecord& out,
                std::string& error) {
  Row monster = config.row("st_monster", monsterId);
  if (!monster) {
    error = "st_monster has no row " + std::to_string(monsterId);
    return false;
  }
  // The fighter is built in a local record, so the caller's one keeps its old content when a row
  // is missing.
  fight::HeroRecord record;
  record.hero_id = monster.whole("hero_id");
  const double level = monster.num("level");
  record.level = level;
  Row hero = config.row("st_hero", *record.hero_id);
  if (!hero || !fillFromHeroRow(config, record)) {
    error = "st_hero has no row " + std::to_string(*record.hero_id) + " (monster " + std::to_string(monsterId) + ")";
    return false;
  }
  namespace A = Define::Attr_Type;
  auto& attr = record.attr;
  attr[A::ATTACK] = grown(hero, "init_atk", "atk_growup", level);
  attr[A::DEFENSE] = grown(hero, "init_def", "def_growup", level);
  attr[A::HP] = grown(hero, "init_hp", "hp_growup", level);
  attr[A::ATTACK_BONUS] = monster.num("atk_percent_add");
  attr[A::DEFENSE_BONUS] = monster.num("def_percent_add");
  attr[A::HP_BONUS] = monster.num("hp_percent_add");
  attr[A::CRIT_DAMAGE] = 500;
  attr[A::TREATMENT_PBY] = 1000;
  attr[A::HURT_ADD] = monster.num("damage_percent_add");
  attr[A::HURT_REDUCE] = monster.num("damage_dec_add");
  attr[A::HIT_PBY] = monster.num("hit_percent_add");
  attr[A::MISS_PBY] = monster.num("miss_value");
  attr[A::BLOCK_PBY] = monster.num("block_value");
  attr[A::CRIT_PBY] = monster.num("crit_value");
  attr[A::ANGER] = monster.num("anger_add");
  // A zero marks an unused column and is left out, so the list holds from none to four ids, in
  // column order.
  std::vector<int> special;
  for (const char* column : {"special_id1", "special_id2", "special_id3", "special_id4"})
    if (const auto trait = monster.integer(column); trait != 0) special.push_back(static_cast<int>(trait));
  record.special = std::move(special);
  placeFighter(record, position);
  out = std::move(record);
  return true;
}

FighterBuild getGroup(const ConfigData& config, std::int64_t groupId) {
  FighterBuild build;
  if (groupId == 0) {
    build.ok = true;
    return build;
  }
  Row group = config.row("st_monster_group", groupId);
  if (!group) {
    build.error = "st_monster_group has no row " + std::to_string(groupId);
    return build;
  }
  static_assert(kSlotOrder[0] == kBossSlotFirst);
  // Empty slots are skipped without renumbering: monsters in slots 2 and 5 give two fighters,
  // first the one at position 5, then the one at position 2.
  for (int slot : kSlotOrder) {
    const std::int64_t monsterId = group.integer("monster_id" + std::to_string(slot));
    if (monsterId == 0) continue;
    fight::HeroRecord record;
    // This returns with ok still false, though the fighters built before the failure stay in the
    // list; callers must test ok before using it.
    if (!getMonster(config, monsterId, slot, record, build.error)) return build;
    build.fighters.push_back(std::move(record));
  }
  build.bossPos = group.whole("boss_value2");
  build.ok = true;
  return build;
}

}  // namespace MonsterGroupData

}  // namespace app
