// Treasure robbing in the running client against the local server: the hub entered from the
// play hub, a missing fragment robbed through the opponent list until it drops (each rob a
// battle replayed on the server's seed, the hub back on the same treasure), the treasure
// combined and counted towards the rob tasks; a five-times sweep ended by a refusal with its
// code, and a one-key sweep ended silently by one.
#include "login/StageRoad.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Rob/RobLayer.h"
#include "app/screens/Rob/RobPromptLayer.h"
#include "app/screens/Rob/RobScene.h"
#include "app/screens/Rob/RobSweeping.h"
#include "app/screens/Rob/RobUseGrassLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "fight/BattleEnums.h"

#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <functional>

namespace {

using app::RobScene;

constexpr std::int64_t kTreasure = 310003;
constexpr std::int64_t kMissing = 310033;  // the sample player holds the other two fragments

class RobRoad : public logintest::StageRoad {
 protected:
  // With `everyHitMissed`, the pets of every side (built by the one attribute rule) have no hit
  // chance: each battle runs to the round cap, which the attacker loses.
  void logInToRobbing(int level, int vigor, bool everyHitMissed = false) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this, level, vigor, everyHitMissed](devserver::GameServer::Options& o) {
      if (everyHitMissed) o.player.petRates[fight::HEROATTRTYPE::HIT] = 0;
      o.player.info.set_level(level);
      o.player.info.set_vigor(vigor);
      o.player.info.set_guide(0);
      o.stageBattles = packagedBattles();
      o.nextSeed = [this] { return seed; };
    }}));
  }
  // A seed on which the player beats the opponent at `index` of the list just shown.
  void winAgainst(int index) {
    for (seed = 1; seed < 500; ++seed)
      if (driver->game().robbing().wouldWin(index, seed).value_or(false)) return;
    FAIL() << "no seed beats opponent " << index;
  }
  RobScene* hub() { return dynamic_cast<RobScene*>(driver->client().myApp().getCurrentView().get()); }
  void enterHub() {
    ASSERT_TRUE(driver->tap("Button_maoxian"));
    ASSERT_TRUE(at("OtherPKScene"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Image_xunbao") && !driver->alertShown(); }, 300));
    driver->settle();
    ASSERT_TRUE(driver->tap("Image_xunbao"));
    ASSERT_TRUE(at("RobScene"));
    driver->settle();
  }
  std::int64_t held(std::int64_t item) {
    app::DyDataManager* model = app::kitModel();
    return model ? model->bagData().itemNum(item, app::Define::Item_Type::ITEM) : -1;
  }
  // Opens the opponent list from the missing fragment's cell and waits for its rows.
  app::RobLayer* openOpponents() {
    if (!driver->tap("FileNode_daoju_3")) return nullptr;
    if (!driver->runUntil([] { return popup<app::RobLayer>() && !popup<app::RobLayer>()->rows().empty(); }, 600)) return nullptr;
    driver->settle();
    return popup<app::RobLayer>();
  }
  template <class Popup>
  static Popup* popup() { return StageRoad::popup<Popup>(); }
};

TEST_F(RobRoad, AFragmentRobbedUntilItDropsAndTheTreasureCombined) {
  ASSERT_NO_FATAL_FAILURE(logInToRobbing(40, 20));
  ASSERT_NO_FATAL_FAILURE(enterHub());
  // The two fixed treasures are listed, by id, the first selected, with its three fragments.
  ASSERT_NE(hub(), nullptr) << driver->sceneName();
  ASSERT_TRUE(hub()->uimap().find("FileNode_daoju_3") && hub()->uimap().find("FileNode_daoju_4"));
  ASSERT_GE(hub()->treasures().size(), 2u);
  EXPECT_EQ(hub()->treasures()[0], kTreasure);
  EXPECT_EQ(hub()->selectedTreasure(), kTreasure);
  EXPECT_TRUE(hub()->uimap().find("FileNode_daoju_3")->isVisible());
  EXPECT_FALSE(hub()->uimap().find("FileNode_daoju_4")->isVisible());
  EXPECT_EQ(held(kMissing), 0);
  driver->screenshot("arena/rob-hub");

  // A combine without the full set is refused on the screen.
  const int combines = sent(game_cmd::CTreasureCombine);
  ASSERT_TRUE(driver->tap("Button_hecheng"));
  EXPECT_EQ(sent(game_cmd::CTreasureCombine), combines);

  auto& server = driver->game().robbing();
  int robs = 0;
  while (held(kMissing) == 0 && robs < 8) {
    app::RobLayer* list = openOpponents();
    ASSERT_NE(list, nullptr) << driver->alertText();
    ASSERT_NO_FATAL_FAILURE(winAgainst(3));
    if (robs == 0) driver->screenshot("arena/rob-opponents");
    // The robot with the high chance: its rob-once button (the player has the five-times right).
    engine::Node* once = list->rows()[2].find("Button_duobao_1");
    ASSERT_TRUE(once && once->isVisible());
    EXPECT_FALSE(list->rows()[0].find("Button_duobao_5")->isVisible()) << "a player row never offers five times";
    ASSERT_TRUE(driver->tap(*once));
    ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
    ++robs;
    ASSERT_TRUE(driver->playBattleToEnd().has_value());
    ASSERT_TRUE(at("RobScene", 2000));
    driver->settle();
    EXPECT_EQ(hub()->selectedTreasure(), kTreasure) << "the hub comes back on the treasure robbed for";
  }
  ASSERT_EQ(held(kMissing), 1) << "no fragment dropped in " << robs << " robs";
  EXPECT_EQ(server.robs(), robs);
  EXPECT_TRUE(hub()->uimap().find("Image_hongdian_2")->isVisible()) << "the set is complete";

  ASSERT_TRUE(driver->tap("Button_hecheng"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RewardAlert>() != nullptr; }, 300)) << driver->alertText();
  for (std::int64_t piece : {310031, 310032, 310033}) EXPECT_EQ(held(piece), 0);
  const auto& tasks = app::kitModel()->treasureData().state().RewardList;
  for (const auto& task : tasks) {
    if (task.config_id == 1) { EXPECT_EQ(task.current_num, robs) << "every rob counts towards the rob task"; }
  }
  driver->settle();
  driver->screenshot("arena/rob-combined");
}

