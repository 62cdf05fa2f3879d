#pragma once

#include "app/records/DataCenter/Define.h"

#include <initializer_list>

namespace app::battle_kind {

using Kind = Define::PK_TYPE;

inline int kindOf(Kind kind) { return static_cast<int>(kind); }

inline bool isAnyOf(int kind, std::initializer_list<Kind> kinds) {
  for (Kind k : kinds)
    if (kind == kindOf(k)) return true;
  return false;
}

// Kinds whose next wave is a queued monster group (the others replay stored waves).
inline bool isMonsterKind(int kind) { return isAnyOf(kind, {Kind::ordinary, Kind::dailyPVE, Kind::FightBack}); }
// Stored battles that are only watched: no result layer, the return after a pause.
inline bool isWatchedKind(int kind) {
  return isAnyOf(kind, {Kind::Video, Kind::PVPVideo, Kind::FriendVideo, Kind::GuildVideo});
}

}  // namespace app::battle_kind
