/*
 * Runs a battle from JSON inputs and gives back a result struct or its JSON text.
 * RunBattleDocument splits a battle document into its parts for run_battle, which logs them,
 * converts them in ReadInput, lets RunServerBattle fight and takes over the outcome. A
 * std::exception from the conversion or the battle ends as result -1 with its message in `error`,
 * so callers look at the result to see a failure.
 */
#include "fight/json/RunBattleJson.h"

#include "fight/BattleDataError.h"
#include "fight/Random.h"
#include "fight/ResultDetailJson.h"
#include "fight/json/HeroRecordJson.h"
#include "fight/json/JsonFields.h"

namespace fight {

namespace {

using json = nlohmann::json;

// A side without "heros" is an empty camp, while a side that is not an object throws.
std::vector<HeroRecord> WaveHeros(const json& side, const std::string& what) {
  if (!side.is_object()) throw BattleDataError(what + " is not a record with heros");
  return side.contains("heros") ? HeroRecordsFromJson(side.at("heros")) : std::vector<HeroRecord>{};
}

double Seed(const json& seed) {
  if (seed.is_string()) return Random::SeedFromText(seed.get<std::string>());
  return json_fields::Number(seed, "seed");
}

std::optional<double> Power(const json& power, const char* what) {
  // Null and false mean no power was given; 0 is a real value and is kept.
  if (power.is_null() || (power.is_boolean() && !power.get<bool>())) return std::nullopt;
  return json_fields::Number(power, what);
}

void Log(const SaveLog& save_log, const std::string& line) {
  if (save_log) save_log(line);
}

ServerBattleInput ReadInput(const json& our, const json& peer, const json& mode, const json& seed,
                            const json& attacker_power, const json& defender_power) {
  ServerBattleInput input;
  input.our = WaveHeros(our, "our");
  if (!peer.is_array()) throw BattleDataError("peer is not a list of waves");
  // Waves are numbered from 1 in messages, so peer[0] is "wave 1".
  for (size_t i = 0; i < peer.size(); ++i) input.peer.push_back(WaveHeros(peer[i], "wave " + std::to_string(i + 1)));
  input.mode = json_fields::WholeNumber(mode, "mode");
  input.seed = Seed(seed);
  input.attacker_power = Power(attacker_power, "attacker_power");
  input.defender_power = Power(defender_power, "defender_power");
  return input;
}

}  // namespace

RunBattleResult run_battle(const BattleTables& tables, const json& our, const json& peer, const json& mode,
                           const json& seed, const json& attacker_power, const json& defender_power,
                           const SaveLog& save_log) {
  RunBattleResult out;
  try {
    // The inputs are dumped and logged before they are checked, so a refused battle still has its
    // data in the log and in our_json and peers_json.
    out.our_json = our.dump();
    out.peers_json = peer.dump();
    Log(save_log, "our data:");
    Log(save_log, out.our_json);
    Log(save_log, "peer data:");
    Log(save_log, out.peers_json);
    Log(save_log, "mode:");
    Log(save_log, mode.dump());
    Log(save_log, "seed:");
    Log(save_log, seed.dump());
    const ServerBattleInput input = ReadInput(our, peer, mode, seed, attacker_power, defender_power);
    ServerBattleOutcome outcome = RunServerBattle(tables, input, save_log, true);
    out.result = outcome.result;
    out.round = outcome.round;
    out.detail = std::move(outcome.detail);
    out.wave_packs = std::move(outcome.wave_packs);
  } catch (const std::exception& error) {
    // Puts these fields back to the failed state; our_json and peers_json keep what was already
    // dumped.
    out.result = -1;
    out.round = 0;
    out.detail.reset();
    out.wave_packs.clear();
    out.error = error.what();
    Log(save_log, error.what());
  }
  Log(save_log, "detail");
  Log(save_log, out.detail ? ResultDetailToJson(*out.detail) : "{}");
  return out;
}

RunBattleResult RunBattleDocument(const BattleTables& tables, const json& document, const SaveLog& save_log) {
  if (!document.is_object()) {
    RunBattleResult out;
    out.error = "battle file is not an object";
    return out;
  }
  // A missing key turns into null. The powers take that as not given, while for `our`, `peer`,
  // `mode` and `seed` ReadInput throws and the battle ends with -1.
  auto field = [&document](const char* key) { return document.contains(key) ? document.at(key) : json(); };
  return run_battle(tables, field("our"), field("peer"), field("mode"), field("seed"), field("attacker_power"),
                    field("defender_power"), save_log);
}

std::string RunBattleResultToJson(const RunBattleResult& result) {
  std::string out = "{\"result\":" + std::to_string(result.result) + ",\"round\":" + std::to_string(result.round);
  out += ",\"detail\":";
  out += result.detail ? ResultDetailToJson(*result.detail) : "{}";
  out += ",\"packs\":[";
  for (size_t i = 0; i < result.wave_packs.size(); ++i) {
    if (i) out += ',';
    // The packs are already JSON text, so they go in unquoted; the error is plain text and needs
    // dump for its quotes and escapes.
    out += result.wave_packs[i];
  }
  out += "]";
  if (!result.error.empty()) out += ",\"error\":" + json(result.error).dump();
  out += "}";
  return out;
}

}  // namespace fight
