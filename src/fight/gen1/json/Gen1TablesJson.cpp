/*
 * Turns the text of two JSON arrays into the skill and buff maps of Tables. ParseRows walks an
 * array and has SkillFrom or BuffFrom build the row, column by column through Read, then stores it
 * under its config_id. Row faults leave ParseRows as BattleDataError with the table name and row
 * index added. Tables::Validate runs last, once both maps are filled.
 */
#include "fight/gen1/json/Gen1TablesJson.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "fight/BattleDataError.h"

namespace gen1 {

namespace {

using nlohmann::json;

// A whole-number column is a number within its field's range before it is cast (a cast of one
// out of range is undefined): anything else is bad battle data.
template <typename T>
void Read(const json& row, const char* column, T& field) {
  // An absent column leaves the field at its default, but one present as null goes on to the
  // checks and is refused.
  if (!row.contains(column)) return;
  const json& value = row.at(column);
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    bool fits = false;
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned values
    // and reading a huge one as int64 would wrap it negative. For an int field, 3000000000 lands
    // here, exceeds 2147483647 and is refused.
    if (value.is_number_unsigned()) {
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (value.is_number_integer()) {
      const std::int64_t whole = value.get<std::int64_t>();
      fits = whole >= std::numeric_limits<T>::min() && whole <= std::numeric_limits<T>::max();
    } else if (value.is_number_float()) {
      const double number = value.get<double>();
      fits = std::isfinite(number) && number >= static_cast<double>(std::numeric_limits<T>::min()) &&
             number <= static_cast<double>(std::numeric_limits<T>::max());
    }
    if (!fits) throw fight::BattleDataError(std::string(column) + " is not a whole number within range");
  }
  // Fields that skip the range check rely on get, which throws a json exception on a wrong type;
  // ParseRows turns that into BattleDataError.
  field = value.get<T>();
}

SkillRow SkillFrom(const json& row) {
  SkillRow skill;
  Read(row, "config_id", skill.config_id);
  Read(row, "skill_class", skill.skill_class);
  Read(row, "skill_type", skill.skill_type);
  Read(row, "effect_type", skill.effect_type);
  Read(row, "cool_cd", skill.cool_cd);
  Read(row, "hurt_factor", skill.hurt_factor);
  Read(row, "addon_hurt", skill.addon_hurt);
  Read(row, "buff_id1", skill.buff_id1);
  Read(row, "buff_dex1", skill.buff_dex1);
  Read(row, "buff_id2", skill.buff_id2);
  Read(row, "buff_dex2", skill.buff_dex2);
  Read(row, "self_buff_id", skill.self_buff_id);
  Read(row, "stunt_id1", skill.stunt_id1);
  Read(row, "param1", skill.param1);
  Read(row, "stunt_id2", skill.stunt_id2);
  Read(row, "param2", skill.param2);
  Read(row, "upgrade_type", skill.upgrade_type);
  Read(row, "upgrade_value", skill.upgrade_value);
  Read(row, "release_num", skill.release_num);
  Read(row, "is_lock", skill.is_lock);
  Read(row, "condition_arg", skill.condition_arg);
  Read(row, "main_target", skill.main_target);
  Read(row, "other_target", skill.other_target);
  return skill;
}

BuffRow BuffFrom(const json& row) {
  BuffRow buff;
  Read(row, "config_id", buff.config_id);
  Read(row, "effect", buff.effect);
  Read(row, "can_reduce", buff.can_reduce);
  Read(row, "is_remove", buff.is_remove);
  Read(row, "is_clean", buff.is_clean);
  Read(row, "buff_time", buff.buff_time);
  Read(row, "param", buff.param);
  return buff;
}

template <typename Row, typename Make>
void ParseRows(const std::string& text, const char* name, std::map<int, Row>& into, Make make) {
  json rows = json::parse(text, nullptr, false);
  if (rows.is_discarded() || !rows.is_array()) throw fight::BattleDataError(std::string(name) + ": not a JSON array");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    try {
      if (!rows[i].is_object()) throw fight::BattleDataError("not an object");
      Row row = make(rows[i]);
      // emplace keeps the first row and reports false for a repeated id. Rows with no config_id
      // share the default one, so a second such row fails here too.
      if (!into.emplace(row.config_id, row).second) throw fight::BattleDataError("id given twice");
    } catch (const json::exception& error) {
      throw fight::BattleDataError(std::string(name) + " row " + std::to_string(i) + ": " + error.what());
    } catch (const fight::BattleDataError& error) {
      // Rows count from 0: a repeat in the fourth row reads "st_skill row 3: id given twice".
      throw fight::BattleDataError(std::string(name) + " row " + std::to_string(i) + ": " + error.what());
    }
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw fight::BattleDataError(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

Tables ParseTables(const std::string& skill_json, const std::string& buff_json) {
  Tables tables;
  ParseRows(skill_json, "st_skill", tables.skills, SkillFrom);
  ParseRows(buff_json, "st_buff", tables.buffs, BuffFrom);
  tables.Validate();
  return tables;
}

Tables LoadTables(const std::string& folder) {
  // The two reads are arguments of one call and may run in either order, so with both files
  // missing either can be the one named.
  return ParseTables(ReadFile(folder + "/st_skill.json"), ReadFile(folder + "/st_buff.json"));
}

}  // namespace gen1
