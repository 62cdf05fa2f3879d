#pragma once

#include "app/records/Leagues/LeaguesTables.h"

namespace app {

class ConfigData;

// The league tables as the static data holds them (st_guild by level, st_guild_skill in order).
LeaguesTables loadLeaguesTables(const ConfigData& config);

}  // namespace app
