#pragma once

#include <map>
#include <optional>
#include <vector>

namespace gen1 {

struct SkillRef {
  int skill_id = 0;
  int skill_level = 1;
};

// The input record of one fighting pet.
struct HeroRecord {
  int id = 0;  // position 1-6
  int static_id = 0;
  int level = 1;
  int career = 0;
  std::optional<int> boss_hp_strip;  // present for a boss
  struct Exeunt {
    int scene = 0;
    int debut = 0;
  };
  std::optional<Exeunt> exeunt;
  double cur_hp = 0;     // 0 or less: full HP
  double cur_anger = -1;  // below 0: the ANGER attribute
  std::map<int, double> attr;  // ATTRTYPE kind -> value
  std::optional<SkillRef> normal_skill;
  std::vector<SkillRef> skills;
  std::optional<SkillRef> s_skill;
  std::optional<SkillRef> f_skill;
};

// The input record of a master: its linked hero and its two skills.
struct MasterRecord {
  int link = 0;  // 0: no linked hero
  std::optional<SkillRef> normal_skill;
  std::optional<SkillRef> curse;
};

// Bounds of the battle data, far above any table's values, that keep the engine's arithmetic in
// range: a level or a boss's strip count past them would overflow its whole numbers, and a skill
// released more often would make one step of a battle take seconds and much memory.
inline constexpr int kMaxLevel = 1000000;
inline constexpr int kMaxBossStrips = 1000000;
inline constexpr int kMaxReleases = 100;

// Throws fight::BattleDataError for a record a battle cannot run with: a position outside 1-6, a
// level below 0 or above kMaxLevel, an attribute kind outside 1-22, a boss with negative strips or
// more than kMaxBossStrips, two records at one position, a skill level outside 0 to kMaxLevel; or
// a master linked outside 0-6 or with a skill level outside 0 to kMaxLevel.
void ValidateSide(const std::vector<HeroRecord>& side, const char* which);
void ValidateMaster(const MasterRecord& master, const char* which);

}  // namespace gen1
