/*
 * Fills a MemoryTables from JSON documents, with one Add function for each of three tables. An Add
 * function finds the list with RowList, names the row with RowName, copies its columns over a
 * default-made row with Column and hands it to the tables. LoadBattleTables reads the three files
 * and runs these in turn. Rows are handed over as they are read, so when a later one is bad the
 * earlier ones have already been added.
 */
#include "fight/json/BattleTablesJson.h"

#include <fstream>

#include "fight/BattleDataError.h"
#include "fight/json/JsonFields.h"

namespace fight {

namespace {

using json_fields::OptionalWhole;
using json = nlohmann::json;

// Returns a reference into `document`, not a copy, so the document has to outlive the result. An
// object without "rows" falls through to the array check and is refused.
const json& RowList(const json& document, const std::string& what) {
  const json& rows = document.is_object() && document.contains("rows") ? document.at("rows") : document;
  if (!rows.is_array()) throw BattleDataError(what + ": expected an array of rows");
  return rows;
}

// Absent, null and false leave the field's default. A value such as 1.5 throws, with `what` giving
// the place: "st_buff[12].buff_time is not a whole number".
void Column(const json& row, const char* key, const std::string& what, int& field) {
  if (auto value = OptionalWhole(row, key, what)) field = *value;
}

// Checks that the row is an object with a config_id before its other columns are read, and returns
// the name used in later errors. A row without an id is named by its index from 0, so the first is
// "st_buff row 0".
std::string RowName(const std::string& table, const json& row, size_t index) {
  if (!row.is_object()) throw BattleDataError(table + " row " + std::to_string(index) + " is not an object");
  auto id = OptionalWhole(row, "config_id", table);
  if (!id) throw BattleDataError(table + " row " + std::to_string(index) + " has no config_id");
  return table + "[" + std::to_string(*id) + "]";
}

json ReadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw BattleDataError("cannot read table file " + path);
  // The false turns parser exceptions off, so bad text comes back as a discarded value and can be
  // reported with the file's path.
  json document = json::parse(file, nullptr, false);
  if (document.is_discarded()) throw BattleDataError("table file " + path + " is not valid JSON");
  return document;
}

}  // namespace

void AddSkillRows(const json& document, MemoryTables& tables) {
  const json& rows = RowList(document, "st_hero_skill");
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& r = rows[i];
    const std::string what = RowName("st_hero_skill", r, i);
    SkillRow row;
    Column(r, "config_id", what, row.config_id);
    Column(r, "cool_cd", what, row.cool_cd);
    Column(r, "main_target", what, row.main_target);
    Column(r, "hurt_factor", what, row.hurt_factor);
    const char* buff_ids[] = {"buff_id1", "buff_id2", "buff_id3"};
    const char* buff_targets[] = {"buff_target1", "buff_target2", "buff_target3"};
    const char* buff_dexes[] = {"buff_dex1", "buff_dex2", "buff_dex3"};
    // Column names count from 1 and the arrays from 0: n = 0 reads buff_id1, buff_target1 and
    // buff_dex1 into index 0.
    for (int n = 0; n < 3; ++n) {
      Column(r, buff_ids[n], what, row.buff_id[n]);
      Column(r, buff_targets[n], what, row.buff_target[n]);
      Column(r, buff_dexes[n], what, row.buff_dex[n]);
    }
    Column(r, "stunt_id1", what, row.stunt_id1);
    Column(r, "param1", what, row.param1);
    Column(r, "stunt_id2", what, row.stunt_id2);
    Column(r, "param2", what, row.param2);
    Column(r, "skill_class", what, row.skill_class);
    Column(r, "skill_type", what, row.skill_type);
    Column(r, "effect_type", what, row.effect_type);
    Column(r, "release_num", what, row.release_num);
    Column(r, "is_lock", what, row.is_lock);
    Column(r, "condition_arg", what, row.condition_arg);
    tables.AddSkill(row);
  }
}

void AddBuffRows(const json& document, MemoryTables& tables) {
  const json& rows = RowList(document, "st_buff");
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& r = rows[i];
    const std::string what = RowName("st_buff", r, i);
    BuffRow row;
    Column(r, "config_id", what, row.config_id);
    Column(r, "buff_time", what, row.buff_time);
    Column(r, "overlay", what, row.overlay);
    Column(r, "effect", what, row.effect);
    Column(r, "effect_param_1", what, row.effect_param_1);
    Column(r, "effect_param_2", what, row.effect_param_2);
    Column(r, "is_remove", what, row.is_remove);
    Column(r, "is_clean", what, row.is_clean);
    tables.AddBuff(row);
  }
}

void AddSpecialRows(const json& document, MemoryTables& tables) {
  const json& rows = RowList(document, "st_hero_special");
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& r = rows[i];
    const std::string what = RowName("st_hero_special", r, i);
    SpecialRow row;
    Column(r, "config_id", what, row.config_id);
    Column(r, "special_type", what, row.special_type);
    Column(r, "param1", what, row.param1);
    Column(r, "param2", what, row.param2);
    Column(r, "param3", what, row.param3);
    tables.AddSpecial(row);
  }
}

void LoadBattleTables(const std::string& folder, MemoryTables& tables) {
  // An empty folder stays empty, as adding a slash would point at the file system root. Both
  // "data" and "data/" give "data/st_buff.json".
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  AddSkillRows(ReadFile(base + "st_hero_skill.json"), tables);
  AddBuffRows(ReadFile(base + "st_buff.json"), tables);
  AddSpecialRows(ReadFile(base + "st_hero_special.json"), tables);
}

}  // namespace fight
