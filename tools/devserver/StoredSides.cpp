/*
 * Turns fighter records into the JSON text of a stored battle, wrapping the attacker and each
 * defender wave in the same way.
 */
#include "StoredSides.h"

#include "fight/json/HeroRecordJson.h"

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using nlohmann::json;

json sideJson(const std::vector<fight::HeroRecord>& side) {
  return json{{"heros", fight::HeroRecordsToJson(side)}};
}

}  // namespace

std::string attackerText(const std::vector<fight::HeroRecord>& side) { return sideJson(side).dump(); }

std::string defenderText(const std::vector<std::vector<fight::HeroRecord>>& waves) {
  // Created as an array so that a defender without waves becomes [] rather than null.
  json list = json::array();
  for (const auto& wave : waves) list.push_back(sideJson(wave));
  return list.dump();
}

}  // namespace devserver
