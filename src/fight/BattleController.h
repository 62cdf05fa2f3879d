#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightPackManager.h"
#include "fight/HeroRecord.h"
#include "fight/Random.h"
#include "fight/ResultDetail.h"
#include "fight/RoleManager.h"

namespace fight {

class BattleTables;

// The engine's front: both sides, the mode and the seed go in, then one step at a time until a
// step answers a result. Counts steps and rounds and applies the round caps of the mode.
// Each driver owns its packs and draw sequence, so separate battles never share state.
class BattleController {
 public:
  // The fighters and buffs of the battle live in `memory` (the server driver hands in an arena
  // it reuses); it must outlive the driver.
  explicit BattleController(const BattleTables& tables,
                            std::pmr::memory_resource* memory = std::pmr::new_delete_resource());

  void InitBattle(const std::vector<HeroRecord>& attacker_hero, const std::vector<HeroRecord>& sufferer_hero,
                  int mode, double seed, std::optional<double> attacker_power = std::nullopt,
                  std::optional<double> defender_power = std::nullopt,
                  std::optional<int> force_first = std::nullopt);
  void InitNextBattle(const std::vector<HeroRecord>& sufferer_hero, std::optional<int> mode = std::nullopt,
                      std::optional<int> force_first = std::nullopt);
  int Update();

  const std::vector<FightPack>& GetFightDatas() { return _packs.GetFightDatas(); }
  int GetRound() const { return _round; }
  int GetStep() const { return _step; }
  const ResultDetail& GetResultDetail() const { return _role_manager.GetResultDetail(); }
  double GetTotalHpPercent(int camp) const;
  std::string GetRandomSequence() const;
  // The log of this battle for a desync report: the JSON array of its packs so far, a line
  // break, then its draw sequence.
  std::string GetAllLog() { return _packs.Dump() + "\n" + GetRandomSequence(); }
  FightPackManager& GetFightPackMgr() { return _packs; }
  RoleManager& GetRoleManager() { return _role_manager; }
  bool LogSwitch(const std::string& path, const std::string& filename) { return _packs.LogSwitch(path, filename); }
  // A recorded super-skill release of a replayed battle file. Kept for the screens' calling order;
  // this engine decides releases from its own state, so it keeps nothing.
  void SetVerify(int /*scene*/, int /*pos*/, int /*camp*/, int /*step*/) {}

 private:
  int _scene = 1;
  int _round = 1;
  int _step = 1;
  int _mode = 0;
  FightPackManager _packs;
  RoleManager _role_manager;
  std::optional<Random> _random;
};

}  // namespace fight
