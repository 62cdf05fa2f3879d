#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight/ResultDetail.h"
#include "fight/ServerBattle.h"

namespace fight {

class BattleTables;

// What run_battle hands back to the game server, in this order.
struct RunBattleResult {
  int result = -1;
  int round = 0;
  std::optional<ResultDetail> detail;  // empty record on an error
  std::string our_json;
  std::string peers_json;
  std::vector<std::string> wave_packs;  // the pack array of each wave fought, as logged
  std::string error;
};

// The server-side entry: `our` is {heros, player_extra_attr}, `peer` the list of waves of the
// same form, `seed` a number or numeric text, the powers numbers or null. Every fault in the
// inputs or inside the battle gives -1, 0 and an empty detail; nothing escapes.
RunBattleResult run_battle(const BattleTables& tables, const nlohmann::json& our, const nlohmann::json& peer,
                           const nlohmann::json& mode, const nlohmann::json& seed,
                           const nlohmann::json& attacker_power, const nlohmann::json& defender_power,
                           const SaveLog& save_log = {});

// A battle file: {"our", "peer", "mode", "seed", "attacker_power"?, "defender_power"?}; other
// keys (such as a golden file's "expected") are ignored.
RunBattleResult RunBattleDocument(const BattleTables& tables, const nlohmann::json& document,
                                  const SaveLog& save_log = {});

// {"result", "round", "detail", "packs": [[wave 1 packs], [wave 2 packs], ...]} as one line.
std::string RunBattleResultToJson(const RunBattleResult& result);

}  // namespace fight
