/*
 * Drives a battle: InitBattle() seeds the draws and sets up both sides, then each Update() plays
 * one step through the role manager. Packs are cleared for each new scene, while the draw
 * sequence, rounds and steps run on.
 */
#include "fight/BattleController.h"

#include "fight/BattleEnums.h"
#include "fight/FightLog.h"

namespace fight {

// The role manager is given _packs, so _packs must stay declared before it.
BattleController::BattleController(const BattleTables& tables, std::pmr::memory_resource* memory)
    : _role_manager(*this, tables, _packs, memory) {}

void BattleController::InitBattle(const std::vector<HeroRecord>& attacker_hero,
                                  const std::vector<HeroRecord>& sufferer_hero, int mode, double seed,
                                  std::optional<double> attacker_power, std::optional<double> defender_power,
                                  std::optional<int> force_first) {
  _random = Random(seed);  // a bad seed throws before the old sequence is gone
  // The role manager gets a pointer into this object's own _random, and must have it before
  // InitRole() runs.
  _role_manager.SetRandom(&*_random);
  _packs.ClearAllData();
  _mode = mode;
  _role_manager.InitRole(attacker_hero, sufferer_hero, mode, attacker_power, defender_power, force_first);
}

void BattleController::InitNextBattle(const std::vector<HeroRecord>& sufferer_hero, std::optional<int> mode,
                                      std::optional<int> force_first) {
  _scene += 1;
  _packs.ClearAllData();
  _role_manager.InitRoleNext(sufferer_hero, mode, force_first);
}

int BattleController::Update() {
  _packs.NewQueue();
  FIGHT_DEBUG("ROUND %d, STEP %d", _round, _step);
  int result = _role_manager.Update(_scene, _step);
  _step += 1;
  // Callers do not see ROUND_OVER: it advances the round and becomes PASS.
  if (result == FIGHTRESULT::ROUND_OVER) {
    _round += 1;
    result = FIGHTRESULT::PASS;
  }
  // The round was just advanced, so a cap of 5 answers at the end of round 5, when _round turns 6.
  if (_round > 5 && (_mode == FIGHTMODE::MODE2 || _mode == FIGHTMODE::MODE4)) return FIGHTRESULT::WIN;
  if (_round > 3 && _mode == FIGHTMODE::MODE5) return FIGHTRESULT::WIN;
  if (_round > 20 && (_mode == FIGHTMODE::MODE3 || _mode == FIGHTMODE::MODE6)) return FIGHTRESULT::WIN;
  if (_round > 20) return FIGHTRESULT::TIMEOUT;
  return result;
}

double BattleController::GetTotalHpPercent(int camp) const {
  if (camp == CAMPTYPE::OUR) return GetResultDetail().our.hp_percent;
  if (IsSharedPoolMode(_mode)) return _role_manager.GetSharedHPPercent();
  return GetResultDetail().peer.hp_percent;
}

// Before the first InitBattle() there is no sequence, and an empty JSON array stands in.
std::string BattleController::GetRandomSequence() const { return _random ? _random->GetSequence() : "[]"; }

}  // namespace fight
