/*
 * Adds up healing, damage dealt and damage taken per fighter from the packs of each engine step.
 * `addStep` walks the packs in order, remembers the latest skill release and credits the hits and
 * heals after it to that caster. The totals build up over calls, so each step must be passed once.
 */
#include "app/records/Battle/BattleStatistics.h"

#include "fight/BattleEnums.h"

#include <algorithm>

namespace app {

const BattleStatistics::Side& BattleStatistics::side(int camp) const {
  return camp == fight::CAMPTYPE::OUR ? our_ : peer_;
}

double BattleStatistics::totalBear(int camp) const {
  double sum = 0;
  for (const auto& [position, fighter] : side(camp)) sum += fighter.bear;
  return sum;
}

void BattleStatistics::addStep(const std::vector<fight::FightPack>& packs, int scene) {
  auto sideOf = [this](int camp) -> Side* {
    if (camp == fight::CAMPTYPE::OUR) return &our_;
    if (camp == fight::CAMPTYPE::PEER) return &peer_;
    return nullptr;
  };
  // Local to the call, so a caster never carries over into the next step. It points into `packs`,
  // which stays unchanged during the loop.
  const fight::FightPack* caster = nullptr;
  for (const fight::FightPack& pack : packs) {
    Side* target = sideOf(pack.camp);
    if (target == nullptr) continue;
    if (pack.cmd == fight::FIGHTCMD::RELEASESKILL) {
      caster = &pack;
      const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
      if (release && pack.camp == fight::CAMPTYPE::OUR && isSuperSkill_ && isSuperSkill_(release->skill_id)) {
        UsedSkill key{scene, pack.id, pack.camp, 0};
        auto found = std::find_if(used_.begin(), used_.end(), [&](const UsedSkill& u) {
          // Compares the key fields by hand because the type's own `==` also compares `count`,
          // which would miss an entry already counted.
          return u.scene == key.scene && u.id == key.id && u.camp == key.camp;
        });
        if (found == used_.end()) found = used_.insert(used_.end(), key);
        ++found->count;
      }
    } else if (const auto* hit = std::get_if<fight::SubHpData>(&pack.data); hit && pack.cmd == fight::FIGHTCMD::SUBHP) {
      (*target)[pack.id].bear += hit->sub_hp;
      // `caster` is set only for a known camp, so `sideOf` cannot return null here. If our fighter
      // 2 hits enemy 4 for 30, enemy 4 gains 30 `bear` and our 2 gains 30 `hurt`.
      if (caster && caster->camp != pack.camp) (*sideOf(caster->camp))[caster->id].hurt += hit->sub_hp;
    } else if (const auto* heal = std::get_if<fight::AddHpData>(&pack.data); heal && pack.cmd == fight::FIGHTCMD::ADDHP) {
      if (caster && caster->camp == pack.camp) (*target)[caster->id].cure += heal->add_hp;
    }
  }
}

}  // namespace app
