#include "app/records/DataCenter/GuildTables.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app {

namespace {
template <class Map>
const typename Map::mapped_type* findIn(const Map& map, int key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

template <class Fn>
void eachRow(const ConfigData& config, std::string_view field, Fn fn) {
  if (const Table* table = config.index(field).table())
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) fn(Row(table, i));
}
}  // namespace

const GuildLevelInfo* GuildTables::level(int lv) const { return findIn(levels, lv); }
const GuildBossRow* GuildTables::boss(int lv) const { return findIn(bosses, lv); }
const WarFortRow* GuildTables::fort(int id) const { return findIn(forts, id); }
const GuildRoutePoint* GuildTables::route(int start, int end, int index) const {
  return findIn(routes, routeKey(start, end, index));
}

GuildTables loadGuildTables(const ConfigData& config) {
  GuildTables t;
  eachRow(config, "st_guild", [&](const Row& row) {
    GuildLevelInfo info;
    info.guild_level = static_cast<int>(row.integer("guild_level"));
    info.max_member_number = static_cast<int>(row.integer("max_member_number"));
    info.exp = row.integer("exp");
    info.sign_energy = static_cast<int>(row.integer("sign_energy"));
    info.sign_coin = static_cast<int>(row.integer("sign_coin"));
    t.levels[info.guild_level] = info;
  });
  eachRow(config, "st_guild_reward", [&](const Row& row) {
    t.rewards.push_back({row.integer("contribute"), static_cast<int>(row.integer("reward_id")),
                         static_cast<std::int32_t>(row.integer("mark"))});
  });
  eachRow(config, "st_guild_boss", [&](const Row& row) {
    GuildBossRow b;
    b.config_id = static_cast<int>(row.integer("config_id"));
    b.weak_tollgate = static_cast<int>(row.integer("weak_tollgate"));
    b.normal_tollgate = static_cast<int>(row.integer("normal_tollgate"));
    b.boss_tollgate = static_cast<int>(row.integer("boss_tollgate"));
    b.normal_reward = static_cast<int>(row.integer("normal_reward"));
    b.first_kill_reward = static_cast<int>(row.integer("first_kill_reward"));
    t.bosses[b.config_id] = b;
  });
  eachRow(config, "st_guild_battle_fort", [&](const Row& row) {
    WarFortRow f;
    f.fort_id = static_cast<int>(row.integer("fort_id"));
    f.weight = static_cast<int>(row.integer("weight"));
    f.name = row.text("name");
    t.forts[f.fort_id] = f;
  });
  eachRow(config, "st_association_fight_route", [&](const Row& row) {
    t.routes[static_cast<int>(row.integer("config_id"))] = {static_cast<float>(row.num("x")), static_cast<float>(row.num("y"))};
  });
  t.gvgFact = config.constNumber("gvg_fact");
  return t;
}

}  // namespace app
