/*
 * Reads a folder of JSON tables into maps keyed by number and answers price, level and cap
 * questions from them. `load` is the way in: it fills every map, checks the caps and returns a
 * finished object, or nothing as soon as one table or cap fails. The lookups then only read.
 * Tables with a two-part key pack it as first part * 1000 + second part, and a lookup must build
 * the key the same way as `load` did.
 */
#include "GrowthTables.h"

#include <algorithm>
#include <fstream>

namespace devserver {

namespace {

using Json = nlohmann::json;

std::optional<Json> readTable(const std::string& folder, const std::string& name, std::string* error) {
  std::ifstream in(folder + "/" + name + ".json");
  Json doc = Json::parse(in, nullptr, false);
  // Parsing is told not to throw, so malformed text gives a discarded value. That value is not an
  // array, and neither is an object at the top level, so both end here with the path in `error`.
  if (!in.is_open() || !doc.is_array()) {
    if (error) *error = folder + "/" + name + ".json: not a table";
    return std::nullopt;
  }
  return doc;
}

}  // namespace

// Accepts a column stored as a number or as text: 250 and "250" both give 250. A missing column,
// text that does not start with a number, or another JSON type gives 0, so callers cannot tell
// these from a real 0.
std::int64_t GrowthTables::integer(const Json& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end()) return 0;
  if (it->is_number()) return it->get<std::int64_t>();
  if (it->is_string()) return std::atoll(it->get<std::string>().c_str());
  return 0;
}

