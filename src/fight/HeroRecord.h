#pragma once

#include <array>
#include <optional>
#include <vector>

#include "fight/BattleEnums.h"

namespace fight {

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
  double cur_hp = 0;
  double cur_anger = 0;
  std::array<double, HEROATTRTYPE::COUNT + 1> attr{};
};

using herodata = HeroRecord;

// Checks what the engine needs to build a fighter: a position 1 to 6, a static pet id and the
// three skill slots. Throws BattleDataError naming the first fault.
void ValidateHeroRecord(const HeroRecord& record);

}  // namespace fight
