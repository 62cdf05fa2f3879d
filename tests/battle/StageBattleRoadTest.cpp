// A stage battle in the client as it runs, against the local server: the start request, the
// server's seed, stars and rewards, the battle played through, the victory screen.
#include "login/ClientDriver.h"
#include "support/BattleBench.h"

#include "app/screens/kit/ErrMessage.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/Battle/BattleSuccessLayer.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/UILayer.h"
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "fight/BattleEnums.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using logintest::ClientDriver;

class HomeStandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

// The sample stages, with the second one as easy for the server as the first: the client's
// own replay of it (its monster group from the tables) is lost.
std::shared_ptr<const devserver::StageBattles> stageBattles() {
  static const auto battles = [] {
    std::ifstream in(testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    for (auto& stage : doc["stages"])
      if (stage["tollgate_id"] == 40002) stage["peer"] = doc["stages"][0]["peer"];
    const auto file = std::filesystem::temp_directory_path() / ("stage-battles-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << doc.dump();
    std::string error;
    auto loaded = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", file.string(), &error);
    std::filesystem::remove(file);
    EXPECT_TRUE(loaded) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*loaded));
  }();
  return battles;
}

// The first seed on which the server wins both sample stages.
std::int64_t wonSeed() {
  static const std::int64_t seed = [] {
    for (std::int64_t s = 1; s < 1000; ++s) {
      auto first = stageBattles()->decide(40001, s);
      auto second = stageBattles()->decide(40002, s);
      if (first && !first->stars.empty() && second && !second->stars.empty()) return s;
    }
    ADD_FAILURE() << "no seed wins both stages";
    return std::int64_t{1};
  }();
  return seed;
}

class StageBattleRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::ViewRegistry::shared().add<HomeStandIn>("HomeScene"); }

  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [](devserver::GameServer::Options& options) {
      options.stageBattles = stageBattles();
      options.nextSeed = [] { return wonSeed(); };
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
  }

  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }

  void logInToHome() {
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(shows("Button_confirm"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene"));
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("alice");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  }

  // The stage's dialog, as the map opens it on a tap on the stage, and its challenge button.
  void startStage(int stage) {
    driver->client().link().stage().tollgate.current_tollgate_id = stage;
    ASSERT_TRUE(app::UILayer::show<app::TollgateMessageLayer>());
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_challenge") != nullptr; }, 60));
    driver->settle();
    ASSERT_TRUE(driver->tap("Button_challenge")) << "the dialog's challenge starts the battle";
  }
  // The start as the dialogs make it, for the tests whose subject is the battle, not its dialog.
  void startStageAsTheDialogDoes(int stage) {
    driver->client().link().stage().tollgate.current_tollgate_id = stage;
    app::global::QelEventCenter().DispichEvent(app::QelEvent::BattleStart);
  }

  // Plays the running battle until its victory screen, tapping each story text away.
  bool runToVictory() {
    int frames = 0;
    return driver->runUntil(
        [&] {
          if (++frames % 30 == 0)
            if (!storyLine().empty()) driver->tap(*driver->find("StoryNode"));
          return driver->find("BattleSuccessLayer") != nullptr;
        },
        40000);
  }
  // The story line on screen, "" when none.
  std::string storyLine() const {
    auto* story = dynamic_cast<app::StoryNode*>(driver->find("StoryNode"));
    return story && story->isVisible() ? story->line() : "";
  }
  std::string textOf(const std::string& name) const {
    auto* text = dynamic_cast<engine::Text*>(driver->find(name));
    return text ? text->string() : "";
  }
  // The reward cells the victory screen shows, in order: the item id each icon stands for.
  std::vector<std::string> shownRewardIcons() const {
    std::vector<std::string> icons;
    for (int i = 1; i <= 6; ++i) {
      engine::Node* cell = driver->find("FileNode_reward_" + std::to_string(i));
      if (!cell || !cell->isVisible()) continue;
      auto* icon = dynamic_cast<engine::ImageView*>(app::findBelow(*cell, "Image_itemIcon"));
      icons.push_back(icon ? icon->image() : "");
    }
    return icons;
  }
  // The icon a reward cell shows for a stage reward (reward kind 1, an item).
  static std::string iconOf(std::int64_t itemId) { return app::CellHelper::frameReward(1, itemId).type_icon; }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(StageBattleRoad, StageBattlePlaysTheServersSeedAndEndsOnVictoryWithItsStarsAndRewards) {
  ASSERT_NO_FATAL_FAILURE(logInToHome());
  const auto outcome = stageBattles()->decide(40001, wonSeed());
  ASSERT_TRUE(outcome && !outcome->stars.empty()) << "the server wins this stage on this seed";
  const auto& player = driver->client().link().data().roleData().player_info();
  const int levelBefore = player.level;
  const std::int64_t expBefore = player.exp, goldBefore = player.gold;
  const std::int64_t serverExpBefore = driver->game().player().info.exp();

  ASSERT_NO_FATAL_FAILURE(startStage(40001));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  const app::CFightData& fight = driver->client().link().stage().fight;
  EXPECT_EQ(fight.seed, wonSeed());
  EXPECT_EQ(fight.our_heroes.size(), 6u) << "the lineup's six pets";
  EXPECT_FALSE(fight.peer_heroes.empty());
  // Both sides of the started battle are kept in the device cache for this player.
  const nlohmann::json cache = app::global::QelFileUtils().readCache(app::TeamData::kTeamCache);
  ASSERT_EQ(cache.value("team_datas", nlohmann::json::array()).size(), 1u);
  EXPECT_EQ(cache["team_datas"][0]["player_id"], driver->client().link().data().roleData().player_info().player_id);
  EXPECT_TRUE(cache["team_datas"][0].contains("our6") && cache["team_datas"][0].contains("peer1"));
  // The player picks speed 3 (the sample player meets the VIP gate).
  ASSERT_TRUE(shows("Button_speedX1"));
  ASSERT_TRUE(driver->tap("Button_speedX1"));
  ASSERT_TRUE(driver->tap("Button_speedX2"));
  EXPECT_EQ(fight.speed, 3);
  // The stage's first clear tells its story: each text is tapped away.
  ASSERT_TRUE(runToVictory()) << "the battle runs to its end";
  auto* scene = dynamic_cast<app::BattleScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene);
  EXPECT_NE(scene->logicResult(), 1) << "the client's replay ran to its end";
  EXPECT_EQ(scene->sceneIndex(), 2) << "both waves of the stage were fought";
  // The lineup's pets fought as their own figures, the winners cheering at the end.
  for (const auto& [slot, node] : scene->heroesLayer()->side(fight::CAMPTYPE::OUR)) {
    EXPECT_EQ(node->figure().animation().data().name, "pet" + std::to_string(node->iconId())) << slot;
    if (!node->isDead()) { EXPECT_EQ(node->currentAnimation(), "win") << slot; }
  }
  const auto& stars = driver->client().link().stage().tollgate.current_star;
  EXPECT_EQ(stars.size(), outcome->stars.size());
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return shownRewardIcons().size() == 2; }, 300)) << "the stage's two rewards";
  EXPECT_EQ(shownRewardIcons(), (std::vector<std::string>{iconOf(10001), iconOf(4001)}));
  driver->screenshot("battle-victory-e2e");
  auto* victory = dynamic_cast<app::BattleSuccessLayer*>(driver->find("BattleSuccessLayer"));
  ASSERT_TRUE(victory && driver->runUntil([&] { return victory->isOver() && !victory->levelBarRunning(); }, 900));
  // The experience and gold the dialog announced are what the server paid, and the bar ends on
  // the record both sides now hold.
  const auto& serverInfo = driver->game().player().info;
  const std::int64_t paidExp = serverInfo.exp() - serverExpBefore;
  EXPECT_EQ(paidExp, app::CFightData::getPkExp(levelBefore));
  EXPECT_EQ(victory->uimap().at<engine::Text>("Text_exp_N").string(), std::to_string(paidExp));
  EXPECT_EQ(victory->uimap().at<engine::Text>("Text_glod_N").string(), std::to_string(player.gold - goldBefore));
  EXPECT_EQ(player.gold - goldBefore, app::CFightData::getPkGlod(levelBefore)) << "the reply's gold reached the record";
  EXPECT_EQ(player.exp, expBefore + paidExp);
  EXPECT_EQ(player.exp, serverInfo.exp());
  EXPECT_EQ(player.level, serverInfo.level());
  const auto nextMax = driver->client().link().config().row("st_player_level_config", player.level + 1).integer("exp");
  EXPECT_EQ(victory->uimap().at<engine::Text>("Text_myleve").string(), app::BattleResultSources::levelText(player.level));
  EXPECT_EQ(victory->uimap().at<engine::Text>("Text_num").string(), std::to_string(player.exp) + "/" + std::to_string(nextMax));
  EXPECT_NEAR(victory->uimap().at<engine::LoadingBar>("LoadingBar_1").percent(),
              static_cast<double>(player.exp) * 100 / static_cast<double>(nextMax), 0.01);
  driver->runUntil([] { return false; }, 30);
  ASSERT_TRUE(driver->tap("BattleSuccessLayer"));
  EXPECT_TRUE(at("TollgateScene")) << "a main-line stage comes back to the map";
}

