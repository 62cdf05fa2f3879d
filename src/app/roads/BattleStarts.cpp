/*
 * Passes requests to start a battle on to functions registered at run time, so callers need no
 * link to the battle scene. The registered set sits in one static; each start looks up its
 * function there on every call and logs and returns false when it is empty. The replay roads are
 * constant presets, built on first use, that tell the hand-over how to show a stored battle.
 */
#include "app/roads/BattleStarts.h"

#include "app/records/DataCenter/Define.h"

#include "engine/base/Log.h"

#include <utility>

namespace app {
namespace {

BattleStartFunctions& registered() {
  static BattleStartFunctions starts;
  return starts;
}

// Returns false so that it can stand as the other arm of the conditional in each start.
bool missing(const char* start) {
  engine::logError(std::string("battle start ") + start + ": no battle feature registered its starts");
  return false;
}

// Fills the three fields all roads set; fightType and stars stay unset and forceFirst false unless
// the preset changes them.
ReplayRoad road(Define::PK_TYPE kind, std::int64_t background, bool versus) {
  ReplayRoad made;
  made.kind = static_cast<int>(kind);
  made.background = background;
  made.versus = versus;
  return made;
}

}  // namespace

namespace replay_road {
using Kind = Define::PK_TYPE;
const ReplayRoad& arenaChallenge() {
  static const ReplayRoad r = road(Kind::PVP, Define::PVPBackgroundId, true);
  return r;
}
const ReplayRoad& arenaReport() {
  static const ReplayRoad r = road(Kind::PVPVideo, Define::PVPBackgroundId, true);
  return r;
}
// The one preset that honours the replay's own first mover; arenaReport shares its field and
// versus clip but leaves that flag off.
const ReplayRoad& leagueRecord() {
  static const ReplayRoad r = [] {
    ReplayRoad made = road(Kind::GuildVideo, Define::PVPBackgroundId, true);
    made.forceFirst = true;
    return made;
  }();
  return r;
}
const ReplayRoad& treasureRob() {
  static const ReplayRoad r = road(Kind::PVPRob, Define::RobBackgroundId, false);
  return r;
}
// Fixes mode 6 and two stars itself, so the replay's own star entries are not used.
const ReplayRoad& raider() {
  static const ReplayRoad r = [] {
    ReplayRoad made = road(Kind::Rockets, Define::RocketsBackgroundId, false);
    made.fightType = 6;
    made.stars = 2;
    return made;
  }();
  return r;
}
const ReplayRoad& worldBoss() {
  static const ReplayRoad r = [] {
    ReplayRoad made = road(Kind::worldboss, Define::WorldBossBackgroundId, false);
    made.fightType = 5;
    made.stars = 3;
    return made;
  }();
  return r;
}
const ReplayRoad& friendSparring() {
  static const ReplayRoad r = road(Kind::FriendVideo, Define::PVPBackgroundId, true);
  return r;
}
}  // namespace replay_road

// Replaces all three functions at once: one left empty here counts as not registered, even if an
// earlier call had set it.
void registerBattleStarts(BattleStartFunctions starts) { registered() = std::move(starts); }

bool initNewBattle(BattleServices& services) {
  const auto& start = registered().initNewBattle;
  return start ? start(services) : missing("initNewBattle");
}

bool gotoPVPBattle(BattleServices& services, const StoredBattle& battle, const BattlePlayer& left,
                   const BattlePlayer& right, bool isReplay, int pvpType, int siteId) {
  const auto& start = registered().gotoPVPBattle;
  return start ? start(services, battle, left, right, isReplay, pvpType, siteId) : missing("gotoPVPBattle");
}

bool handOverReplay(BattleServices& services, const StoredBattle& battle, const ReplayRoad& road) {
  const auto& start = registered().handOverReplay;
  return start ? start(services, battle, road) : missing("handOverReplay");
}

// Needs no registered function of its own: it works as soon as handOverReplay is registered.
bool gotoFriendReplay(BattleServices& services, const StoredBattle& battle) {
  return handOverReplay(services, battle, replay_road::friendSparring());
}

bool gotoGuildReplay(BattleServices& services, const StoredBattle& battle) {
  return handOverReplay(services, battle, replay_road::leagueRecord());
}

}  // namespace app