// The server takes away what the five-times run needs before its first rob: the run ends with
// the refusal in words that name what is missing, and nothing more is sent.
TEST_F(RobRoad, AFiveTimesSweepEndsOnARefusalWithItsCode) {
  const struct {
    const char* what;
    std::function<void(devserver::GameServer&)> takeAway;
    std::string words;
  } cases[] = {
      {"the five-times right", [](devserver::GameServer& g) { g.player().info.set_level(5); }, "等級不夠"},
      {"the vigor", [](devserver::GameServer& g) { g.player().info.set_vigor(1); },
       app::MoveMessage::retText(error_message::VIGOR_NOT_ENOUGH)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(logInToRobbing(40, 20));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    app::RobLayer* list = openOpponents();
    ASSERT_NE(list, nullptr);
    const int sentBefore = sent(game_cmd::CTreasureFastRob);
    c.takeAway(driver->game());
    ASSERT_TRUE(driver->tap(*list->rows()[2].find("Button_duobao_5")));
    ASSERT_TRUE(driver->runUntil([] { return popup<app::RobSweeping>() && !popup<app::RobSweeping>()->running(); }, 600));
    auto* sweep = popup<app::RobSweeping>();
    EXPECT_EQ(sweep->rows(), 0);
    EXPECT_FALSE(sweep->stopLayerShown());
    EXPECT_TRUE(sweep->uimap().find("Button_queren")->isVisible());
    EXPECT_NE(driver->alertText().find(c.words), std::string::npos) << driver->alertText();
    EXPECT_EQ(sent(game_cmd::CTreasureFastRob), sentBefore + 1) << "nothing more is sent";
    driver.reset();  // the next case logs in afresh
  }
  EXPECT_NE(app::MoveMessage::retText(error_message::VIGOR_NOT_ENOUGH).find("精力"), std::string::npos);
}

// A bought truce stands through a robot row's rob-once and five-times run for a player with the
// five-times right, on the server as on the hub; a player row's rob ends it on both.
TEST_F(RobRoad, ATruceStandsThroughARobotsRobsAndEndsWithAPlayersRob) {
  ASSERT_NO_FATAL_FAILURE(logInToRobbing(40, 20, true));
  auto& server = driver->game().robbing();
  ASSERT_NO_FATAL_FAILURE(enterHub());
  // The truce item the sample player holds, used from the hub.
  ASSERT_TRUE(driver->tap("Button_xingyuncao"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobUseGrassLayer>() != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->tap("FileNode_mianzhan_xiao"));
  const auto truce = [] { return app::kitModel()->treasureData().state().protect_finish_timestamp; };
  ASSERT_TRUE(driver->runUntil([&] { return truce() > 0 && popup<app::RobUseGrassLayer>() == nullptr; }, 300)) << "the truce runs";
  const std::int64_t end = server.truceEnd();
  ASSERT_EQ(truce(), end);

  // Robs lost on purpose keep the fragment missing, so that the list opens again each time.
  app::RobLayer* list = openOpponents();
  ASSERT_NE(list, nullptr);
  for (seed = 1; seed < 500 && server.wouldWin(3, seed).value_or(true); ++seed) {
  }
  ASSERT_FALSE(server.wouldWin(3, seed).value_or(true)) << "no seed loses to the robot";
  ASSERT_TRUE(driver->tap(*list->rows()[2].find("Button_duobao_1")));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  ASSERT_TRUE(driver->playBattleToEnd().has_value());
  ASSERT_TRUE(at("RobScene", 2000));
  driver->settle();
  EXPECT_EQ(server.truceEnd(), end) << "a robot's rob-once";
  EXPECT_EQ(truce(), end);

  list = openOpponents();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(driver->tap(*list->rows()[2].find("Button_duobao_5")));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobSweeping>() && !popup<app::RobSweeping>()->running(); }, 900));
  EXPECT_GT(popup<app::RobSweeping>()->rows(), 0);
  EXPECT_EQ(server.truceEnd(), end) << "a robot's five-times run";
  EXPECT_EQ(truce(), end);
  // The five answers come as fast as the link reads them, so on a slow build the run can end
  // within the frames of the window's opening effect, which swallows every tap: let it open.
  driver->settle();
  ASSERT_TRUE(driver->tap(*popup<app::RobSweeping>()->uimap().find("Button_queren")));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobSweeping>() == nullptr; }, 120)) << "OK closes the run's window";

  list = openOpponents();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->rows()[0].find("Button_duobao")->isVisible()) << "a player row's single rob";
  ASSERT_TRUE(driver->tap(*list->rows()[0].find("Button_duobao")));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  EXPECT_EQ(server.truceEnd(), 0);
  EXPECT_EQ(truce(), 0);
}