// The battle HUD as a stage battle shows it: its side panels on the screen's edges, the
// engine's round on its counter, the speed cycle stored on the device, and the skip of a stage
// not yet won refused with the VIP toast below the skip's VIP level.
TEST_F(StageBattleRoad, TheHudKeepsToTheScreenEdgesCountsRoundsCyclesSpeedAndRefusesTheSkip) {
  ASSERT_NO_FATAL_FAILURE(logInToHome());
  driver->client().link().data().roleData().vip_info().vip_level = 1;  // the skip asks for VIP 2
  engine::KeyValueStore::shared().setDouble("Time_Scale", 1);
  ASSERT_NO_FATAL_FAILURE(startStage(40003));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  auto* scene = dynamic_cast<app::BattleScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene && scene->uiLayer());
  app::BattleUILayer& hud = *scene->uiLayer();
  const engine::Size screen = engine::Director::instance().visibleSize();
  engine::Node* left = hud.findByName("Panel_left");
  engine::Node* right = hud.findByName("Panel_right");
  ASSERT_TRUE(left && right) << "the HUD is its layout";
  EXPECT_FLOAT_EQ(left->convertToWorldSpace({0, 0}).x, 0);
  EXPECT_FLOAT_EQ(right->convertToWorldSpace({right->contentSize().width, 0}).x, screen.width);

  const auto round = [&] {
    auto* counter = dynamic_cast<engine::AtlasLabel*>(driver->find("AtlasLabel_Times"));
    return counter ? counter->string() : "";
  };
  EXPECT_EQ(round(), "0/20");
  // The stage's new pet is presented and its story told before the fight: each is tapped away.
  int frames = 0;
  ASSERT_TRUE(driver->runUntil(
      [&] {
        if (++frames % 30 == 0) {
          for (const auto& child : engine::Director::instance().runningScene()->children())
            if (dynamic_cast<app::PetAppearAniLayer*>(child.get())) driver->tap(*child);
          if (engine::Node* story = driver->find("StoryNode"); story && story->isVisible()) driver->tap(*story);
        }
        return round() != "0/20";
      },
      3000))
      << "the first step shows its round";
  EXPECT_EQ(round(), "1/20");
  ASSERT_TRUE(scene->battle());
  EXPECT_EQ(scene->battle()->GetRound(), 1);
  ASSERT_TRUE(shows("Button_autoFight"));

  // The sample player meets the gate of speed 3: 1, 2, 3 and back to 1, each kept on the device.
  const char* buttons[] = {"Button_speedX1", "Button_speedX2", "Button_speedX3"};
  for (const double next : {2.0, 3.0, 1.0}) {
    SCOPED_TRACE(next);
    const int lit = static_cast<int>(driver->client().link().stage().fight.speed) - 1;
    for (int i = 0; i < 3; ++i) {
      engine::Node* button = hud.findByName(buttons[i]);
      ASSERT_TRUE(button) << buttons[i];
      EXPECT_EQ(button->isVisible(), i == lit) << buttons[i];
    }
    ASSERT_TRUE(driver->tap(buttons[lit]));
    EXPECT_EQ(driver->client().link().stage().fight.speed, next);
    EXPECT_EQ(engine::KeyValueStore::shared().getDouble("Time_Scale"), next);
    EXPECT_EQ(engine::Director::instance().timeScale(), static_cast<float>(next));
  }

  ASSERT_TRUE(driver->tap("Button_autoFight"));
  EXPECT_EQ(textOf("Text_tip_N"), "三星通關或VIP2可跳過戰鬥");
  EXPECT_FALSE(scene->ended()) << "the battle plays on";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("MoveMessage") == nullptr; }, 600)) << "the toast goes";
  // The fighters held still while the picture is taken: the battle goes on under the HUD.
  engine::Director::instance().pause();
  driver->screenshot("battle/hud_stage");
  engine::Director::instance().resume();
}

