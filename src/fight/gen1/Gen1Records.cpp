/*
 * Checks the battle data that is handed in and throws at the first fault found, so a caller gets
 * one message and no list. ValidateSide covers the heroes of one camp, ValidateMaster a master,
 * and Tables::Validate the skill and buff rows. The record checks share CheckSkillLevel, and every
 * failure goes through Bad, which puts the name of the checked data in front of the text. Nothing
 * is corrected or stored.
 */
#include "fight/gen1/Gen1Records.h"

#include <set>
#include <string>

#include "fight/BattleDataError.h"
#include "fight/gen1/Gen1Enums.h"
#include "fight/gen1/Gen1Tables.h"

namespace gen1 {

namespace {

[[noreturn]] void Bad(const char* which, const std::string& what) {
  throw fight::BattleDataError(std::string(which) + ": " + what);
}

// The skill levels scale a skill by (level - 1); a level outside 0 to kMaxLevel would overflow.
void CheckSkillLevel(const std::optional<SkillRef>& skill, const char* which, const std::string& owner, const char* slot) {
  // A slot without a skill is valid. Level 0 passes too and makes (level - 1) equal to -1.
  if (!skill) return;
  if (skill->skill_level < 0 || skill->skill_level > kMaxLevel) {
    Bad(which, owner + " has " + slot + " level " + std::to_string(skill->skill_level) + ", not 0 to " +
                   std::to_string(kMaxLevel));
  }
}

// Whether a double truncates to a whole number an int holds (NaN does not).
bool FitsInt(double value) { return value > -2147483649.0 && value < 2147483648.0; }

}  // namespace

void ValidateSide(const std::vector<HeroRecord>& side, const char* which) {
  // The set lives for one call, so position 3 may be taken once in each camp when the camps are
  // checked separately.
  std::set<int> positions;
  for (const HeroRecord& record : side) {
    if (record.id < 1 || record.id > 6) Bad(which, "hero position " + std::to_string(record.id) + " is not 1 to 6");
    // insert answers false in second when the position is already in the set.
    if (!positions.insert(record.id).second) Bad(which, "two heroes at position " + std::to_string(record.id));
    // The hit, crit, block and dodge rules divide by level + 10.
    if (record.level < 0) Bad(which, "hero " + std::to_string(record.id) + " has a negative level");
    if (record.level > kMaxLevel) Bad(which, "hero " + std::to_string(record.id) + " has a level above " + std::to_string(kMaxLevel));
    // No strip count means an ordinary hero, while a count of 0 is still a boss, one with no strip
    // in reserve.
    if (record.boss_hp_strip && *record.boss_hp_strip < 0) {
      Bad(which, "boss " + std::to_string(record.id) + " has a negative strip count");
    }
    if (record.boss_hp_strip && *record.boss_hp_strip > kMaxBossStrips) {
      Bad(which, "boss " + std::to_string(record.id) + " has more than " + std::to_string(kMaxBossStrips) + " strips");
    }
    const std::string hero = "hero " + std::to_string(record.id);
    CheckSkillLevel(record.normal_skill, which, hero, "normal_skill");
    // Each entry is turned into an optional that holds a value, so the check for an empty slot
    // never skips it.
    for (const SkillRef& skill : record.skills) CheckSkillLevel(skill, which, hero, "skills");
    CheckSkillLevel(record.s_skill, which, hero, "s_skill");
    CheckSkillLevel(record.f_skill, which, hero, "f_skill");
    for (const auto& [kind, value] : record.attr) {
      (void)value;
      // Hero uses the kind as an index into its attribute arrays without a further test when it
      // copies the record, so this range must match the size of those arrays.
      if (kind < ATTRTYPE::FIRST || kind > ATTRTYPE::LAST) {
        Bad(which, "hero " + std::to_string(record.id) + " has attribute kind " + std::to_string(kind));
      }
    }
  }
}

void ValidateMaster(const MasterRecord& master, const char* which) {
  // 0 stands for no linked hero and passes. Only the range is tested here, not whether a hero
  // stands at that position.
  if (master.link < 0 || master.link > 6) Bad(which, "master linked to position " + std::to_string(master.link));
  CheckSkillLevel(master.normal_skill, which, "master", "normal_skill");
  CheckSkillLevel(master.curse, which, "master", "curse");
}

void Tables::Validate() const {
  for (const auto& [id, row] : skills) {
    // Rows are found by their map key, so the id inside the row has to agree with it.
    if (row.config_id != id) Bad("skill table", "row " + std::to_string(id) + " carries id " + std::to_string(row.config_id));
    if (row.release_num < 0) Bad("skill table", "skill " + std::to_string(id) + " has a negative release count");
    if (row.release_num > kMaxReleases) {
      Bad("skill table", "skill " + std::to_string(id) + " is released more than " + std::to_string(kMaxReleases) + " times");
    }
    if (row.cool_cd < 0) Bad("skill table", "skill " + std::to_string(id) + " has a negative cooldown");
    // The parameter of a self-dispel names the buff to remove, cast to a whole number.
    if ((row.stunt_id1 == STUNTTYPE::SELFDISPEL && !FitsInt(row.param1)) ||
        (row.stunt_id2 == STUNTTYPE::SELFDISPEL && !FitsInt(row.param2))) {
      // The limits allow for the cast dropping the fraction: 2147483647.9 becomes 2147483647 and
      // passes, 2147483648.0 does not fit. The parameters of other stunts are not tested.
      Bad("skill table", "skill " + std::to_string(id) + " dispels a buff id that is no whole number");
    }
  }
  for (const auto& [id, row] : buffs) {
    if (row.config_id != id) Bad("buff table", "row " + std::to_string(id) + " carries id " + std::to_string(row.config_id));
    // A buff counts its acts down to 0: a negative time would never end and count past int.
    if (row.buff_time < 0) Bad("buff table", "buff " + std::to_string(id) + " has a negative time");
  }
}

}  // namespace gen1