TEST_F(RobRoad, AOneKeySweepEndsSilentlyWhenTheVigorRunsOut) {
  // Level 60 opens the one key; vigor for one rob and no vigor item.
  ASSERT_NO_FATAL_FAILURE(logInToRobbing(60, 3));
  ASSERT_NO_FATAL_FAILURE(enterHub());
  // The second fixed treasure, of which nothing is held: one taken fragment does not complete it.
  ASSERT_TRUE(driver->tap("Button_you"));
  ASSERT_EQ(hub()->selectedTreasure(), 310004);
  ASSERT_TRUE(driver->tap("Button_onekey"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobPromptLayer>() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("arena/rob-onekey-prompt");
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobSweeping>() && !popup<app::RobSweeping>()->running(); }, 900));
  auto* sweep = popup<app::RobSweeping>();
  EXPECT_EQ(sent(game_cmd::CTreasureAutoRob), 2) << "the second request is refused for want of vigor";
  EXPECT_EQ(sweep->rows(), 1);
  EXPECT_FALSE(sweep->stopLayerShown());
  EXPECT_TRUE(sweep->uimap().find("Button_queren")->isVisible());
  EXPECT_FALSE(driver->alertShown()) << "the one key ends without a message";
  driver->settle();
  driver->screenshot("arena/rob-sweep");
}