TEST_F(StageBattleRoad, AReplayTheClientLosesStillShowsTheServersVictory) {
  ASSERT_NO_FATAL_FAILURE(logInToHome());
  const auto outcome = stageBattles()->decide(40002, wonSeed());
  ASSERT_TRUE(outcome && !outcome->stars.empty());
  startStageAsTheDialogDoes(40002);
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  // The sample player's VIP level may skip: the engine runs the rest of the replay at once.
  ASSERT_TRUE(shows("Button_autoFight", 600));
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  ASSERT_TRUE(shows("BattleSuccessLayer", 600));
  auto* scene = dynamic_cast<app::BattleScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene);
  EXPECT_NE(scene->logicResult(), 2) << "the client's own replay of this stage is not won";
  ASSERT_TRUE(driver->runUntil([&] { return shownRewardIcons().size() == 1; }, 300));
  EXPECT_EQ(shownRewardIcons(), std::vector<std::string>{iconOf(10003)});
  // The stage keeps the server's stars on both sides.
  const auto& records = driver->client().link().stage().tollgate;
  EXPECT_EQ(records.getTollgateStarNum(40002), static_cast<int>(outcome->stars.size()));
  EXPECT_EQ(driver->game().tollgates().stages().at(40002).stars, static_cast<int>(outcome->stars.size()));
  EXPECT_TRUE(records.canEnterTollgate(40003) || !records.isTollgateInLair(40003)) << "the next stage opens";
  EXPECT_NE(app::LastBattleLog::text().find("\n"), std::string::npos) << "the battle's log waits for a desync report";
  EXPECT_GT(app::LastBattleLog::text().size(), 100u);
}

