// Where each kind of battle returns to.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/roads/BattleReturn.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using Kind = app::Define::PK_TYPE;
using Then = app::ReturnPlace::Then;

// The packaged tables with stages of every kind in front: 41001 elite, 41002 hidden elite,
// 41003 guild, 41004 and 41005 world boss, 41006 a kind without a screen.
const app::ConfigData& returnTables() {
  // Loaded once, on the first call, and never deleted, so the reference stays valid until the
  // process ends. The test folder is layered before the packaged one so that its stages are found.
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::layeredSource(
        {app::folderSource(testsupport::sourceDir() + "/tests/battle/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
    // Reported without stopping, since a fatal assertion cannot be used in a function that returns
    // a value. The failure counts against the test that asked first.
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

TEST(BattleReturn, EachKindReturnsToItsScreenAndStageBattlesByTheirStage) {
  // The bench flag wins over the stage: 40001 goes to the test scene with it and to the stage map
  // without it. Only that map return carries a stage id, to open it again. The fourth value is
  // true in the rows of kind ordinary and left at its default in the others, even where a stage
  // decides the scene.
  struct Case {
    Kind kind;
    int stage;
    bool bench;
    // Tells the two tower rows apart: the same kind returns to the challenge while the run goes on
    // and to the main tower screen once it is over.
    bool towerOver;
    app::ReturnPlace expected;
  } cases[] = {
      {Kind::PVP, 0, false, false, {"ArenaScene"}},
      {Kind::PVPVideo, 0, false, false, {"ArenaScene"}},
      {Kind::GuildVideo, 0, false, false, {"HomeScene", Then::LeagueWarPage}},
      {Kind::dailyPVE, 0, false, false, {"DailyTollgateScene"}},
      {Kind::FightBack, 0, false, false, {"FightBackScene"}},
      {Kind::PVPRob, 0, false, false, {"RobScene"}},
      {Kind::Rockets, 0, false, false, {"RocketsScene"}},
      {Kind::worldboss, 0, false, false, {"WorldBossScene"}},
      {Kind::FriendVideo, 0, false, false, {"HomeScene"}},
      {Kind::tower, 0, false, false, {"TowerChallengeScene"}},
      {Kind::tower, 0, false, true, {"TowerMainScene"}},
      {Kind::ordinary, 40001, false, false, {"TollgateScene", Then::AutoOpenStage, 40001, true}},
      {Kind::ordinary, 40001, true, false, {"TestBattleScene", Then::Nothing, 0, true}},
      {Kind::ordinary, 41001, false, false, {"EliteTollgateScene", Then::Nothing, 0, true}},
      {Kind::Video, 41002, false, false, {"EliteTollgateScene"}},
      {Kind::ordinary, 41003, false, false, {"GuildScene", Then::OpenGuildTollgate, 0, true}},
      {Kind::ordinary, 41004, false, false, {"StrategyScene", Then::Nothing, 0, true}},
      {Kind::elite, 41005, false, false, {"StrategyScene"}},
      // No screen belongs to the stage: home rather than staying on the result.
      {Kind::ordinary, 41006, false, false, {"HomeScene", Then::Nothing, 0, true}},
      {Kind::ordinary, 99999, false, false, {"HomeScene", Then::Nothing, 0, true}},
  };
  for (const Case& c : cases) {
    const app::ReturnPlace place = app::returnPlaceFor({static_cast<int>(c.kind), c.stage, c.bench, c.towerOver}, returnTables());
    // Not fatal, so the remaining rows are still checked, and the message names the kind and stage
    // of the row that failed.
    EXPECT_EQ(place, c.expected) << "kind " << static_cast<int>(c.kind) << ", stage " << c.stage << ": " << place.scene;
  }
}

}  // namespace
