#include "StoredSides.h"

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using nlohmann::json;

template <class T>
void put(json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

json recordJson(const fight::HeroRecord& record) {
  json object = json::object();
  put(object, "id", record.id);
  put(object, "hero_id", record.hero_id);
  put(object, "level", record.level);
  put(object, "career", record.career);
  put(object, "partner_id", record.partner_id);
  put(object, "normal_skill", record.normal_skill);
  put(object, "anger_skill", record.anger_skill);
  put(object, "morlball_skill", record.morlball_skill);
  put(object, "special", record.special);
  put(object, "begining_buffs", record.begining_buffs);
  object["cur_hp"] = record.cur_hp;
  object["cur_anger"] = record.cur_anger;
  json attr = json::array();
  for (int id = 1; id <= fight::HEROATTRTYPE::COUNT; ++id) attr.push_back(record.attr[id]);
  object["attr"] = std::move(attr);
  return object;
}

json sideJson(const std::vector<fight::HeroRecord>& side) {
  json heros = json::array();
  for (const auto& record : side) heros.push_back(recordJson(record));
  return json{{"heros", std::move(heros)}};
}

}  // namespace

std::string attackerText(const std::vector<fight::HeroRecord>& side) { return sideJson(side).dump(); }

std::string defenderText(const std::vector<std::vector<fight::HeroRecord>>& waves) {
  json list = json::array();
  for (const auto& wave : waves) list.push_back(sideJson(wave));
  return list.dump();
}

}  // namespace devserver
