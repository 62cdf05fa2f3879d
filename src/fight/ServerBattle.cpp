/*
 * Fights the enemy waves one after another on a single BattleController until one is not won or
 * none is left. DoRound steps the controller through a wave and, when asked, dumps its packs for
 * the log or the outcome. Result, round and detail are copied into the outcome before the
 * controller and its arena end.
 */
#include "fight/ServerBattle.h"

#include "fight/BattleArena.h"
#include "fight/BattleController.h"
#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"

namespace fight {

namespace {

int DoRound(BattleController& battle, ServerBattleOutcome& outcome, const SaveLog& save_log, bool keep_pack_json) {
  int result = FIGHTRESULT::PASS;
  while (result == FIGHTRESULT::PASS) result = battle.Update();
  if (save_log || keep_pack_json) {
    std::string packs = battle.GetFightPackMgr().Dump();
    // The log is served first because the next line moves the text away.
    if (save_log) save_log(packs);
    if (keep_pack_json) outcome.wave_packs.push_back(std::move(packs));
  }
  return result;
}

// Each thread keeps one arena for the battles it runs one after another; a battle started while
// another runs on the same thread (from a log sink) gets an arena of its own.
class ThreadArena {
 public:
  ThreadArena() : _arena(Take()) { _arena->Rewind(); }
  ~ThreadArena() {
    if (_arena == &Shared()) InUse() = false;
  }
  ThreadArena(const ThreadArena&) = delete;
  ThreadArena& operator=(const ThreadArena&) = delete;
  std::pmr::memory_resource* get() { return _arena; }

 private:
  static BattleArena& Shared() {
    thread_local BattleArena arena;
    return arena;
  }
  static bool& InUse() {
    thread_local bool in_use = false;
    return in_use;
  }
  BattleArena* Take() {
    // The shared arena still holds the outer battle, so a nested one must not rewind it. Only the
    // holder of the shared arena clears the flag on its way out.
    if (InUse()) return &_own.emplace();
    InUse() = true;
    return &Shared();
  }

  // Must stay declared before _arena: members are initialised in this order, and Take may fill
  // _own while _arena is being set.
  std::optional<BattleArena> _own;
  BattleArena* _arena;
};

}  // namespace

ServerBattleOutcome RunServerBattle(const BattleTables& tables, const ServerBattleInput& input,
                                    const SaveLog& save_log, bool keep_pack_json) {
  if (input.peer.empty()) throw BattleDataError("no enemy wave");
  ServerBattleOutcome outcome;
  // Declared before the battle so that it is destroyed after it, as the battle's objects lie in
  // its memory.
  ThreadArena arena;
  BattleController battle(tables, arena.get());
  battle.InitBattle(input.our, input.peer.front(), input.mode, input.seed, input.attacker_power,
                    input.defender_power);
  int result = DoRound(battle, outcome, save_log, keep_pack_json);
  // With three waves and the second lost, the third is not fought and the outcome carries the
  // second's result.
  for (size_t wave = 1; wave < input.peer.size() && result == FIGHTRESULT::WIN; ++wave) {
    if (input.peer[wave].empty()) throw BattleDataError("enemy wave " + std::to_string(wave + 1) + " has no fighter");
    battle.InitNextBattle(input.peer[wave]);
    result = DoRound(battle, outcome, save_log, keep_pack_json);
  }
  outcome.result = result;
  outcome.round = battle.GetRound();
  outcome.detail = battle.GetResultDetail();
  return outcome;
}

ServerBattleOutcome RunServerBattleGuarded(const BattleTables& tables, const ServerBattleInput& input,
                                           const SaveLog& save_log, bool keep_pack_json) {
  try {
    return RunServerBattle(tables, input, save_log, keep_pack_json);
  } catch (const std::exception& error) {
    if (save_log) save_log(error.what());
    ServerBattleOutcome failed;
    failed.error = error.what();
    return failed;
  }
}

}  // namespace fight
