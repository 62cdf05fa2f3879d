#pragma once

#include <optional>

namespace fight {

class HeroController;

// Named points of a battle at which a fighter's traits may act. Only the first ten are fired;
// the rest are known names that no step fires and no trait acts on.
enum class TriggerPoint {
  BEGIN,
  BEFORE_ACT,
  AFTER_ACT,
  ROUNDOVER,
  KILL_ENEMY,
  AFTER_DIE,
  AFTER_BLOCK,
  BEFORE_GET_BUFF,
  AFTER_GET_BUFF,
  RECOVER_ANGER,
  LOSING_HP,
  LOST_HP,
  AFTER_MISS,
  AFTER_CRIT,
  AFTER_BE_HEAL,
  ALIVE,
  AFTER_PARTNER_ATTACK,
};

// The record a buff grant (BEFORE_GET_BUFF, AFTER_GET_BUFF) or the anger given back after a
// normal cast (RECOVER_ANGER) hands to the traits; the firing code reads it back afterwards.
struct TriggerRecord {
  // buff grant
  bool can_add_buff = true;
  HeroController* caster = nullptr;
  int buff_id = 0;
  std::optional<double> buff_num;  // only for a grant with an amount
  bool ignore_copy_buff = false;
  // anger given back
  int recover_anger = 2;
};

}  // namespace fight
