#pragma once

#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/DyGuildWar.h"

#include <map>
#include <vector>

namespace app {

class ConfigData;

// One association level (st_guild, keyed by guild_level) as the association reads it.
struct GuildLevelInfo {
  int guild_level = 0;
  int max_member_number = 0;
  std::int64_t exp = 0;
  int sign_energy = 0;
  int sign_coin = 0;
};

// A boss level of the association stages (st_guild_boss, keyed by config_id).
struct GuildBossRow {
  int config_id = 0;
  int weak_tollgate = 0;
  int normal_tollgate = 0;
  int boss_tollgate = 0;
  int normal_reward = 0;
  int first_kill_reward = 0;
};

// A waypoint of a march (st_association_fight_route).
struct GuildRoutePoint {
  float x = 0, y = 0;
};

// The association's tables, read once after the static data loaded.
struct GuildTables {
  std::map<int, GuildLevelInfo> levels;
  std::vector<GuildRewardRow> rewards;      // in table order
  std::map<int, GuildBossRow> bosses;       // by boss level
  std::map<int, WarFortRow> forts;          // by fort id
  std::map<int, GuildRoutePoint> routes;    // by start x 1000 + end x 100 + waypoint
  double gvgFact = 0;                       // st_const_data "gvg_fact"

  const GuildLevelInfo* level(int lv) const;
  const GuildBossRow* boss(int lv) const;
  const WarFortRow* fort(int id) const;
  const GuildRoutePoint* route(int start, int end, int index) const;
  static int routeKey(int start, int end, int index) { return start * 1000 + end * 100 + index; }
};

GuildTables loadGuildTables(const ConfigData& config);

}  // namespace app