// Unlike `integer`, this does not convert text: a column holding "1.5" gives 0.0.
double GrowthTables::number(const Json& row, const char* column) {
  const auto it = row.find(column);
  return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The pointer refers to the row inside the map, so it must not outlive the tables it came from.
const Json* GrowthTables::find(const Rows& rows, std::int64_t key) {
  const auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}

std::optional<GrowthTables> GrowthTables::load(const std::string& folder, const ServerRules& rules, std::string* error) {
  GrowthTables t;
  struct Source {
    const char* table;
    Rows* rows;
    std::int64_t (*key)(const Json&);
  };
  // The second part of a packed key has to stay within 0 to 999 or keys would collide: level 12
  // with aptitude 13 is stored under 12013.
  const Source sources[] = {
      {"st_hero", &t.heroes_, [](const Json& r) { return integer(r, "config_id"); }},
      {"st_hero_breakup", &t.breakups_, [](const Json& r) { return integer(r, "level") * 1000 + integer(r, "aptitude"); }},
      {"st_treasure", &t.treasures_, [](const Json& r) { return integer(r, "config_id"); }},
      {"st_hero_level_config", &t.heroLevels_, [](const Json& r) { return integer(r, "level") * 1000 + integer(r, "aptitude"); }},
      {"st_player_level_config", &t.playerLevels_, [](const Json& r) { return integer(r, "level"); }},
      {"st_equip_enhance", &t.enhances_, [](const Json& r) { return integer(r, "level"); }},
      {"st_formation_active", &t.slots_, [](const Json& r) { return integer(r, "formation_id"); }},
      {"st_equip_upgrade", &t.rankUps_, [](const Json& r) { return integer(r, "equip_type") * 1000 + integer(r, "grade"); }},
      {"st_equip_wakeup", &t.awakens_, [](const Json& r) { return integer(r, "equip_type") * 1000 + integer(r, "level"); }},
      {"st_hero_cultivate", &t.bloodlines_, [](const Json& r) { return integer(r, "level"); }},
      {"st_equip", &t.equips_, [](const Json& r) { return integer(r, "config_id"); }},
      {"st_morlball", &t.balls_, [](const Json& r) { return integer(r, "config_id"); }},
      {"st_morlball_uplevel", &t.ballLevels_, [](const Json& r) { return integer(r, "level") * 1000 + integer(r, "aptitude"); }},
      {"st_morlball_wakeup", &t.ballWakeups_, [](const Json& r) { return integer(r, "level"); }},
      {"st_prop", &t.props_, [](const Json& r) { return integer(r, "config_id"); }},
      {"st_treasure_uplevel", &t.treasureLevels_, [](const Json& r) { return integer(r, "level") * 1000 + integer(r, "quality"); }},
      {"st_treasure_refine", &t.treasureRefines_, [](const Json& r) { return integer(r, "refine_level"); }},
  };
  for (const Source& source : sources) {
    auto doc = readTable(folder, source.table, error);
    if (!doc) return std::nullopt;
    // Entries that are not objects are skipped. When two rows share a key, the later one replaces
    // the earlier.
    for (const Json& row : *doc)
      if (row.is_object()) (*source.rows)[source.key(row)] = row;
  }
  auto constants = readTable(folder, "st_const_data", error);
  if (!constants) return std::nullopt;
  for (const Json& row : *constants)
    if (row.is_object() && row.contains("key") && row["key"].is_string()) t.constants_[row["key"].get<std::string>()] = integer(row, "value");
  struct Cap {
    const char* key;
    int* into;
    std::int64_t least, most;
  };
  const Cap caps[] = {{"player_max_level", &t.playerMaxLevel_, 1, 1000},
                      {"hero_max_advance", &t.maxBreakup_, 0, 100},
                      {"m5_max", &t.maxBallLevel_, 1, 10000}};
  for (const Cap& cap : caps) {
    // The fallback -1 lies below every `least`, so a missing key fails the same range check as a
    // bad value. The check also comes before the cast to int, which therefore loses nothing.
    const std::int64_t value = t.constant(cap.key, -1);
    if (value < cap.least || value > cap.most) {
      *error = std::string("st_const_data: ") + cap.key + " is not a number from " + std::to_string(cap.least) + " to " +
               std::to_string(cap.most);
      return std::nullopt;
    }
    *cap.into = static_cast<int>(value);
  }
  t.rules_ = rules;
  return t;
}

// The row read is that of the level being reached: level 5 at aptitude 12 looks up 6012. At the
// player's level cap `next` stays at the cap, so the cap's own row is read. The main pet's row
// depends on level alone and ignores `aptitude`.
std::int64_t GrowthTables::levelExp(int level, int aptitude, bool mainPet) const {
  const int next = std::min(level + 1, playerMaxLevel_);
  const Json* row = mainPet ? find(playerLevels_, next) : find(heroLevels_, next * 1000LL + aptitude);
  return row ? integer(*row, "exp") : 0;
}

// Reads the row of `level` itself, not of the next one as `levelExp` does: level 3 at aptitude 10
// looks up 3010.
std::int64_t GrowthTables::ballLevelExp(int level, int aptitude) const {
  const Json* row = find(ballLevels_, level * 1000LL + aptitude);
  return row ? integer(*row, "exp") : 0;
}

std::int64_t GrowthTables::propBallExp(std::int64_t propId) const {
  const Json* row = find(props_, propId);
  return row ? integer(*row, "param1") : 0;
}

std::int64_t GrowthTables::treasureLevelExp(int level, int quality) const {
  const Json* row = find(treasureLevels_, level * 1000LL + quality);
  return row ? integer(*row, "exp") : 0;
}

std::int64_t GrowthTables::enhanceCost(int level) const {
  const Json* row = find(enhances_, level);
  return row ? integer(*row, "need_money") : 0;
}

// The map is walked in ascending config_id, so among several rows of one type the lowest id wins,
// whatever their order in the table.
const Json* GrowthTables::equipOfType(int equipType) const {
  for (const auto& [id, row] : equips_)
    if (integer(row, "equip_type") == equipType) return &row;
  return nullptr;
}

const Json* GrowthTables::ballOfHero(std::int64_t heroKind) const {
  for (const auto& [id, row] : balls_)
    if (integer(row, "hero_id") == heroKind) return &row;
  return nullptr;
}

std::int64_t GrowthTables::constant(const std::string& key, std::int64_t otherwise) const {
  const auto it = constants_.find(key);
  return it == constants_.end() ? otherwise : it->second;
}

// A slot without a row gets a level far above the highest player level `load` accepts (1000), so
// it never opens.
int GrowthTables::slotOpenLevel(int slot) const {
  const Json* row = find(slots_, slot);
  return row ? static_cast<int>(integer(*row, "player_level")) : 1 << 30;
}

}  // namespace devserver
