#include "fight/ServerBattle.h"

#include "fight/BattleController.h"
#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"

namespace fight {

namespace {

int DoRound(BattleController& battle, ServerBattleOutcome& outcome, const SaveLog& save_log) {
  int result = FIGHTRESULT::PASS;
  while (result == FIGHTRESULT::PASS) result = battle.Update();
  outcome.wave_packs.push_back(battle.GetFightPackMgr().Dump());
  if (save_log) save_log(outcome.wave_packs.back());
  return result;
}

}  // namespace

ServerBattleOutcome RunServerBattle(const BattleTables& tables, const ServerBattleInput& input,
                                    const SaveLog& save_log) {
  if (input.peer.empty()) throw BattleDataError("no enemy wave");
  ServerBattleOutcome outcome;
  BattleController battle(tables);
  battle.InitBattle(input.our, input.peer.front(), input.mode, input.seed, input.attacker_power,
                    input.defender_power);
  int result = DoRound(battle, outcome, save_log);
  for (size_t wave = 1; wave < input.peer.size() && result == FIGHTRESULT::WIN; ++wave) {
    if (input.peer[wave].empty()) throw BattleDataError("enemy wave " + std::to_string(wave + 1) + " has no fighter");
    battle.InitNextBattle(input.peer[wave]);
    result = DoRound(battle, outcome, save_log);
  }
  outcome.result = result;
  outcome.round = battle.GetRound();
  outcome.detail = battle.GetResultDetail();
  return outcome;
}

ServerBattleOutcome RunServerBattleGuarded(const BattleTables& tables, const ServerBattleInput& input,
                                           const SaveLog& save_log) {
  try {
    return RunServerBattle(tables, input, save_log);
  } catch (const std::exception& error) {
    if (save_log) save_log(error.what());
    ServerBattleOutcome failed;
    failed.error = error.what();
    return failed;
  }
}

}  // namespace fight
