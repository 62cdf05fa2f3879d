// The strategy hub's three battles that report their own outcome (attackers, trial tower, space
// crack), started through the battle start against the local server: each is played to its
// result popup and its report reaches the server, which keeps it and answers nothing.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/MonsterBattle.h"
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Battle/BattleScene.h"

#include "packages/proto/GameCmd.h"
#include "pro_strike.pb.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using logintest::ClientDriver;

class HubStandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

constexpr std::int64_t kWeakGroup = 50003;

class StrategyBattleReports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app::ViewRegistry::shared().add<HubStandIn>("HomeScene");
  }
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  app::GameLink& link() { return driver->client().link(); }

  // What the hub's start does: the stage id of the mode, the lineup against the mode's group,
  // then the battle scene.
  void start(int stage) {
    link().stage().tollgate.current_tollgate_id = stage;
    link().strategy().monster_group = kWeakGroup;
    std::string error;
    ASSERT_TRUE(app::queueMonsterBattle(link().stage().fight, link().config(), link().data(), stage, 0, {kWeakGroup}, &error))
        << error;
    driver->client().myApp().enterScene("BattleScene");
    ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "BattleScene"; }));
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(StrategyBattleReports, EachModeIsPlayedToItsPopupAndItsReportReachesTheServer) {
  std::vector<app::SpaceCrackTeam> teams(app::SpaceCrackData::kTeams);
  for (std::size_t i = 0; i < teams.size(); ++i) teams[i].player_id = 7000 + static_cast<std::int64_t>(i);
  ASSERT_TRUE(link().spaceCrack().setSapceCrackTollgateInfo(teams, {}));
  link().spaceCrack().selected_index = 1;  // the first card's fight button
  const auto& reports = driver->game().strategyReports();
  struct Case {
    int stage;
    const char* popup;
    std::function<bool()> reported;
  } cases[] = {
      {app::Define::AssaultBattleID, "BattleAssaultResultLayer", [&] { return reports.lastStrike().has_value(); }},
      {app::Define::TowerBattleID, "BattleTowerResultLayer", [&] { return reports.lastTowerFloor().has_value(); }},
      {app::Define::SpaceCrackBattleID, "BattleSpaceCrackResultLayer", [&] { return reports.lastTimeFight().has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ASSERT_NO_FATAL_FAILURE(start(c.stage));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find(c.popup) != nullptr; }, 60000)) << "the mode's own popup";
    ASSERT_TRUE(driver->runUntil(c.reported, 600)) << "the report reached the server";
  }
  EXPECT_EQ(reports.refused(), 0);

  // The attackers' report carries the damage dealt and the lineup fought with.
  const pro_strike::CEndStrike& strike = *reports.lastStrike();
  EXPECT_GT(strike.damage(), 0);
  EXPECT_EQ(strike.damage(), link().strategy().strike_harm);
  ASSERT_EQ(strike.verify_info().heros_size(), static_cast<int>(link().stage().fight.our_heroes.size()));
  for (const auto& hero : strike.verify_info().heros()) EXPECT_GE(hero.pos(), 1);
  // The trial tower's report: the battle's seed and the player's fighters after it.
  EXPECT_EQ(reports.lastTowerFloor()->seed(), link().stage().fight.seed);
  EXPECT_GT(reports.lastTowerFloor()->cur_heros_size(), 0);
  // The space crack's: the chosen lineup's player and the stars won.
  EXPECT_EQ(reports.lastTimeFight()->player_id(), 7000);
  EXPECT_GT(reports.lastTimeFight()->star(), 0);
}

TEST_F(StrategyBattleReports, AReportNamingPetsThePlayerLacksIsDropped) {
  pro_strike::CEndStrike forged;
  forged.set_damage(999999);
  auto* hero = forged.mutable_verify_info()->add_heros();
  hero->set_hero_id(987654);
  hero->set_pos(1);
  link().net().sendMessage(game_cmd::CEndStrike, &forged, false);
  pro_strike::CEndStrike badDamage;
  badDamage.set_damage(-5);
  link().net().sendMessage(game_cmd::CEndStrike, &badDamage, false);
  const auto& reports = driver->game().strategyReports();
  ASSERT_TRUE(driver->runUntil([&] { return reports.refused() == 2; }, 600));
  EXPECT_FALSE(reports.lastStrike().has_value());
}

}  // namespace