// The robbing tutorial as a player follows its pointers, from the level-up tip of level 14: the
// play hub's robbing card, the treasure's first fragment (the one missing), the third row's rob
// (a robot row, which shows rob-once to a player with the five-times right), the battle, then
// the combine, which leads on to the lineup.
TEST_F(RobRoad, TheTutorialPointersLeadFromTheLevelUpTipThroughARobToTheCombine) {
  logintest::ServerSetup setup;
  setup.adjust = [this](devserver::GameServer::Options& o) {
    o.player.info.set_level(14);
    o.player.info.set_vigor(20);
    o.player.info.set_guide(0);
    o.stageBattles = packagedBattles();
    o.nextSeed = [this] { return seed; };
  };
  driver = std::make_unique<logintest::ClientDriver>(setup);
  // The tutorial robs the set's first fragment: the player holds the other two.
  const devserver::Send quiet = [](std::uint32_t, const google::protobuf::Message*) {};
  auto& goods = driver->game().goods();
  goods.set(devserver::PlayerGoods::kItem, 310031, 0, quiet);
  goods.set(devserver::PlayerGoods::kItem, 310033, 1, quiet);
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("player")) << driver->alertText();
  driver->settle();
  auto& guide = app::kitModel()->roleData().player_info().guide;
  ASSERT_GE(14, app::kitConst("level_5times")) << "the tutorial's player has the five-times right";

  ASSERT_TRUE(app::tipsLeveUpLayer::show(13, 14));
  ASSERT_TRUE(driver->followTutorialHand()) << "the level-up tip's pointer";
  ASSERT_TRUE(at("OtherPKScene"));
  EXPECT_EQ(guide, 174);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Image_xunbao") != nullptr; }, 300));
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Image_xunbao"))) << "the robbing card";
  ASSERT_TRUE(at("RobScene"));
  EXPECT_EQ(guide, 175);
  ASSERT_TRUE(driver->followTutorialHand()) << "the first fragment";
  EXPECT_EQ(guide, 176);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::RobLayer>() && popup<app::RobLayer>()->rows().size() >= 3; }, 600));
  app::RobLayer* list = popup<app::RobLayer>();
  EXPECT_EQ(list->chipId(), 310031);
  // A seed that beats the robot of row 3 and takes the fragment from it (its chance is 60 in 100,
  // drawn from the seed for the first rob).
  for (seed = 1; seed < 500; ++seed)
    if (seed % 100 < 60 && driver->game().robbing().wouldWin(3, seed).value_or(false)) break;
  ASSERT_LT(seed, 500);
  engine::Node* once = list->rows()[2].find("Button_duobao_1");
  ASSERT_TRUE(once && once->isVisible());
  EXPECT_FALSE(list->rows()[2].find("Button_duobao")->isVisible());
  ASSERT_TRUE(driver->followTutorialHandTo(once)) << "row 3's rob-once";
  EXPECT_EQ(guide, 177);
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  const auto won = driver->playBattleToEnd();
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  ASSERT_TRUE(at("RobScene", 2000));
  EXPECT_EQ(held(310031), 1) << "the tutorial's rob took the fragment";
  ASSERT_TRUE(driver->followTutorialHandTo(hub()->uimap().find("Button_hecheng"))) << "the combine";
  ASSERT_TRUE(driver->runUntil([&] { return guide == 178; }, 60));
  ASSERT_TRUE(at("TeamScene", 900)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CTreasureCombine), 1);
}

}  // namespace
