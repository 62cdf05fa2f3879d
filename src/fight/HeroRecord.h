#pragma once

#include <array>
#include <optional>
#include <vector>

#include "fight/BattleEnums.h"

namespace fight {

// A skill a fighter carries beside its three skill slots, with its level (the engine gives the
// level no meaning of its own).
struct SkillRef {
  int skill_id = 0;
  int skill_level = 1;
  bool operator==(const SkillRef&) const = default;
};

// When a fighter brought in or taken out by a stage's story acts: wave `scene`, round `debut`.
// The engine carries the mark and gives it no meaning.
struct StoryMark {
  int scene = 1;
  int debut = 1;
  bool operator==(const StoryMark&) const = default;
};

// One fighter as the engine takes it (the `herodata` record of stored battles and of the
// server driver). Identity fields a producer left out stay empty: the fighter model then uses
// its default and warns. `attr` holds the 34 values by HEROATTRTYPE; attr[0] is unused.
struct HeroRecord {
  std::optional<int> id;
  std::optional<int> hero_id;
  std::optional<double> level;
  std::optional<int> career;
  std::optional<int> partner_id;
  std::optional<int> normal_skill;
  std::optional<int> anger_skill;
  std::optional<int> morlball_skill;
  std::optional<std::vector<int>> special;
  std::optional<std::vector<int>> begining_buffs;
  // Skills carried beside the three slots, in ascending skill id; absent on ordinary fighters.
  // A carried skill is never cast: when the fighter is made, each buff slot of its row aimed at
  // the caster itself puts that buff on the fighter (its chance is not drawn), after the
  // beginning buffs.
  std::optional<std::vector<SkillRef>> extra_skills;
  // A story fighter's entry (`sky`) and leave (`exeunt`) marks; absent on every other fighter.
  std::optional<StoryMark> sky;
  std::optional<StoryMark> exeunt;
  double cur_hp = 0;
  double cur_anger = 0;
  std::array<double, HEROATTRTYPE::COUNT + 1> attr{};
};

using herodata = HeroRecord;

// Checks what the engine needs to build a fighter: a position 1 to 6, a static pet id, the
// three skill slots and carried skills with ids and levels of at least 1. Throws BattleDataError naming the first fault.
void ValidateHeroRecord(const HeroRecord& record);

}  // namespace fight
