/*
 * Resolves a skill's target types into lists of fighters and stores them in the SkillCommand.
 * PrepareTarget first takes over the command's caster, because both camps and the column searches
 * depend on it, then GetTargetByType sends each type to one picker. The pickers read a camp as
 * positions 1 to 3 in front and 4 to 6 behind, and look fighters up through Living. Random picks
 * end in RandomN, which draws from the RoleManager, so the number and order of draws are part of
 * the result.
 */
#include "fight/SkillTargetHelper.h"

#include "fight/BattleEnums.h"
#include "fight/BuffManager.h"
#include "fight/HeroController.h"
#include "fight/RoleManager.h"
#include "fight/SkillCommand.h"
#include "fight/TargetType.h"

namespace fight {

namespace {

// Position 5 gives 5 - 3 = 2 and so index 1. Position 0, used when there is no caster, falls back
// to index 0, which keeps the table lookups in range.
int ColumnIndex(int pos) {
  const int column = pos > 3 ? pos - 3 : pos;
  return column >= 1 && column <= 3 ? column - 1 : 0;
}

// Front single search order by the caster's column, back single by its back position.
constexpr int kFrontOrder[3][6] = {{1, 2, 3, 4, 5, 6}, {2, 1, 3, 5, 6, 4}, {3, 2, 1, 6, 5, 4}};
// Each row names all six positions, so a search comes back empty only when the whole side is dead.
// A caster at 5 uses the middle row: it tries 5, 6, 4, and then 2, 3, 1 in front.
constexpr int kBackOrder[3][6] = {{4, 5, 6, 1, 2, 3}, {5, 6, 4, 2, 3, 1}, {6, 5, 4, 3, 2, 1}};

// Compares fighters by share, not by points: 400 of 2000 (0.2) is lower than 300 of 1000 (0.3).
// The casts keep the division from being cut to a whole number.
double HpShare(HeroController& role) { return double(role.GetCurrentHp()) / double(role.GetMaxHp()); }

}  // namespace

SkillTargetHelper::SkillTargetHelper(RoleManager& roles, HeroController* caster) : _roles(roles) {
  SetCaster(caster);
}

// Sets the caster, its position and both camps together, since the pickers combine them. A null
// caster counts as position 0 of camp OUR, which lets a helper be built before its caster is
// known.
void SkillTargetHelper::SetCaster(HeroController* caster) {
  _caster = caster;
  _caster_pos = caster ? caster->GetId() : 0;
  _own_camp = caster ? caster->GetCamp() : CAMPTYPE::OUR;
  _opp_camp = _own_camp == CAMPTYPE::OUR ? CAMPTYPE::PEER : CAMPTYPE::OUR;
}

HeroController* SkillTargetHelper::Living(int camp, int pos) const {
  // Callers may pass a computed position such as 0 or 7 without checking it; it simply names
  // nobody.
  if (pos < 1 || pos > 6) return nullptr;
  HeroController* role = _roles.GetRole(camp, pos);
  return role && !role->IsDead() ? role : nullptr;
}

HeroController* SkillTargetHelper::FirstLiving(int camp, const int (&order)[6]) const {
  for (int pos : order) {
    if (HeroController* role = Living(camp, pos)) return role;
  }
  return nullptr;
}

void SkillTargetHelper::PrepareTarget(SkillCommand& skill_cmd) {
  SetCaster(skill_cmd.GetCaster());
  const int main_type = skill_cmd.GetMainTargetType();
  RoleList main = GetTargetByType(main_type);
  // An empty result leaves the earlier targets in place. When an unlocked skill chooses again
  // before release 2 and finds none, the list from release 1 stays.
  if (!main.empty()) skill_cmd.SetMainTargets(main);
  for (int slot = 0; slot < 3; ++slot) {
    const int type = skill_cmd.GetBuffType(slot);
    // A slot without a target type is not touched, so its optional stays unset unless something
    // else filled it.
    if (type <= 0) continue;
    // The main list is reused instead of being chosen again. With a random type, a second choice
    // would use up more draws and could put the buff on someone other than the fighter hit.
    if (type == main_type) {
      skill_cmd.SetBuffTargets(slot, main);
    } else {
      RoleList list = GetTargetByType(type);
      if (!list.empty()) skill_cmd.SetBuffTargets(slot, list);
    }
  }
}

RoleList SkillTargetHelper::GetTargetByType(int target_type) {
  namespace T = TARGET_TYPE;
  const int opp = _opp_camp;
  const int own = _own_camp;
  // A taunting enemy is the only target of every enemy single type.
  if (target_type >= T::ENEMY_BACK_SINGLE && target_type <= T::ENEMY_RANDOM_SINGLE) {
    // This redirect tests a numeric range, so it depends on how the TARGET_TYPE values are
    // ordered: a new enemy single type must lie between these two bounds to respect taunts. The
    // multi types outside the range ignore them.
    RoleList taunt = GetCampSnnerRole(opp);
    if (!taunt.empty()) return taunt;
  }
  switch (target_type) {
    case T::ENEMY_FRONTROW_MULTI:
      return GetCampFrontMulti(opp);
    case T::ENEMY_BACKROW_MULTI:
      return GetCampBackMulti(opp);
    case T::ENEMY_COLUMN_MULTI:
      return GetCampColumn(opp);
    case T::ENEMY_ALL_MULTI:
      return GetCampAll(opp);
    case T::ENEMYR_ANDOMTHREE_MULTI:
      return GetCampRandom(opp, 3);
    case T::ENEMY_FRONTNEIGHBOR_MULTI:
      return GetCampFrontNeighbor(opp);
    case T::ENEMY_BACK_SINGLE:
      return GetCampBack(opp);
    case T::ENEMY_FRONT_SINGLE:
      return GetCampFront(opp);
    case T::ENEMY_RANDOM_BUFF_SINGLE:
      return GetBuffRandomN(opp, 1);
    case T::ENEMY_RANDOM_BUFF_TWO:
      return GetBuffRandomN(opp, 2);
    case T::ENEMY_HPPERCENTLOWEST_SINGLE:
      return GetCampHPLow(opp);
    case T::ENEMY_HPPERCENTHIGHTEST_SINGLE:
      return GetCampHPHigh(opp);
    case T::ENEMY_ANGERMOST_SINGLE:
      return GetCampAngerHigh(opp);
    case T::ENEMY_ANGERLESS_SINGLE:
      return GetCampAngerLow(opp);
    case T::ENEMY_ATK_HIGHEST_SINGLE:
      return GetCampATKHigh(opp);
    case T::ENEMY_RANDOM_SINGLE:
      return GetCampRandom(opp, 1);
    case T::FRIEND_HPPERCENTLOWEST_SINGLE:
      return GetCampHPLow(own);
    case T::FRIEND_HPPERCENTHIGHTEST_SINGLE:
      return GetCampHPHigh(own);
    case T::FRIEND_CASTERSELF_SINGLE:
      return GetSelf();
    case T::FRIEND_ANGERMOST_SINGLE:
      return GetCampAngerHigh(own);
    case T::FRIEND_ANGERLESS_SINGLE:
      return GetCampAngerLow(own);
    case T::FRIEND_RANDOMONE_SINGLE:
      return GetCampRandom(own, 1);
    case T::FRIEND_RANDOMTWO_SINGLE:
      return GetCampRandom(own, 2);
    case T::FRIEND_RANDOMTHREE_SINGLE:
      return GetCampRandom(own, 3);
    case T::FRIEND_FRONTROW_MULTI:
      return GetCampFrontMulti(own);
    case T::FRIEND_BACKROW_MULTI:
      return GetCampBackMulti(own);
    case T::FRIEND_ALL_MULTI:
      return GetCampAll(own);
    case T::FRIEND_RANDOM_DEBUFF_SINGLE:
      return GetDebuffRandomN(own, 1);
    case T::FRIEND_RANDOM_DEBUFF_TWO:
      return GetDebuffRandomN(own, 2);
    case T::FRIEND_ATK_HIGHEST_SINGLE:
      return GetCampATKHigh(own);
    case T::FRIEND_EXCEPT_SELF_MULTI:
      // Fighter ids are positions within the camp, so the caster's own position is what leaves it
      // out.
      return GetCampAll(own, _caster_pos);
    default:
      // An unknown type names nobody, which PrepareTarget treats like any other empty choice.
      return {};
  }
}

RoleList SkillTargetHelper::GetCampSnnerRole(int camp) const {
  for (int pos = 1; pos <= 6; ++pos) {
    // With taunting fighters at 2 and 5, the one at 2 is taken, as the walk stops at the first.
    HeroController* role = Living(camp, pos);
    if (role && role->GetBuffMgr().HasSneerBuff()) return {role};
  }
  return {};
}

RoleList SkillTargetHelper::RowWithFallback(int camp, int first_row_start, int other_row_start) const {
  RoleList list;
  for (int start : {first_row_start, other_row_start}) {
    for (int pos = start; pos < start + 3; ++pos) {
      if (HeroController* role = Living(camp, pos)) list.push_back(role);
    }
    // The two rows are never mixed. With 1 to 3 dead and 4 and 6 alive, a front row request gives
    // 4 and 6; one survivor in front is enough to keep the back row out.
    if (!list.empty()) break;
  }
  return list;
}

RoleList SkillTargetHelper::GetCampFrontMulti(int camp) const { return RowWithFallback(camp, 1, 4); }

RoleList SkillTargetHelper::GetCampBackMulti(int camp) const { return RowWithFallback(camp, 4, 1); }

// A caster at 6 is in the third column and tries 3, 2, 1, then 6, 5, 4, so the back row is reached
// only once the front is gone.
RoleList SkillTargetHelper::GetCampFront(int camp) const {
  HeroController* role = FirstLiving(camp, kFrontOrder[ColumnIndex(_caster_pos)]);
  return role ? RoleList{role} : RoleList{};
}

RoleList SkillTargetHelper::GetCampBack(int camp) const {
  HeroController* role = FirstLiving(camp, kBackOrder[ColumnIndex(_caster_pos)]);
  return role ? RoleList{role} : RoleList{};
}

// The column is that of the fighter GetCampFront finds, which need not be the caster's. If it
// finds 2, then 5 is added when alive; if it already had to go to the back row, that fighter
// stands alone.
RoleList SkillTargetHelper::GetCampColumn(int camp) const {
  RoleList list = GetCampFront(camp);
  if (list.empty()) return list;
  const int t = list.front()->GetId();
  if (t <= 3) {
    if (HeroController* behind = Living(camp, t + 3)) list.push_back(behind);
  }
  return list;
}

RoleList SkillTargetHelper::GetCampFrontNeighbor(int camp) const {
  RoleList list = GetCampFront(camp);
  if (list.empty()) return list;
  // Neighbours go by position number alone, so they cross the rows at their ends.
  const int t = list.front()->GetId();
  // For t = 3 this tries 2, 4 and 6. For t = 1 it tries 0, 2 and 4, and for t = 5 it tries 4, 6
  // and 0; Living turns the 0 away. The front target stays first in the list, followed by the
  // neighbours in this order.
  for (int pos : {t - 1, t + 1, t <= 3 ? t + 3 : 0}) {
    if (HeroController* role = Living(camp, pos)) list.push_back(role);
  }
  return list;
}

RoleList SkillTargetHelper::GetCampAll(int camp, int ignore_hero_id) const {
  RoleList list;
  for (int pos = 1; pos <= 6; ++pos) {
    // The default of 0 matches no position, so nobody is left out.
    if (pos == ignore_hero_id) continue;
    if (HeroController* role = Living(camp, pos)) list.push_back(role);
  }
  return list;
}

// Gives the one living fighter that beats the others, or an empty list. The comparison must be
// strict: on a tie the earlier fighter stays, so equal values at 2 and 4 choose 2, and no random
// draw is spent on it.
template <class Better>
RoleList SkillTargetHelper::Extreme(int camp, int skip_id, Better better) const {
  HeroController* best = nullptr;
  for (int pos = 1; pos <= 6; ++pos) {
    if (skip_id > 0 && pos == skip_id) continue;
    HeroController* role = Living(camp, pos);
    if (!role) continue;
    if (!best || better(*role, *best)) best = role;
  }
  return best ? RoleList{best} : RoleList{};
}

RoleList SkillTargetHelper::GetCampHPHigh(int camp, int skip_id) const {
  return Extreme(camp, skip_id, [](auto& a, auto& b) { return HpShare(a) > HpShare(b); });
}

RoleList SkillTargetHelper::GetCampHPLow(int camp, int skip_id) const {
  return Extreme(camp, skip_id, [](auto& a, auto& b) { return HpShare(a) < HpShare(b); });
}

RoleList SkillTargetHelper::GetCampATKHigh(int camp, int skip_id) const {
  return Extreme(camp, skip_id, [](auto& a, auto& b) { return a.GetATK() > b.GetATK(); });
}

RoleList SkillTargetHelper::GetCampATKLow(int camp, int skip_id) const {
  return Extreme(camp, skip_id, [](auto& a, auto& b) { return a.GetATK() < b.GetATK(); });
}

RoleList SkillTargetHelper::GetCampAngerHigh(int camp, int skip_id) {
  RoleList leaders;
  double most = 0;
  for (int pos = 1; pos <= 6; ++pos) {
    if (skip_id > 0 && pos == skip_id) continue;
    HeroController* role = Living(camp, pos);
    if (!role) continue;
    // Anger can carry a fraction (a percentage anger gain): compared as it is, never cut.
    const double anger = role->GetAnger();
    // Testing for an empty list first lets a side whose fighters all have 0 anger still produce
    // leaders, although nobody exceeds the starting value of 0.
    if (leaders.empty() || anger > most) {
      leaders.clear();
      leaders.push_back(role);
      most = anger;
    } else if (anger == most) {
      leaders.push_back(role);
    }
  }
  if (leaders.empty()) return {};
  // The leader list is a plain list looked up by position number (kept as the server does).
  return RandomN(camp, 1, leaders, false);
}

RoleList SkillTargetHelper::GetCampAngerLow(int camp, int /*skip_id*/) {
  // The walk keeps no candidate, so this is a pick of one over the whole side.
  return RandomN(camp, 1, {});
}

// Filters the living by one BuffManager question, passed as a member pointer, then picks n of
// those that pass. With fewer than n, all of them are returned.
RoleList SkillTargetHelper::RandomAmong(int camp, int n, bool (BuffManager::*holds)() const) {
  RoleList candidates;
  for (int pos = 1; pos <= 6; ++pos) {
    HeroController* role = Living(camp, pos);
    if (role && (role->GetBuffMgr().*holds)()) candidates.push_back(role);
  }
  if (candidates.empty()) return {};  // nothing is drawn
  return RandomN(camp, n, candidates);
}

RoleList SkillTargetHelper::GetBuffRandomN(int camp, int n) {
  return RandomAmong(camp, n, &BuffManager::HasBuff);
}

RoleList SkillTargetHelper::GetDebuffRandomN(int camp, int n) {
  return RandomAmong(camp, n, &BuffManager::HasDebuff);
}

RoleList SkillTargetHelper::GetCampRandom(int camp, int count) { return RandomN(camp, count, {}); }

// Picks by elimination: k - n candidates are dropped and the rest kept in list order, not in draw
// order. With k = 5 and n = 2, the draws 4, 4, 1, 2 drop 4, 1 and 2 and leave entries 3 and 5, at
// a cost of four draws. When n is k or more, everyone is kept and nothing is drawn.
RoleList SkillTargetHelper::RandomN(int camp, int n, const RoleList& from_roles, bool keyed_by_position) {
  RoleList active;
  if (from_roles.empty()) {
    // An empty list stands for the whole living side. Callers that filter must therefore return
    // early when nobody passes, as RandomAmong does, or the pick would widen to everyone.
    keyed_by_position = true;
    active = GetCampAll(camp);
  } else {
    for (HeroController* role : from_roles) {
      if (role && !role->IsDead()) active.push_back(role);
    }
  }
  const int k = static_cast<int>(active.size());
  // Draws count from 1, so slot 0 is unused and slots 1 to 6 cover one full camp. A candidate list
  // longer than six would run past the array.
  bool dropped[7] = {};
  // Drawing an index already dropped uses the draw up and drops nothing.
  for (int left = k - n; left > 0;) {
    const int index = _roles.random(k);
    if (index < 1) break;  // no draw sequence set up: never loop forever
    if (index >= 1 && index <= k && !dropped[index]) {
      dropped[index] = true;
      --left;
    }
  }
  RoleList result;
  for (int i = 1; i <= k; ++i) {
    if (dropped[i]) continue;
    const int pos = active[i - 1]->GetId();
    if (keyed_by_position) {
      result.push_back(active[i - 1]);
    } else if (pos >= 1 && pos <= static_cast<int>(from_roles.size())) {
      result.push_back(from_roles[pos - 1]);
    }
  }
  return result;
}

RoleList SkillTargetHelper::GetSelf() const { return _caster ? RoleList{_caster} : RoleList{}; }

}  // namespace fight
