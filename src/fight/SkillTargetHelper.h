#pragma once

#include "fight/RoleList.h"

namespace fight {

class BuffManager;
class HeroController;
class RoleManager;
class SkillCommand;

// Turns a target type into the fighters it names, seen from a caster. Every walk over a camp
// visits positions 1 to 6 in ascending order (the camp walk order shared with the server).
// Only living fighters are chosen, except the caster itself for FRIEND_CASTERSELF_SINGLE.
class SkillTargetHelper {
 public:
  SkillTargetHelper(RoleManager& roles, HeroController* caster);

  // Writes the main targets and the three buff slots' targets into the command.
  void PrepareTarget(SkillCommand& skill_cmd);
  RoleList GetTargetByType(int target_type);

  RoleList GetCampSnnerRole(int camp) const;
  RoleList GetCampFrontMulti(int camp) const;
  RoleList GetCampBackMulti(int camp) const;
  RoleList GetCampColumn(int camp) const;
  RoleList GetCampAll(int camp, int ignore_hero_id = 0) const;
  RoleList GetCampFrontNeighbor(int camp) const;
  RoleList GetCampFront(int camp) const;
  RoleList GetCampBack(int camp) const;
  RoleList GetCampHPHigh(int camp, int skip_id = 0) const;
  RoleList GetCampHPLow(int camp, int skip_id = 0) const;
  RoleList GetCampAngerHigh(int camp, int skip_id = 0);
  RoleList GetCampAngerLow(int camp, int skip_id = 0);
  RoleList GetCampATKHigh(int camp, int skip_id = 0) const;
  RoleList GetCampATKLow(int camp, int skip_id = 0) const;
  RoleList GetBuffRandomN(int camp, int n);
  RoleList GetDebuffRandomN(int camp, int n);
  RoleList GetCampRandom(int camp, int count);
  // A random pick of n. `keyed_by_position`: the candidates are looked up by the position
  // number of the surviving index (true for a camp or a filtered camp); a plain list (the
  // most-anger leaders) is looked up at the list position equal to that number.
  RoleList RandomN(int camp, int n, const RoleList& from_roles, bool keyed_by_position = true);
  RoleList GetSelf() const;

 private:
  void SetCaster(HeroController* caster);
  HeroController* Living(int camp, int pos) const;
  HeroController* FirstLiving(int camp, const int (&order)[6]) const;
  // The living of one row (positions start..start+2), or of the other row when there are none.
  RoleList RowWithFallback(int camp, int first_row_start, int other_row_start) const;
  RoleList RandomAmong(int camp, int n, bool (BuffManager::*holds)() const);
  template <class Better>
  RoleList Extreme(int camp, int skip_id, Better better) const;

  RoleManager& _roles;
  HeroController* _caster = nullptr;
  int _caster_pos = 0;
  int _own_camp;
  int _opp_camp;
};

}  // namespace fight
