/*
 * Copies the association's config tables into plain structs, so that later lookups work on maps
 * and not on table rows. loadGuildTables walks each table through eachRow, and the lookup methods
 * share findIn.
 */
#include "app/records/DataCenter/GuildTables.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app {

namespace {
// The result points into the map and is valid only while the GuildTables holding it lives; an
// unknown key gives null.
template <class Map>
const typename Map::mapped_type* findIn(const Map& map, int key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// Without a table the walk is skipped and the target container stays empty.
template <class Fn>
void eachRow(const ConfigData& config, std::string_view field, Fn fn) {
  if (const Table* table = config.index(field).table())
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) fn(Row(table, i));
}
}  // namespace

const GuildLevelInfo* GuildTables::level(int lv) const { return findIn(levels, lv); }
const GuildBossRow* GuildTables::boss(int lv) const { return findIn(bosses, lv); }
const WarFortRow* GuildTables::fort(int id) const { return findIn(forts, id); }
// Start 2, end 5, waypoint 3 gives key 2503. Keys stay distinct while end is 0 to 9 and the
// waypoint 0 to 99.
const GuildRoutePoint* GuildTables::route(int start, int end, int index) const {
  return findIn(routes, routeKey(start, end, index));
}

GuildTables loadGuildTables(const ConfigData& config) {
  GuildTables t;
  eachRow(config, "st_guild", [&](const Row& row) {
    GuildLevelInfo info;
    info.guild_level = row.whole("guild_level");
    info.max_member_number = row.whole("max_member_number");
    info.exp = row.integer("exp");
    info.sign_energy = row.whole("sign_energy");
    info.sign_coin = row.whole("sign_coin");
    t.levels[info.guild_level] = info;
  });
  eachRow(config, "st_guild_reward", [&](const Row& row) {
    t.rewards.push_back({row.integer("contribute"), row.whole("reward_id"),
                         row.whole("mark")});
  });
  eachRow(config, "st_guild_boss", [&](const Row& row) {
    GuildBossRow b;
    b.config_id = row.whole("config_id");
    b.weak_tollgate = row.whole("weak_tollgate");
    b.normal_tollgate = row.whole("normal_tollgate");
    b.boss_tollgate = row.whole("boss_tollgate");
    b.normal_reward = row.whole("normal_reward");
    b.first_kill_reward = row.whole("first_kill_reward");
    t.bosses[b.config_id] = b;
  });
  eachRow(config, "st_guild_battle_fort", [&](const Row& row) {
    WarFortRow f;
    f.fort_id = row.whole("fort_id");
    f.weight = row.whole("weight");
    f.name = row.text("name");
    t.forts[f.fort_id] = f;
  });
  // config_id becomes the key unchanged, so route() finds a waypoint only when the row is numbered
  // by the routeKey scheme.
  eachRow(config, "st_association_fight_route", [&](const Row& row) {
    t.routes[row.whole("config_id")] = {row.floating("x"), row.floating("y")};
  });
  t.gvgFact = config.constNumber("gvg_fact");
  return t;
}

}  // namespace app
