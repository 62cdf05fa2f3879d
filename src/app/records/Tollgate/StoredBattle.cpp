/*
 * Checks and loads a battle that arrives as JSON text. Both lineups are parsed into local sides
 * first; a fault found there is thrown as a BattleDataError, caught in loadStoredBattle and
 * returned as its message. The fight record is written only once every side has passed.
 */
#include "app/records/Tollgate/StoredBattle.h"

#include "app/records/Tollgate/CFightData.h"

#include "fight/BattleDataError.h"
#include "fight/json/HeroRecordJson.h"

#include <nlohmann/json.hpp>

#include <set>

namespace app {

namespace {

using nlohmann::json;

CFightData::SideRecord sideFrom(const json& object, const std::string& what) {
  if (!object.is_object()) throw fight::BattleDataError(what + " is not an object");
  CFightData::SideRecord side;
  side.heros = fight::HeroRecordsFromJson(object.contains("heros") ? object.at("heros") : json());
  if (side.heros.empty()) throw fight::BattleDataError(what + " has no fighter");
  std::set<int> positions;
  for (const fight::HeroRecord& hero : side.heros) {
    // Validation comes before the id is dereferenced. The set then catches repeats: positions 1,
    // 3, 3 throw at the third fighter.
    fight::ValidateHeroRecord(hero);
    if (!positions.insert(*hero.id).second)
      throw fight::BattleDataError(what + ": two fighters at position " + std::to_string(*hero.id));
  }
  // This list is optional: absent or null leaves it empty, but any other value that is not a list
  // is refused.
  if (object.contains("player_extra_attr") && !object.at("player_extra_attr").is_null()) {
    const json& extra = object.at("player_extra_attr");
    if (!extra.is_array()) throw fight::BattleDataError(what + ".player_extra_attr is not a list");
    for (const json& value : extra) {
      if (!value.is_number()) throw fight::BattleDataError(what + ".player_extra_attr holds a non-number");
      side.player_extra_attr.push_back(value.get<double>());
    }
  }
  return side;
}

json parsed(const std::string& text, const std::string& what) {
  // With exceptions switched off a syntax error gives a discarded value, which is then turned into
  // the one error type the loader catches.
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) throw fight::BattleDataError(what + " is not JSON");
  return document;
}

}  // namespace

std::optional<std::string> loadStoredBattle(const StoredBattle& battle, int kind, CFightData& fight) {
  CFightData::SideRecord attacker;
  std::vector<CFightData::SideRecord> defenders;
  try {
    attacker = sideFrom(parsed(battle.attacker_formation, "attacker_formation"), "attacker_formation");
    const json waves = parsed(battle.defender_formation, "defender_formation");
    if (!waves.is_array() || waves.empty()) throw fight::BattleDataError("defender_formation has no wave");
    for (std::size_t i = 0; i < waves.size(); ++i)
      defenders.push_back(sideFrom(waves[i], "defender_formation[" + std::to_string(i) + "]"));
  } catch (const fight::BattleDataError& bad) {
    return std::string(bad.what());
  }
  // Empty both when the battle has no info and when the info leaves the first mover open.
  const std::optional<int> forceFirst = battle.info ? battle.info->force_first : std::nullopt;
  fight.setPvPData(battle.seed, std::move(attacker), std::move(defenders), kind, forceFirst);
  fight.attacker_power = battle.attacker_power;
  fight.defender_power = battle.defender_power;
  if (battle.info) {
    // Odd hero ids give 1 and even ones 0, so 7 becomes 1 and 8 becomes 0.
    fight.attacker_info = {battle.info->attacker_name, battle.info->attacker_hero_configid % 2 == 1 ? 1 : 0};
    fight.defender_info = {battle.info->defender_name, battle.info->defender_hero_configid % 2 == 1 ? 1 : 0};
  }
  return std::nullopt;
}

}  // namespace app
