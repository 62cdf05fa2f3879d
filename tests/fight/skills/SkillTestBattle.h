#pragma once

// A small battle for the skill, buff and trait tests: tables written inline by each test, six
// or fewer fighters per camp, and a draw sequence the test can count.

#include <algorithm>
#include <memory>
#include <vector>

#include "fight/BattleController.h"
#include "fight/BattleEnums.h"
#include "fight/BattleTables.h"
#include "fight/Buff.h"
#include "fight/BuffManager.h"
#include "fight/BuffType.h"
#include "fight/FightPack.h"
#include "fight/HeroController.h"
#include "fight/Random.h"
#include "fight/RoleManager.h"
#include "fight/SpecialManager.h"
#include "fight/SpecialType.h"
#include "fight/TargetType.h"

namespace fight::test {

// A fighter that always hits, never crits nor blocks, heals at face value, and carries the
// normal skill 1 unless told otherwise.
inline HeroRecord Hero(int pos, double atk = 100, double hp = 1000) {
  HeroRecord r;
  r.id = pos;
  r.hero_id = 100 + pos;
  r.level = 1;
  r.career = 1;
  r.partner_id = 0;
  r.normal_skill = 1;
  r.anger_skill = 0;
  r.morlball_skill = 0;
  r.special = std::vector<int>{};
  r.attr[HEROATTRTYPE::ATK] = atk;
  r.attr[HEROATTRTYPE::HP] = hp;
  r.attr[HEROATTRTYPE::HIT] = 1000;
  r.attr[HEROATTRTYPE::HEAL] = 1000;
  return r;
}

inline SkillRow Skill(int id, int main_target, int hurt_factor = 100, int skill_type = 1) {
  SkillRow row;
  row.config_id = id;
  row.main_target = main_target;
  row.hurt_factor = hurt_factor;
  row.skill_type = skill_type;
  row.release_num = 1;
  row.is_lock = 1;
  return row;
}

inline BuffRow BuffOf(int id, int effect, int time = 2, int overlay = 1, int p1 = 0, int p2 = 0,
                      int is_remove = 0, int is_clean = 0) {
  return BuffRow{id, time, overlay, effect, p1, p2, is_remove, is_clean};
}

inline SpecialRow Trait(int id, int kind, int p1 = 0, int p2 = 0, int p3 = 0) {
  return SpecialRow{id, kind, p1, p2, p3};
}

class SkillTestBattle {
 public:
  explicit SkillTestBattle(double seed = 123456) : _random(seed) {
    // The skill every Hero() carries by default: one hit at the facing enemy.
    tables.AddSkill(Skill(1, TARGET_TYPE::ENEMY_FRONT_SINGLE));
  }

  void Start(const std::vector<HeroRecord>& ours, const std::vector<HeroRecord>& theirs,
             int mode = FIGHTMODE::MODE1) {
    _battle = std::make_unique<BattleController>(tables);
    _battle->InitBattle(ours, theirs, mode, 1);
    Roles().SetRandom(&_random);
    Mark();
  }

  RoleManager& Roles() { return _battle->GetRoleManager(); }
  BattleController& Controller() { return *_battle; }
  HeroController& Our(int pos) { return *Roles().GetRole(CAMPTYPE::OUR, pos); }
  HeroController& Peer(int pos) { return *Roles().GetRole(CAMPTYPE::PEER, pos); }

  // Packs queued since the last Mark().
  std::vector<FightPack> Packs() {
    const auto& all = _battle->GetFightDatas();
    return std::vector<FightPack>(all.begin() + static_cast<std::ptrdiff_t>(_mark), all.end());
  }
  std::vector<FightPack> PacksOf(int cmd) {
    std::vector<FightPack> out;
    for (const FightPack& p : Packs()) {
      if (p.cmd == cmd) out.push_back(p);
    }
    return out;
  }
  std::vector<int> Cmds() {
    std::vector<int> out;
    for (const FightPack& p : Packs()) out.push_back(p.cmd);
    return out;
  }
  void Mark() {
    _mark = _battle->GetFightDatas().size();
    _draws_mark = _random.Count();
  }
  // Draws made since the last Mark().
  int Draws() const { return _random.Count() - _draws_mark; }
  const Random& Rng() const { return _random; }

  MemoryTables tables;

 private:
  Random _random;
  std::unique_ptr<BattleController> _battle;
  size_t _mark = 0;
  int _draws_mark = 0;
};

// Takes `amount` of a fighter's HP as a skill's hit would, without a caster.
inline void Hurt(HeroController& role, double amount) {
  role.SubHp(amount, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
}

template <class T>
const T& DataOf(const FightPack& pack) {
  return std::get<T>(pack.data);
}

}  // namespace fight::test