// The stone-bridge stage tells its story on its first clear: a line held until tapped, a
// fighter entering and one leaving (which only go on with the step: the sides carry no story
// marks), the end on the death of the enemy at slot 5 or at round 2, whichever comes first (here
// the round).
TEST_F(StageBattleRoad, AStageStoryShowsItsLineGoesOnThroughItsFightersAndEndsTheBattleAsWon) {
  ASSERT_NO_FATAL_FAILURE(logInToHome());
  startStageAsTheDialogDoes(40006);
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  auto* scene = dynamic_cast<app::BattleScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene);
  const app::CFightData& fight = driver->client().link().stage().fight;
  ASSERT_EQ(fight.scene_adder.count(1), 1u) << "the entering fighter is queued with its wave";
  EXPECT_EQ(fight.scene_adder.at(1).front().record.sky, (fight::StoryMark{1, 1}));
  EXPECT_EQ(fight.scene_remover.count(1), 1u);
  ASSERT_TRUE(driver->runUntil([&] { return !storyLine().empty(); }, 900));
  EXPECT_EQ(storyLine(), "石橋的守衛擋住了去路！");
  const int step = scene->battle()->GetStep();
  driver->runUntil([] { return false; }, 120);
  EXPECT_EQ(scene->battle()->GetStep(), step) << "no engine step while the line waits";
  driver->screenshot("battle-story-e2e");
  ASSERT_TRUE(driver->tap("StoryNode"));
  ASSERT_TRUE(driver->runUntil([&] { return !scene->running(); }, 3000)) << "the rows of fighters hold nothing";
  EXPECT_GT(scene->battle()->GetStep(), step);
  // The sample lineup's pets, built from the tables, do not fell the guard in the first round.
  EXPECT_EQ(scene->battle()->GetRound(), 2) << "the forced end of round 2 comes before the guard falls";
  const auto& shown = scene->handedWaves().front();
  EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const fight::FightPack& pack) {
    return pack.cmd == fight::FIGHTCMD::DEATH && pack.id == 5 && pack.camp == fight::CAMPTYPE::PEER;
  })) << "the guard still stands";
  bool closingLine = false;
  ASSERT_TRUE(driver->runUntil(
      [&] {
        closingLine = closingLine || storyLine() == "守衛逃走了，過橋吧！";
        return driver->find("BattleSuccessLayer") != nullptr;
      },
      600))
      << "the story's end is a won battle";
  EXPECT_FALSE(closingLine) << "the story's end closed the battle, not the won wave";
  EXPECT_FALSE(fight.findHero(4, fight::CAMPTYPE::PEER)) << "nothing merged the entrant into the enemy side";
  EXPECT_GE(driver->client().link().stage().tollgate.getTollgateStarNum(40006), 1) << "the server's stars";
}

// The developer bench's test mode belongs to its own battles: a stage battle fought after one
// is scored, paid and left as any stage battle, not as a bench battle.
TEST_F(StageBattleRoad, AStageBattleAfterABenchBattleIsScoredAndPaidAsAnyOther) {
  ASSERT_NO_FATAL_FAILURE(logInToHome());
  testsupport::writeBattleBench(driver->writable());
  ASSERT_NE(driver->client().myApp().enterScene("TestBattleScene"), nullptr);
  ASSERT_TRUE(shows("Button_battle_test"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_battle_test"));
  ASSERT_TRUE(at("BattleScene"));
  const app::CFightData& fight = driver->client().link().stage().fight;
  ASSERT_TRUE(fight.test_battle) << "the bench's own battle";
  driver->runUntil([] { return false; }, 120);
  app::global::QelEventCenter().DispichEvent(app::QelEvent::BattleExit);  // the pause popup's quit
  ASSERT_TRUE(at("TestBattleScene"));

  const auto& player = driver->client().link().data().roleData().player_info();
  const int levelBefore = player.level;
  const std::int64_t serverExpBefore = driver->game().player().info.exp();
  ASSERT_NO_FATAL_FAILURE(startStage(40001));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_FALSE(fight.test_battle) << "a stage battle is no bench battle";
  ASSERT_TRUE(runToVictory());
  auto* victory = dynamic_cast<app::BattleSuccessLayer*>(driver->find("BattleSuccessLayer"));
  ASSERT_TRUE(victory && driver->runUntil([&] { return victory->isOver() && !victory->levelBarRunning(); }, 900));
  const std::int64_t paidExp = driver->game().player().info.exp() - serverExpBefore;
  EXPECT_EQ(paidExp, app::CFightData::getPkExp(levelBefore));
  EXPECT_EQ(victory->uimap().at<engine::Text>("Text_exp_N").string(), std::to_string(paidExp)) << "the stage's figures show";
  EXPECT_FALSE(driver->client().link().stage().tollgate.tollgate_data[40001].star.empty()) << "the stars are the stage's";
  driver->runUntil([] { return false; }, 30);
  ASSERT_TRUE(driver->tap("BattleSuccessLayer"));
  EXPECT_TRUE(at("TollgateScene")) << "a main-line stage comes back to the map, not to the bench";
}

}  // namespace
