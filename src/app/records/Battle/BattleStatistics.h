#pragma once

#include "fight/FightPack.h"

#include <functional>
#include <map>
#include <vector>

namespace app {

// What each fighter did in a battle, counted from the engine's packs step by step: healing
// done (`cure`), damage dealt (`hurt`) and damage taken (`bear`). Damage and healing go to the
// caster of the step's latest skill (damage only against the other side, healing only on its
// own); what a step shows before its first skill (buffs ticking) is taken, never dealt.
// Also counts the super skills each fighter released, wave by wave.
class BattleStatistics {
 public:
  struct Fighter {
    double cure = 0;
    double hurt = 0;
    double bear = 0;
  };
  struct UsedSkill {
    int scene = 0;
    int id = 0;  // the caster's position
    int camp = 0;
    int count = 0;
    bool operator==(const UsedSkill&) const = default;
  };
  using Side = std::map<int, Fighter>;  // by position 1 to 6

  // `isSuperSkill` tells the skills that count as released super skills.
  explicit BattleStatistics(std::function<bool(int skillId)> isSuperSkill = {}) : isSuperSkill_(std::move(isSuperSkill)) {}

  // One engine step's packs on wave `scene`.
  void addStep(const std::vector<fight::FightPack>& packs, int scene);

  const Side& side(int camp) const;
  // The damage the side took, summed over its fighters.
  double totalBear(int camp) const;
  // The super skills of the player's side, in the order they were first released.
  const std::vector<UsedSkill>& releasedSuperSkills() const { return used_; }

 private:
  std::function<bool(int)> isSuperSkill_;
  Side our_;
  Side peer_;
  std::vector<UsedSkill> used_;
};

}  // namespace app
