// A career stage in the running client against the local server: the week plan opened on a
// Monday, the swordsman stage's picker, the challenge, and the battle the server decided with
// the restriction skill on every pet of another career, replayed by the client pack for pack.
#include "login/StageRoad.h"
#include "servants/LineupEditorSteps.h"

#include "TableStageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/OlderStages/TollgateDailyLevelLayer.h"

#include "fight/ServerBattle.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr std::int64_t kMondayNoon = 1798430400;  // 2026-12-28 12:00 in UTC+8
constexpr int kSwordsman = 1;                     // career of gate type 4, open on Mondays
constexpr int kStage = 49013;                     // its difficulty 3, the highest open at level 35
constexpr int kLimitSkill = 3;

class CareerStageRoad : public logintest::StageRoad {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = packagedBattles();
      o.nextSeed = [this] { return seed; };
      o.clock = [] { return kMondayNoon; };
    };
    driver = std::make_unique<logintest::ClientDriver>(std::move(setup));
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
    std::string error;
    tables = devserver::TableStageBattles::load(testsupport::sourceDir() + "/res/data", packagedBattles(), &error);
    ASSERT_TRUE(tables) << error;
  }
  // The saved lineup as the server fights the stage, or without the restriction.
  std::vector<fight::HeroRecord> side(bool restricted) {
    devserver::GameServer& game = driver->game();
    const auto slotOf = [&game](int position) { return game.lineup().slot(position); };
    const auto heroOf = [&game](std::int64_t id) { return game.goods().hero(id); };
    return restricted ? tables->stageSide(kStage, slotOf, heroOf) : tables->lineupSide(slotOf, heroOf);
  }
  fight::ServerBattleOutcome run(const std::vector<fight::HeroRecord>& our, std::int64_t on) {
    fight::ServerBattleInput input;
    input.our = our;
    input.peer = *tables->stageWaves(kStage);
    input.seed = static_cast<double>(on);
    return fight::RunServerBattle(packagedBattles()->tables(), input, {}, true);
  }
  static nlohmann::json packsOf(const fight::ServerBattleOutcome& outcome) {
    nlohmann::json packs = nlohmann::json::array();
    for (const std::string& wave : outcome.wave_packs) packs.push_back(nlohmann::json::parse(wave));
    return packs;
  }
  app::DyTollgate& records() { return driver->client().link().stage().tollgate; }

  std::unique_ptr<devserver::TableStageBattles> tables;
};

TEST_F(CareerStageRoad, TheServersRestrictedBattleIsReplayedByTheClient) {
  const auto restricted = side(true);
  int carrying = 0;
  for (const auto& fighter : restricted) {
    const bool other = fighter.career.value_or(0) != kSwordsman;
    carrying += other;
    EXPECT_EQ(fighter.extra_skills.has_value(), other) << "pet " << fighter.hero_id.value_or(0);
  }
  ASSERT_GT(carrying, 0) << "the sample lineup holds pets of other careers";
  const nlohmann::json serverPacks = packsOf(run(restricted, seed));
  ASSERT_NE(serverPacks, packsOf(run(side(false), seed))) << "the restriction changes the battle";

  ASSERT_TRUE(app::PopupRegistry::shared().show("TollgateDailyLayer"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Image_baseMap_08")) << "the Monday tab's first career panel";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_challenge") != nullptr; }));
  driver->settle();
  EXPECT_EQ(records().current_tollgate_id, kStage);
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver)) << "the earlier design's lineup editor comes first";
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "BattleScene"; }, 3000)) << driver->alertText();

  const auto& fight = driver->client().link().stage().fight;
  ASSERT_EQ(fight.our_heroes.size(), restricted.size());
  for (std::size_t i = 0; i < restricted.size(); ++i) {
    EXPECT_EQ(fight.our_heroes[i].extra_skills, restricted[i].extra_skills) << "fighter " << i;
    if (restricted[i].extra_skills) { EXPECT_EQ(restricted[i].extra_skills->front().skill_id, kLimitSkill); }
  }
  driver->runUntil([] { return false; }, 240);  // the fighters have walked in and trade blows
  driver->screenshot("olderstages/career_battle");
  const bool serverWon = !records().current_star.empty();
  const auto won = driver->playBattleToEnd();
  ASSERT_TRUE(won.has_value());
  EXPECT_EQ(*won, serverWon);

  // The client's replay emitted exactly the packs of the server's restricted battle.
  EXPECT_TRUE(nlohmann::json::parse(fight.battle_log_buf) == serverPacks) << "the replay left the server's battle";
  const auto& stages = driver->game().tollgates().stages();
  const int serverStars = stages.count(kStage) ? stages.at(kStage).stars : 0;
  EXPECT_EQ(serverStars, static_cast<int>(records().current_star.size()));
}

}  // namespace
