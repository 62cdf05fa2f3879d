#pragma once

#include "app/base/QelFileUtils.h"

#include <cstdint>
#include <map>
#include <optional>

namespace app {

class CFightData;

// The device cache of started battles ("team_data"): one record per server and player with
// both sides of the last battle prepared (`our1`.., `peer1`..), and the remembered lineup the
// older pre-battle pickers preselect (`hero1`..`hero6`, `master_id`, `link`). It keeps what the
// side builders of TeamData.h prepared, so it shares their namespace.
namespace TeamData {

inline constexpr const char* kTeamCache = "team_data";

struct RememberedTeam {
  std::map<int, std::int64_t> heroes;  // slot 1..6 -> servant (static id), from hero1..hero6
  std::optional<std::int64_t> master;
  std::optional<int> link;
};

// Stores the record's two sides for this server and player, replacing the sides of their
// earlier record; the remembered lineup stays. A cache that cannot be read starts afresh;
// false when it cannot be written.
bool saveData(const QelFileUtils& files, const CFightData& fight, std::int64_t serverId, std::int64_t playerId);

// Stores the lineup the older pickers preselect for this server and player, replacing the
// earlier one and keeping the stored sides; one record per server and player.
bool saveTeam(const QelFileUtils& files, const RememberedTeam& team, std::int64_t serverId, std::int64_t playerId);

// The remembered lineup of this server and player; empty when none is stored.
RememberedTeam readData(const QelFileUtils& files, std::int64_t serverId, std::int64_t playerId);

}  // namespace TeamData

}  // namespace app
