/*
 * Chooses the scene, and the step to take there, after a battle. returnPlaceFor picks by the kind
 * of battle; kinds without a case of their own go to stageReturn, which looks at the test flag,
 * the guild check and then the stage's tollgate_type.
 */
#include "app/roads/BattleReturn.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/DyTollgate.h"

namespace app {

namespace {

using Kind = Define::PK_TYPE;
using Then = ReturnPlace::Then;

constexpr int kMainLine = 1;
constexpr int kElite = 2;
constexpr int kHiddenElite = 3;
constexpr int kFirstWorldBoss = 16;
constexpr int kLastWorldBoss = 18;

ReturnPlace stageReturn(const ReturnQuestion& q, const ConfigData& config) {
  if (q.testBench) return {"TestBattleScene"};
  // Comes before the type lookup, so a guild stage returns to the guild whatever type its row has.
  if (DyTollgate::isGuildTollgate(config, q.stage)) return {"GuildScene", Then::OpenGuildTollgate};
  const Row row = config.row("st_tollgate", q.stage);
  // A missing row gives type 0, which matches no check below and ends at home.
  const int type = row ? row.whole("tollgate_type") : 0;
  if (type >= kFirstWorldBoss && type <= kLastWorldBoss) return {"StrategyScene"};
  if (type == kMainLine) return {"TollgateScene", Then::AutoOpenStage, q.stage};
  if (type == kElite || type == kHiddenElite) return {"EliteTollgateScene"};
  // No screen belongs to such a stage: home rather than leaving the player on the result.
  return {"HomeScene"};
}

}  // namespace

ReturnPlace returnPlaceFor(const ReturnQuestion& q, const ConfigData& config) {
  ReturnPlace place;
  switch (static_cast<Kind>(q.pkType)) {
    case Kind::PVP:
    case Kind::PVPVideo: place = {"ArenaScene"}; break;
    case Kind::GuildVideo: place = {"HomeScene", Then::LeagueWarPage}; break;
    case Kind::dailyPVE: place = {"DailyTollgateScene"}; break;
    case Kind::FightBack: place = {"FightBackScene"}; break;
    case Kind::PVPRob: place = {"RobScene"}; break;
    case Kind::Rockets: place = {"RocketsScene"}; break;
    case Kind::worldboss: place = {"WorldBossScene"}; break;
    case Kind::FriendVideo: place = {"HomeScene"}; break;
    case Kind::tower: place = {q.towerChallengeOver ? "TowerMainScene" : "TowerChallengeScene"}; break;
    // The test bench flag is only looked at on this path; the kinds above ignore it.
    default: place = stageReturn(q, config); break;
  }
  // Set after the switch because each case assigns the whole place and would overwrite it.
  place.stageMusic = q.pkType == static_cast<int>(Kind::ordinary);
  return place;
}

}  // namespace app
