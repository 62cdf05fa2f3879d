#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fight/HeroRecord.h"
#include "fight/ResultDetail.h"

namespace fight {

class BattleTables;

// What the game server hands over to decide a battle: the attackers, the enemy waves in order,
// the mode, the seed and both powers. There is no first-camp override.
struct ServerBattleInput {
  std::vector<HeroRecord> our;
  std::vector<std::vector<HeroRecord>> peer;
  int mode = 1;
  double seed = 0;
  std::optional<double> attacker_power;
  std::optional<double> defender_power;
};

struct ServerBattleOutcome {
  int result = -1;  // FIGHTRESULT, or -1 when the battle data was bad
  int round = 0;
  std::optional<ResultDetail> detail;    // empty on an error
  std::vector<std::string> wave_packs;   // the JSON pack array of each wave fought, when kept
  std::string error;                     // the reason of a -1
};

using SaveLog = std::function<void(const std::string&)>;

// Runs every wave on one driver, so rounds, steps and draws go on across waves and a round cap
// counts the rounds of all waves. Each wave's packs are turned into JSON only for a log or when
// kept. Bad battle data throws BattleDataError.
ServerBattleOutcome RunServerBattle(const BattleTables& tables, const ServerBattleInput& input,
                                    const SaveLog& save_log = {}, bool keep_pack_json = false);

// The same, guarded: any error becomes the result -1, round 0 and no detail.
ServerBattleOutcome RunServerBattleGuarded(const BattleTables& tables, const ServerBattleInput& input,
                                           const SaveLog& save_log = {}, bool keep_pack_json = false);

}  // namespace fight
