/*
 * Converts fighter records between JSON and HeroRecord in both directions. Reading goes field by
 * field through the json_fields helpers, with ListOf and Mark for the nested values, and ends with
 * ValidateHeroRecord. Optional fields keep the difference between not given and given but empty,
 * which the writer preserves by leaving out the former and writing the latter as an empty list. A
 * change to a field's form therefore has to be made on both sides.
 */
#include "fight/json/HeroRecordJson.h"

#include <string>

#include "fight/BattleDataError.h"
#include "fight/json/JsonFields.h"

namespace fight {

namespace {

using json = nlohmann::json;
using json_fields::Given;
using json_fields::Number;
using json_fields::OptionalNumber;
using json_fields::OptionalWhole;
using json_fields::WholeNumber;

// The list under `key`, each entry read by `read`; absent when the key is not given.
template <class Read>
auto ListOf(const json& object, const char* key, const std::string& what, Read read)
    -> std::optional<std::vector<decltype(read(object, std::string()))>> {
  // Not given comes back as nullopt, while [] and {} come back as an empty vector; the two stay
  // distinct in the record.
  if (!Given(object, key)) return std::nullopt;
  const json& list = object.at(key);
  const std::string where = what + "." + key;
  // The decltype calls nothing; it takes the entry type from what `read` returns, so IdList gets
  // ints and SkillRefList gets SkillRefs.
  std::vector<decltype(read(object, std::string()))> entries;
  // An empty list may arrive as an empty object from encoders that cannot tell the two apart.
  if (list.is_object() && list.empty()) return entries;
  if (!list.is_array()) throw BattleDataError(where + " is not a list");
  for (const json& entry : list) entries.push_back(read(entry, where));
  return entries;
}

std::optional<std::vector<int>> IdList(const json& object, const char* key, const std::string& what) {
  return ListOf(object, key, what, [](const json& id, const std::string& where) { return WholeNumber(id, where); });
}

// Carried skills as a list of {skill_id, skill_level}; a missing level is 1.
std::optional<std::vector<SkillRef>> SkillRefList(const json& object, const char* key, const std::string& what) {
  return ListOf(object, key, what, [](const json& entry, const std::string& where) {
    if (!entry.is_object() || !entry.contains("skill_id")) throw BattleDataError(where + " holds an entry without skill_id");
    SkillRef skill;
    skill.skill_id = WholeNumber(entry.at("skill_id"), where + ".skill_id");
    // contains is true for null too, so a null level throws instead of taking the default.
    if (entry.contains("skill_level")) skill.skill_level = WholeNumber(entry.at("skill_level"), where + ".skill_level");
    return skill;
  });
}

// A story mark {scene, debut}; a missing member keeps its default (wave 1, round 1).
std::optional<StoryMark> Mark(const json& object, const char* key, const std::string& what) {
  if (!Given(object, key)) return std::nullopt;
  const json& mark = object.at(key);
  if (!mark.is_object()) throw BattleDataError(what + "." + key + " is not an object");
  StoryMark read;
  if (mark.contains("scene")) read.scene = WholeNumber(mark.at("scene"), what + "." + key + ".scene");
  if (mark.contains("debut")) read.debut = WholeNumber(mark.at("debut"), what + "." + key + ".debut");
  return read;
}

}  // namespace

HeroRecord HeroRecordFromJson(const json& object) {
  if (!object.is_object()) throw BattleDataError("fighter record is not an object");
  HeroRecord record;
  // Read before the rest because `what` is built from it: later errors say "fighter 7", or
  // "fighter ?" when no hero_id is given.
  record.hero_id = OptionalWhole(object, "hero_id", "fighter");
  const std::string what = "fighter " + (record.hero_id ? std::to_string(*record.hero_id) : std::string("?"));
  record.id = OptionalWhole(object, "id", what);
  record.level = OptionalNumber(object, "level", what);
  record.career = OptionalWhole(object, "career", what);
  record.partner_id = OptionalWhole(object, "partner_id", what);
  record.normal_skill = OptionalWhole(object, "normal_skill", what);
  record.anger_skill = OptionalWhole(object, "anger_skill", what);
  record.morlball_skill = OptionalWhole(object, "morlball_skill", what);
  record.special = IdList(object, "special", what);
  record.begining_buffs = IdList(object, "begining_buffs", what);
  record.extra_skills = SkillRefList(object, "extra_skills", what);
  record.sky = Mark(object, "sky", what);
  record.exeunt = Mark(object, "exeunt", what);
  // These two are required, so the not-given rule does not apply to them: null counts as present
  // and then fails in Number.
  if (!object.contains("cur_hp")) throw BattleDataError(what + " has no cur_hp");
  if (!object.contains("cur_anger")) throw BattleDataError(what + " has no cur_anger");
  record.cur_hp = Number(object.at("cur_hp"), what + ".cur_hp");
  record.cur_anger = Number(object.at("cur_anger"), what + ".cur_anger");
  if (!object.contains("attr") || !object.at("attr").is_array()) throw BattleDataError(what + " has no attr list");
  const json& attr = object.at("attr");
  // A longer list is accepted and its extra values are ignored; a shorter one would make the loop
  // below read past the end.
  if (attr.size() < HEROATTRTYPE::COUNT) {
    throw BattleDataError(what + ".attr has " + std::to_string(attr.size()) + " values, 34 are needed");
  }
  // Attribute ids count from 1 and the JSON list from 0: attr[0] of the list becomes id 1 and
  // attr[33] becomes id 34.
  for (int id = 1; id <= HEROATTRTYPE::COUNT; ++id) {
    record.attr[id] = Number(attr[id - 1], what + ".attr[" + std::to_string(id) + "]");
  }
  ValidateHeroRecord(record);
  return record;
}

// Null and {} mean no fighters. One bad record throws, and then none of the list is returned.
std::vector<HeroRecord> HeroRecordsFromJson(const json& list) {
  std::vector<HeroRecord> records;
  if (list.is_null()) return records;
  if (list.is_object() && list.empty()) return records;
  if (!list.is_array()) throw BattleDataError("fighter list is not a list");
  for (const json& object : list) records.push_back(HeroRecordFromJson(object));
  return records;
}

namespace {

// Writes the key when the value is set. An empty vector is set, so it becomes [] and is read back
// as given.
template <class Value>
void put(json& object, const char* key, const std::optional<Value>& value) {
  if (value) object[key] = *value;
}

// Being no template, this overload wins for StoryMark and writes the object that Mark reads.
void put(json& object, const char* key, const std::optional<StoryMark>& mark) {
  if (mark) object[key] = {{"scene", mark->scene}, {"debut", mark->debut}};
}

}  // namespace

json HeroRecordToJson(const HeroRecord& record) {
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
  if (record.extra_skills) {
    // Has to start as an array: a plain json would stay null for an empty list, and null reads
    // back as not given.
    json skills = json::array();
    for (const SkillRef& skill : *record.extra_skills) skills.push_back({{"skill_id", skill.skill_id}, {"skill_level", skill.skill_level}});
    object["extra_skills"] = std::move(skills);
  }
  put(object, "sky", record.sky);
  put(object, "exeunt", record.exeunt);
  // Written without a condition, as HeroRecordFromJson refuses a record that lacks them.
  object["cur_hp"] = record.cur_hp;
  object["cur_anger"] = record.cur_anger;
  json attr = json::array();
  // Starts at id 1, so the list index is id - 1, as the reader expects.
  for (int id = 1; id <= HEROATTRTYPE::COUNT; ++id) attr.push_back(record.attr[id]);
  object["attr"] = std::move(attr);
  return object;
}

json HeroRecordsToJson(const std::vector<HeroRecord>& records) {
  json list = json::array();
  for (const HeroRecord& record : records) list.push_back(HeroRecordToJson(record));
  return list;
}

}  // namespace fight
