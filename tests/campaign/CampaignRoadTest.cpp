// The campaign as the player walks it in the running client against the local server: the map
// from the home screen, the avatar's walk to a stage, its dialog, a lineup change, the battles
// fought by the saved lineup, stars, the stage and star chests, a sweep of a three-star stage and
// a stage that stays open when it is lost, and the map as a rainy battle comes back to it.
#include "login/ClientDriver.h"

#include "TableRows.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/Tollgate/ChapterScene.h"
#include "app/screens/Tollgate/TollgateChapterNode.h"
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/Tollgate/TollgateScene.h"
#include "app/screens/Tollgate/TollgateSweeping.h"
#include "app/screens/kit/HelpNode.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/TouchLock.h"

#include "fight/BattleEnums.h"
#include "packages/proto/ErrorMessage.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/ImageCatalog.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using logintest::ClientDriver;

constexpr int kChapterOne = 10001;
constexpr int kFirstStage = 40003;
constexpr int kBossStage = 40007;

std::shared_ptr<const devserver::StageBattles> stageBattles() {
  static const auto battles = [] {
    std::string error;
    auto loaded = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data",
                                                testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(loaded) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*loaded));
  }();
  return battles;
}

class CampaignRoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(false)); }
  // With `everyHitMissed`, the player's pets have no hit chance: a stage battle runs to the
  // round cap, which the player loses.
  void start(bool everyHitMissed) {
    driver.reset();
    logintest::ServerSetup setup;
    setup.adjust = [everyHitMissed](devserver::GameServer::Options& options) {
      options.stageBattles = stageBattles();
      options.nextSeed = [] { return std::int64_t{7}; };
      if (everyHitMissed) options.player.petRates[fight::HEROATTRTYPE::HIT] = 0;
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }

  app::DyTollgate& records() { return driver->client().link().stage().tollgate; }
  app::TollgateScene* map() {
    return dynamic_cast<app::TollgateScene*>(driver->client().myApp().getCurrentView().get());
  }
  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr && driver->find(node)->isVisible(); }, frames);
  }
  std::string textOf(const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(driver->find(name));
    return text ? text->string() : "";
  }

  // The map from the home screen, or the map a stage battle came back to.
  void openMap() {
    ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "HomeScene" || driver->sceneName() == "TollgateScene"; }))
        << driver->alertText();
    if (driver->sceneName() == "HomeScene") {
      driver->settle();
      ASSERT_TRUE(driver->tap("Button_fuben"));
      ASSERT_TRUE(at("TollgateScene")) << "the home screen's map button";
    }
    ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
    driver->runUntil([] { return false; }, 70);  // the chapter's title intro
  }

  // The map entered at a tutorial step, once its chapter's title intro has given input back.
  void enterMapAt(double step) {
    driver->client().link().data().roleData().player_info().guide = step;
    driver->client().myApp().enterScene("TollgateScene");
    ASSERT_TRUE(at("TollgateScene"));
    ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
    driver->runUntil([] { return false; }, 90);  // the chapter's title intro holds input for its first second
  }

  // Taps a stage button and waits for its dialog (after the avatar's walk when it is the next one).
  void openStage(int button) {
    ASSERT_TRUE(driver->tap("FileNode_Button_" + std::to_string(button)));
    ASSERT_TRUE(shows("Button_challenge", 1200)) << "the stage dialog opens";
    driver->settle();
  }

  // A stage won with three stars, in the client's records and on the server.
  void winWithThreeStars(int stage) {
    records().tollgateChange(stage, {{1, false}, {2, false}, {3, false}});
    driver->game().tollgates().recordWin(stage, 3);
  }

  app::TollgateFirstkillInfoLayer* firstKill() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (auto* popup = dynamic_cast<app::TollgateFirstkillInfoLayer*>(child.get())) return popup;
    return nullptr;
  }

  engine::Node* presentation() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (dynamic_cast<app::PetAppearAniLayer*>(child.get())) return child.get();
    return nullptr;
  }

  // Starts the open dialog's battle and plays it to its end screen; true when it was won.
  bool fight() {
    if (!driver->tap("Button_challenge")) return false;
    if (!at("BattleScene")) return false;
    const auto won = driver->playBattleToEnd();
    EXPECT_TRUE(won.has_value()) << "the battle runs to its end";
    return won.value_or(false);
  }

  // A new lineup from the stage dialog's editor: two pets change battle places, saved on the
  // server, so that the stages after it are fought by the new lineup on both sides.
  void swapTwoBattlePlaces() {
    ASSERT_TRUE(driver->tap("Button_lineup"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("FormationLayer") != nullptr; }, 120));
    driver->settle();
    auto* editor = dynamic_cast<app::FormationLayer*>(driver->find("FormationLayer"));
    ASSERT_TRUE(editor);
    std::vector<int> taken;
    for (int place = 1; place <= 6; ++place)
      if (place != app::FormationLayer::kMainPlace && editor->places()[place].hero_unique_id != 0) taken.push_back(place);
    ASSERT_GE(taken.size(), 2u) << "two pets besides the main one";
    const int slotA = editor->places()[taken[0]].position, slotB = editor->places()[taken[1]].position;
    editor->changeFormationData(taken[0], taken[1]);
    ASSERT_TRUE(driver->tap(*app::findBelow(*editor, "Button_yes")));
    auto& server = driver->game().lineup();
    ASSERT_TRUE(driver->runUntil([&] { return server.slot(slotA)->battle_position() == taken[1]; }, 120)) << "saved on the server";
    EXPECT_EQ(server.slot(slotB)->battle_position(), taken[0]);
    auto& client = driver->client().link().data().teamFormationData().data;
    EXPECT_TRUE(driver->runUntil([&] { return client.at(slotA).battle_position == taken[1]; }, 120)) << "and in the client on its acceptance";
    EXPECT_EQ(client.at(slotB).battle_position, taken[0]);
    ASSERT_TRUE(shows("Button_challenge", 120)) << "back on the stage dialog";
    driver->settle();
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(CampaignRoad, ClearsTheFirstStagesWithStarsOpensTheStageChestAndSweeps) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_EQ(map()->shownChapter(), kChapterOne) << "the chapter the player is on";
  auto* node = map()->mapNode();
  EXPECT_TRUE(node->showsAvatar());
  EXPECT_EQ(node->positionTenths(), 0) << "nothing won: the avatar waits at the entry";
  EXPECT_TRUE(driver->find("FileNode_Button_1"));
  EXPECT_FALSE(driver->find("FileNode_Button_2")) << "stages after the next one are hidden";
  // The next stage's icon has played its entry and loops its idle.
  engine::Node* firstButton = driver->find("FileNode_Button_1");
  engine::Node* icon = firstButton ? app::TollgateChapterNode::stageIcon(*firstButton) : nullptr;
  auto* iconEffect = icon ? icon->childAs<engine::ArmatureNode>("TX_icon") : nullptr;
  ASSERT_TRUE(iconEffect);
  EXPECT_EQ(iconEffect->animation().currentMovement(), "TX_icon_xunhuan2");
  // The title intro played the clouds.
  engine::Node* clouds = driver->find("TX_yun");
  ASSERT_TRUE(clouds && clouds->isVisible());
  auto* cloudEffect = clouds->childAs<engine::ArmatureNode>("TX_yun");
  ASSERT_TRUE(cloudEffect && !cloudEffect->isStandIn());
  EXPECT_EQ(cloudEffect->animation().currentMovement(), "yun");
  driver->screenshot("campaign/chapter-map");

  const std::int64_t energyBefore = driver->client().link().data().roleData().player_info().energy;
  // Stage 1's reward row: two of item 9.
  const auto bagItem = [&] { return driver->client().link().data().bagData().itemNum(9, app::Define::Item_Type::ITEM); };
  const auto serverItem = [&] { return driver->game().goods().count(1, 9); };
  const std::int64_t heldBefore = bagItem();
  ASSERT_EQ(serverItem(), heldBefore);
  // Its drop list (seq_reward_1, list 310, which the stage dialog shows): ten diamonds a win.
  const auto diamonds = [&] { return driver->client().link().data().roleData().player_info().diamond; };
  const std::int64_t diamondsBefore = diamonds();
  for (int button = 1; button <= 3; ++button) {
    ASSERT_NO_FATAL_FAILURE(openStage(button));
    if (button == 1) driver->screenshot("campaign/stage-dialog");
    if (button == 1) { ASSERT_NO_FATAL_FAILURE(swapTwoBattlePlaces()); }
    ASSERT_TRUE(fight()) << "stage " << button << " is won by the saved lineup";
    if (button == 1) {
      EXPECT_EQ(bagItem(), heldBefore + 2) << "a won stage's rewards reach the bag";
      EXPECT_EQ(serverItem(), bagItem()) << "and the server's goods";
      EXPECT_EQ(diamonds(), diamondsBefore + 10) << "the drop list is paid too";
      EXPECT_EQ(driver->game().player().info.diamond(), diamonds());
    }
    const int stage = kFirstStage + button - 1;
    EXPECT_GT(records().getTollgateStarNum(stage), 0);
    EXPECT_EQ(driver->game().tollgates().stages().at(stage).stars, records().getTollgateStarNum(stage))
        << "client and server agree on the stars";
    ASSERT_NO_FATAL_FAILURE(openMap());
    if (button == 2) {
      // The second stage's chest: walking to stage 3 passes it, opens it and shows its rewards.
      ASSERT_TRUE(driver->tap("FileNode_Button_3"));
      ASSERT_TRUE(driver->runUntil([&] { return map()->mapNode()->isWalking(); }, 30));
      // The avatar's skeleton plays a walking pose on the way and a standing one at the chest.
      auto* figure = dynamic_cast<engine::ArmatureNode*>(map()->mapNode()->avatar());
      ASSERT_TRUE(figure && !figure->isStandIn());
      EXPECT_EQ(figure->animation().currentMovement(), map()->mapNode()->pose());
      EXPECT_EQ(map()->mapNode()->pose().find("_stand"), std::string::npos) << map()->mapNode()->pose();
      driver->runUntil([&] { return map()->mapNode()->positionTenths() == 21 && !map()->mapNode()->isWalking(); }, 600);
      EXPECT_NE(figure->animation().currentMovement().find("_stand"), std::string::npos) << figure->animation().currentMovement();
      driver->screenshot("campaign/chapter-map-walking");
      ASSERT_TRUE(shows("RewardAlert", 900)) << "the chest's rewards";
      EXPECT_EQ(driver->game().tollgates().stages().at(kFirstStage + 1).extra_reward, 0) << "claimed on the server";
      driver->runUntil([] { return false; }, 90);
      driver->tap("RewardAlert");
      ASSERT_TRUE(shows("Button_challenge", 900)) << "the walk goes on to stage 3's dialog";
      driver->settle();
      button = 3;
      ASSERT_TRUE(fight());
      EXPECT_GT(records().getTollgateStarNum(kFirstStage + 2), 0);
      ASSERT_NO_FATAL_FAILURE(openMap());
      break;
    }
  }
  EXPECT_LT(driver->client().link().data().roleData().player_info().energy, energyBefore) << "won stages cost energy";

  // The furthest stage, the fourth, brings rain to the map.
  engine::Node* weather = driver->find("UITX_changjingtianqi");
  ASSERT_TRUE(weather && weather->isVisible() && !weather->children().empty());
  auto* rain = dynamic_cast<engine::ArmatureNode*>(weather->children().front().get());
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->animation().currentMovement(), "rain");

  // The first star chest, reached with the stars won, opens and is claimed on the server.
  ASSERT_GE(records().getChapterStarNum(kChapterOne), 5);
  ASSERT_TRUE(driver->tap("Button_chest01"));
  engine::Node* chestHolder = driver->find("Image_chest_light_1");
  auto* opening = chestHolder ? chestHolder->childAs<engine::ArmatureNode>("TX_baoxiang") : nullptr;
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->animation().currentMovement(), "chest_3");
  const auto claimedOnServer = [&] {
    const auto& claimed = driver->game().tollgates().claimedChests(kChapterOne);
    return std::find(claimed.begin(), claimed.end(), 1) != claimed.end();
  };
  EXPECT_FALSE(claimedOnServer()) << "the claim goes out when the chest has opened";
  ASSERT_TRUE(driver->runUntil(claimedOnServer, 120));
  ASSERT_TRUE(shows("RewardAlert", 300)) << "the chest's rewards";
  driver->screenshot("campaign/star-chest-claimed");
  driver->runUntil([] { return false; }, 90);
  driver->tap("RewardAlert");
  driver->settle();

  // Sweep the first stage, won with three stars.
  ASSERT_EQ(records().getTollgateStarNum(kFirstStage), 3);
  ASSERT_NO_FATAL_FAILURE(openStage(1));
  const int triesBefore = records().getCanPkTimes(kFirstStage);
  const auto& player = driver->client().link().data().roleData().player_info();
  const std::int64_t level = player.level, expBefore = player.exp;
  ASSERT_TRUE(driver->tap("Button_sweep"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_again") && driver->find("Button_again")->isVisible(); }, 1200))
      << "the series stops by itself";
  const int swept = triesBefore - records().getCanPkTimes(kFirstStage);
  EXPECT_GT(swept, 0);
  // Every run pays the player's level x 10 exp: each run's row shows it, the total their sum,
  // and the player holds it on both sides.
  std::vector<std::string> expShown;
  const std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Text*>(&node); label && node.name() == "Text_exp") expShown.push_back(label->string());
    for (const auto& child : node.children()) collect(*child);
  };
  ASSERT_NE(driver->find("ScrollView_list"), nullptr);
  collect(*driver->find("ScrollView_list"));
  ASSERT_EQ(expShown.size(), static_cast<std::size_t>(swept + 1)) << "a row a run and the total";
  std::sort(expShown.begin(), expShown.end());
  EXPECT_EQ(std::count(expShown.begin(), expShown.end(), "經驗：" + std::to_string(level * 10)), swept) << expShown.front();
  EXPECT_NE(std::find(expShown.begin(), expShown.end(), "經驗：" + std::to_string(swept * level * 10)), expShown.end())
      << "the total: " << expShown.back();
  EXPECT_EQ(player.level, level) << "no level-up on the way";
  EXPECT_EQ(player.exp - expBefore, swept * level * 10);
  EXPECT_EQ(driver->game().player().info.exp(), player.exp);
  EXPECT_EQ(driver->game().tollgates().stages().at(kFirstStage).times, records().getTollgateTimes(kFirstStage))
      << "client and server count the same tries";
  driver->screenshot("campaign/sweeping");
}

// A win that takes the player to the next level raises the player's own character (the leading
// pet, 100000) with it: the server's and the client's leader stand at the new level, stronger.
TEST_F(CampaignRoad, AWinThatLevelsThePlayerUpRaisesTheLeaderWithIt) {
  constexpr std::int64_t kLeader = 100000;
  ASSERT_NO_FATAL_FAILURE(openMap());
  auto& server = driver->game();
  const int level = static_cast<int>(server.player().info.level());
  ASSERT_EQ(server.goods().hero(kLeader)->hero_level(), level) << "the leader stands at the player's level";
  const app::HeroData* leader = driver->client().link().data().dyHero().getHero(kLeader);
  ASSERT_NE(leader, nullptr);
  ASSERT_EQ(leader->level, level);
  const double attack = leader->attr.get(app::Define::Attr_Type::ATTACK);
  // One point short of the next level (st_player_level_config: 26950 from 35 to 36).
  ASSERT_EQ(level, 35);
  server.player().info.set_exp(26950 - 1);
  ASSERT_NO_FATAL_FAILURE(openStage(1));
  ASSERT_TRUE(fight());
  ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().data().roleData().player_info().level == level + 1; }, 600));
  EXPECT_EQ(server.goods().hero(kLeader)->hero_level(), level + 1);
  ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().data().dyHero().getHero(kLeader)->level == level + 1; }, 300))
      << "the client's leader grows with the player";
  EXPECT_GT(driver->client().link().data().dyHero().getHero(kLeader)->attr.get(app::Define::Attr_Type::ATTACK), attack);
}

// The main chapters after the tutorial's open at their enter_level: with every stage up to chapter
// 10009 (enter_level 35) won, the level-35 player's map shows 10009, not 10010 (40); the level
// rising to 40 opens 10010.
TEST_F(CampaignRoad, AChapterOpensAtItsEnterLevelOnceTheOneBeforeIsWon) {
  const auto lairs = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_lair");
  for (const auto& lair : lairs) {
    const std::int64_t chapter = devserver::number(lair, "chapter_id");
    if (chapter < kChapterOne || chapter > 10009) continue;
    const std::int64_t first = devserver::number(lair, "start_tollgate");
    for (std::int64_t i = 0; i < devserver::number(lair, "tollgate_num"); ++i) winWithThreeStars(static_cast<int>(first + i));
  }
  auto& info = driver->game().player().info;
  ASSERT_EQ(info.level(), 35);
  driver->client().myApp().enterScene("TollgateScene");
  ASSERT_TRUE(at("TollgateScene"));
  ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
  EXPECT_EQ(map()->shownChapter(), 10009) << "10010 asks level 40";

  // Level 40: the exp of levels 36 to 40 (st_player_level_config) from none held.
  const auto levels = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_player_level_config");
  info.set_exp(0);
  const devserver::Send push = [this](std::uint32_t cmd, const google::protobuf::Message* msg) { driver->game().push(cmd, msg); };
  std::int64_t needed = 0;
  for (int level = 36; level <= 40; ++level) needed += devserver::number(*devserver::findRow(levels, "level", level), "exp");
  driver->game().goods().addPlayerExp(needed, devserver::playerExpToNext(levels), 100, push);
  ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().data().roleData().player_info().level == 40; }, 300));
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(at("HomeScene"));
  driver->client().myApp().enterScene("TollgateScene");
  ASSERT_TRUE(at("TollgateScene"));
  ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
  EXPECT_EQ(map()->shownChapter(), 10010) << "opened at its enter_level";
}

// Once the title intro has parted them, the clouds are gone from the map, also when the map is
// built again after the clouds' animation was loaded (a layout node named like the effect would
// then show it standing still at its first frame, over the stages).
TEST_F(CampaignRoad, TheIntroCloudsLeaveTheMapOnEveryEntry) {
  const auto cloudsShown = [&] {
    std::vector<std::string> shown;
    engine::Node* holder = driver->find("TX_yun");
    if (holder == nullptr) return shown;
    std::function<void(engine::Node&, bool, int)> walk = [&](engine::Node& node, bool visible, int opacity) {
      visible = visible && node.isVisible();
      opacity = opacity * node.opacity() / 255;
      if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && visible && opacity > 0)
        shown.push_back(sprite->imageName() + " at " + std::to_string(static_cast<int>(node.convertToWorldSpace({0, 0}).x)));
      for (const auto& child : node.children()) walk(*child, visible, opacity);
    };
    bool visible = true;
    for (engine::Node* n = holder->parent(); n != nullptr; n = n->parent()) visible = visible && n->isVisible();
    walk(*holder, visible, 255);
    return shown;
  };
  for (int entry = 1; entry <= 2; ++entry) {
    if (entry == 2) {
      driver->client().myApp().enterScene("HomeScene");
      ASSERT_TRUE(at("HomeScene"));
    }
    ASSERT_NO_FATAL_FAILURE(openMap()) << entry;
    driver->runUntil([] { return false; }, 60);  // the clouds' second of parting
    const auto shown = cloudsShown();
    EXPECT_TRUE(shown.empty()) << "entry " << entry << ": " << (shown.empty() ? "" : shown.front());
  }
}

// Back from the campaign, the home screen parts the same clouds the map's title intro plays.
TEST_F(CampaignRoad, BackFromTheCampaignTheHomeScreenPartsTheClouds) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(at("HomeScene"));
  engine::Node* clouds = driver->find("TX_yun");
  ASSERT_TRUE(clouds && clouds->isVisible());
  auto* effect = clouds->childAs<engine::ArmatureNode>("TX_yun");
  ASSERT_TRUE(effect && !effect->isStandIn()) << "the clouds' description plays";
  EXPECT_EQ(effect->animation().currentMovement(), "yun");
}

// The map carries the helper panel, which folds itself while the mission is unfinished and shows
// the mission open once it is finished, and the broadcast bar with the queued entry.
TEST_F(CampaignRoad, TheMapCarriesTheHelperPanelFoldedByTheMissionAndTheBroadcastBar) {
  auto& role = driver->client().link().data().roleData();
  const std::string name = driver->client().link().data().config().row("st_helper", 5).text("name");
  ASSERT_FALSE(name.empty());
  const struct {
    int status;
    bool folded;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    role.state().helper.current_mission_id = 5;
    role.state().helper.status = c.status;
    app::NotifyEntry notice;
    notice.content = "廣播" + std::to_string(c.status);
    notice.duration = 30;
    role.Rollings().addRolling(notice);
    driver->client().myApp().enterScene("TollgateScene");
    ASSERT_TRUE(at("TollgateScene"));
    ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
    driver->runUntil([] { return false; }, 70);
    engine::Node* helper = driver->find("FileNode_help");
    ASSERT_TRUE(helper);
    auto* panel = helper->childAs<app::HelpNode>("HelpNode");
    ASSERT_TRUE(panel) << "the helper panel is built into its node";
    engine::Node& floor = panel->map().at("Image_floor");
    EXPECT_TRUE(floor.isVisible()) << c.status;
    EXPECT_EQ(panel->isFolded(), c.folded) << c.status;
    auto& title = panel->map().at<engine::Text>(c.folded ? "Text_help_down_N" : "Text_help_top");
    EXPECT_TRUE(title.isVisible()) << c.status;
    EXPECT_EQ(title.string(), name);
    // Open, the panel stands whole on the screen at its right edge; folded, it is parked past it.
    const float left = floor.convertToWorldSpace({0, 0}).x;
    if (c.folded) EXPECT_GE(left, 1024) << "folded";
    else EXPECT_FLOAT_EQ(left + floor.contentSize().width, 1024) << "open";

    engine::Node* bar = driver->find("FileNode_gundong");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible()) << "the bar shows the queued entry";
    auto* words = dynamic_cast<engine::Text*>(bar->findByName("Panel_txt")->children().front()->children().front().get());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->string(), notice.content);
    driver->screenshot(c.folded ? "campaign/chapter-map-helper-folded" : "campaign/chapter-map-helper");
  }
}

TEST_F(CampaignRoad, ALostStageStaysOpen) {
  // The chapter's boss beats a lineup that misses every hit.
  ASSERT_NO_FATAL_FAILURE(start(true));
  for (int stage = kFirstStage; stage < kBossStage; ++stage) driver->game().tollgates().recordWin(stage, 3);
  for (int stage = kFirstStage; stage < kBossStage; ++stage) records().tollgateChange(stage, {{1, false}, {2, false}, {3, false}});
  ASSERT_NO_FATAL_FAILURE(openMap());
  auto* node = map()->mapNode();
  ASSERT_EQ(node->positionTenths(), 40) << "the avatar stands on stage 4";
  ASSERT_TRUE(driver->find("FileNode_Button_5")) << "the boss stage is the next one";
  driver->screenshot("campaign/chapter-map-last-stage");
  ASSERT_TRUE(driver->tap("FileNode_Button_5"));
  EXPECT_TRUE(driver->runUntil([&] { return node->isWalking(); }, 30)) << "walks to the boss";
  EXPECT_TRUE(driver->runUntil([&] { return node->isDialogOpen(); }, 600)) << node->positionTenths();
  ASSERT_TRUE(shows("Button_challenge", 1200)) << "the stage dialog opens";
  driver->settle();
  EXPECT_FALSE(fight()) << "the boss wins";
  EXPECT_EQ(records().getTollgateStarNum(kBossStage), 0);
  EXPECT_TRUE(records().canEnterTollgate(kBossStage)) << "the stage stays open";
  EXPECT_EQ(driver->game().tollgates().stages().count(kBossStage), 0u);
}

// The server decides every claim. Stars the client holds but the server never saw (won on a
// link that dropped) make it refuse both chests: the refusal's text is shown, the mark set before
// the request is taken back, and each chest stays there, glowing, to be claimed again.
TEST_F(CampaignRoad, RefusedChestsShowTheRefusalAndStayClaimable) {
  for (int stage : {kFirstStage, kFirstStage + 1}) records().tollgateChange(stage, {{1, false}, {2, false}, {3, false}});
  ASSERT_NO_FATAL_FAILURE(openMap());
  const std::string refusal = app::MoveMessage::retText(error_message::ERROR_NUMBER);

  // The stage chest after stage 2: the avatar walks to it, it opens, the server refuses.
  engine::Node* stageChest = driver->find("Image_chest_1");
  ASSERT_TRUE(stageChest);
  const int lockBefore = app::TouchLock::shared().count();  // the lock is one for the process
  ASSERT_TRUE(driver->tap(*stageChest));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 900)) << "the refusal is shown";
  EXPECT_NE(driver->alertText().find("|" + refusal + "|"), std::string::npos) << driver->alertText();
  EXPECT_EQ(records().getOtherBoxState(kFirstStage + 1), app::DyTollgate::BOX_CAN_GET) << "the mark is taken back";
  engine::Node* glow = stageChest->childByTag(100);
  ASSERT_TRUE(glow);
  EXPECT_TRUE(glow->isVisible()) << "the chest glows again";
  EXPECT_NE(dynamic_cast<engine::ImageView*>(stageChest)->image(), "UI/fubendao/icon_xiaobaoxiang_2.png")
      << "and no longer looks opened";
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  EXPECT_EQ(app::TouchLock::shared().count(), lockBefore) << "input is given back";

  // The first star chest: the six stars reach its five, the server counts fewer.
  ASSERT_TRUE(driver->tap("Button_chest01"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is shown";
  EXPECT_NE(driver->alertText().find("|" + refusal + "|"), std::string::npos) << driver->alertText();
  EXPECT_FALSE(driver->find("RewardAlert"));
  EXPECT_TRUE(records().getChapterRewardDataIndex(kChapterOne).empty()) << "the chest is not marked claimed";
  engine::Node* chest = driver->find("Button_chest01");
  ASSERT_TRUE(chest);
  EXPECT_TRUE(chest->isVisible()) << "the chest is back on the map";
  EXPECT_TRUE(driver->find("Image_chest_light_1")->isVisible()) << "glowing, as a chest to claim";
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();

  // Once the server has the stars, the same chest is claimed.
  for (int stage : {kFirstStage, kFirstStage + 1}) driver->game().tollgates().recordWin(stage, 3);
  ASSERT_TRUE(driver->tap("Button_chest01"));
  ASSERT_TRUE(shows("RewardAlert", 300)) << "the chest's rewards";
  EXPECT_EQ(driver->game().tollgates().claimedChests(kChapterOne), std::vector<int>{1});
}

TEST_F(CampaignRoad, ChapterCarouselPicksAChapterForTheMap) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_TRUE(driver->tap("Button_chapter_select"));
  ASSERT_TRUE(at("ChapterScene"));
  auto* carousel = dynamic_cast<app::ChapterScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->currentIndex(), 1) << "the current chapter in the middle";
  // Each card shows its chapter's land picture, named by the chapter's icon id.
  for (const auto& [card, picture] : {std::pair{"Node_chapter_1", "UI/fubendao/land/1.png"},
                                      std::pair{"Node_chapter_2", "UI/fubendao/land/2.png"}}) {
    engine::Node* node = driver->find(card);
    ASSERT_TRUE(node) << card;
    auto* land = dynamic_cast<engine::ImageView*>(app::findBelow(*node, "Image_1"));
    ASSERT_TRUE(land) << card;
    EXPECT_EQ(land->image(), picture) << card;
  }
  driver->settle();  // the currency bar slides in
  driver->screenshot("campaign/chapter-carousel");
  auto touch = [&](engine::Vec2 from, engine::Vec2 to) {
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, from);
    if (from.x != to.x) engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Moved, 1, to);
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, to);
    driver->runUntil([] { return false; }, 40);
  };
  const engine::Vec2 middle{512, 300}, right{850, 300}, left{175, 300};
  touch(middle, left);
  EXPECT_EQ(carousel->currentIndex(), 1) << "the next chapter is locked: no slide towards it";
  ASSERT_EQ(driver->sceneName(), "ChapterScene") << "a drag that ends beside the middle card opens nothing";
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, right);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, right);
  EXPECT_EQ(carousel->currentIndex(), 1);
  EXPECT_TRUE(driver->find("Image_baseMap_01")) << "the locked card tells when it opens";
  driver->runUntil([] { return false; }, 40);
  touch(middle, middle);
  ASSERT_TRUE(at("TollgateScene")) << "the middle card opens its chapter on the map";
  EXPECT_EQ(map()->shownChapter(), kChapterOne);
}

// The buttons around the chapter row take their taps (the row claims only touches on its cards):
// the map button opens the map, the top bar's back button goes home.
TEST_F(CampaignRoad, TheChapterListsButtonsBesideTheRowAnswer) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  for (const auto& [button, scene] : {std::pair{"Button_tzss", "TollgateScene"}, std::pair{"Button_back", "HomeScene"}}) {
    ASSERT_TRUE(driver->tap("Button_chapter_select"));
    ASSERT_TRUE(at("ChapterScene"));
    driver->settle();  // the currency bar slides in
    ASSERT_TRUE(driver->tap(button)) << button;
    EXPECT_TRUE(at(scene)) << button << " leaves the chapter list for " << scene << "; it stays on " << driver->sceneName();
  }
}

TEST_F(CampaignRoad, TheFirstKillIsWatchedAndTheStageDialogOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_NO_FATAL_FAILURE(openStage(1));
  EXPECT_FALSE(driver->find("Image_firstkill")) << "nobody has cleared the stage yet";
  ASSERT_TRUE(fight());
  const std::string player = driver->client().link().data().roleData().player_info().name;
  EXPECT_EQ(records().getreplay_player_name(kFirstStage), player) << "the first clear is the player's own";
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_NO_FATAL_FAILURE(openStage(1));
  ASSERT_TRUE(shows("Image_firstkill"));
  EXPECT_EQ(textOf("Text_firstkill"), "首殺：" + player);
  ASSERT_TRUE(driver->tap("Image_firstkill"));
  ASSERT_TRUE(shows("Button_video")) << driver->alertText();
  driver->settle();
  driver->screenshot("campaign/first-kill");
  ASSERT_TRUE(firstKill());
  auto* killer = dynamic_cast<engine::Text*>(app::findBelow(*firstKill(), "Text_name"));
  ASSERT_TRUE(killer);
  EXPECT_EQ(killer->string(), player);
  EXPECT_EQ(records().look_tollgate_id, kFirstStage);

  ASSERT_TRUE(driver->tap("Button_video"));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_EQ(driver->client().link().stage().fight.pk_type, 2) << "played as a video";
  EXPECT_EQ(driver->client().link().stage().fight.seed, 7) << "the seed the stage was won with";
  ASSERT_TRUE(at("TollgateScene", 60000)) << "the video ends on the chapter map";
  ASSERT_TRUE(shows("Button_challenge", 600)) << "with the stage's dialog open again";
  EXPECT_EQ(records().current_tollgate_id, kFirstStage);
  EXPECT_EQ(driver->game().tollgates().stages().at(kFirstStage).times, 0) << "watching spends no try";

  driver->settle();
  ASSERT_TRUE(driver->tap("Image_firstkill"));
  ASSERT_TRUE(shows("Button_video"));
  driver->settle();
  ASSERT_TRUE(driver->tap(*app::findBelow(*firstKill(), "Button_close")));
  EXPECT_FALSE(firstKill()) << "it closes at once";
  EXPECT_EQ(records().look_tollgate_id, 0) << "closing forgets the stage";
  EXPECT_TRUE(driver->find("Button_challenge")) << "the dialog beneath stays";
}


TEST_F(CampaignRoad, TheTitleIntroBringsTheChapterNameIntoItsPlateBeforeInputComesBack) {
  ASSERT_NO_FATAL_FAILURE(openMap());
  engine::Node* plate = driver->find("Image_fubendi");
  engine::Node* name = driver->find("Text_fubendi");
  ASSERT_TRUE(plate && name);
  const engine::Vec2 namePlace = name->position(), platePlace = plate->position();
  EXPECT_FLOAT_EQ(name->scale(), 1.0f) << "the first intro is over";
  const auto ticks = [&](int frames) { driver->runUntil([] { return false; }, frames); };
  const int locksBefore = app::TouchLock::shared().count();

  map()->changeChapter(kChapterOne + 1);
  EXPECT_EQ(name->opacity(), 0) << "the name starts unseen, large and below the plate";
  EXPECT_FLOAT_EQ(name->scale(), 1 / app::TollgateScene::kNameShrink);
  EXPECT_LT(name->position().y, namePlace.y);
  EXPECT_GT(plate->position().y, platePlace.y) << "the plate starts above its place";
  EXPECT_GT(app::TouchLock::shared().count(), locksBefore);

  ticks(33);  // 0.55 s: faded in and waiting; the plate has dropped
  EXPECT_EQ(name->opacity(), 255);
  EXPECT_LT(name->position().y, namePlace.y);
  EXPECT_FLOAT_EQ(plate->position().y, platePlace.y);
  EXPECT_GT(app::TouchLock::shared().count(), locksBefore) << "input stays off until the name is in place";

  ticks(30);  // 1.05 s: risen into the plate at 0.4 of its intro size
  EXPECT_FLOAT_EQ(name->position().y, namePlace.y);
  EXPECT_NEAR(name->scale(), 1.0f, 1e-4);
  EXPECT_EQ(app::TouchLock::shared().count(), locksBefore);
  EXPECT_TRUE(plate->isVisible());

  EXPECT_TRUE(driver->runUntil([&] { return !plate->isVisible(); }, 60 * 60 + 10)) << "a minute later the title is put away";
  EXPECT_FALSE(name->isVisible());
}

// The stage dialog's tutorial steps, each on a dialog opened over the map: the pointer on the
// challenge button starts the battle, the step in force is saved on the server and the step moves
// on as the dialog's table says; the two dialogues move on when tapped away.
TEST_F(CampaignRoad, EachStageDialogTutorialStepStartsTheBattleAndMovesOn) {
  struct Case {
    double step;
    bool dialogue;
    double next;
    // What the server holds after the challenge tap: the map's pointer to the stage; after a
    // chapter's last stage (68, 111), won, the step past the chapter's popup.
    std::int64_t saved;
  };
  const Case cases[] = {
      {11, false, 12, 10},     {29, false, 31, 28},    {48, false, 49, 47},    {66, false, 66.6, 65},
      {68, false, 72, 73},     {75, false, 76, 74},    {88, false, 90, 87},    {91, false, 92, 90},
      {105, false, 107, 104},  {108, false, 109, 107}, {111, false, 114, 115}, {127, false, 128, 127},
      {131, false, 132, 131},  {208, false, 209, 141}, {210, false, 211, 209}, {212, false, 0, 0},
      {129, true, 130, 0},     {130, true, 75, 0},
  };
  auto& player = driver->client().link().data().roleData().player_info();
  int stage = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ASSERT_NO_FATAL_FAILURE(openMap());
    // Each stage has five tries a day: the battles go round the chapter's stages.
    records().current_tollgate_id = kFirstStage + (stage++ % 5);
    player.guide = c.step;
    ASSERT_TRUE(app::UILayer::show<app::TollgateMessageLayer>());
    if (c.dialogue) {
      ASSERT_TRUE(driver->tapTutorialDialogue());
      EXPECT_EQ(player.guide, c.next);
      EXPECT_EQ(driver->sceneName(), "TollgateScene");
    } else {
      ASSERT_TRUE(driver->followTutorialHand());
      EXPECT_EQ(player.guide, c.next);
      EXPECT_TRUE(at("BattleScene", 600)) << driver->alertText();
      // A later login resumes at the map's pointer to this stage; the last step ends the tutorial.
      EXPECT_TRUE(driver->runUntil([&] { return driver->game().player().info.guide() == c.saved; }, 300))
          << "the server holds " << driver->game().player().info.guide() << ", not " << c.saved;
    }
    player.guide = 0;
    driver->client().myApp().enterScene("HomeScene");
    ASSERT_TRUE(at("HomeScene"));
  }
}

// The map's own tutorial steps, as a chain of dialogues tapped away ('d') and pointers followed
// ('p') from the step the player is at, to the step it ends on and the screen it leaves.
TEST_F(CampaignRoad, TheMapsTutorialChainsEndOnTheirStepAndScreen) {
  struct Case {
    double step;
    const char* taps;
    double end;
    const char* scene;
  };
  const Case cases[] = {
      {13, "dd", 15, "HomeScene"},   {53, "dddp", 57, "HomeScene"},   {77, "dd", 79, "HomeScene"},
      {94, "p", 95, "HomeScene"},    {115, "dddp", 119, "HomeScene"}, {116, "ddp", 119, "HomeScene"},
  };
  auto& player = driver->client().link().data().roleData().player_info();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ASSERT_NO_FATAL_FAILURE(enterMapAt(c.step));
    for (const char* tap = c.taps; *tap != '\0'; ++tap) {
      SCOPED_TRACE(tap - c.taps);
      ASSERT_TRUE(*tap == 'd' ? driver->tapTutorialDialogue() : driver->followTutorialHand());
      if (tap[1] != '\0') { EXPECT_EQ(driver->sceneName(), "TollgateScene") << "the chain goes on on the map"; }
    }
    EXPECT_EQ(player.guide, c.end);
    EXPECT_TRUE(at(c.scene, 600));
    player.guide = 0;
    driver->client().myApp().enterScene("HomeScene");
    ASSERT_TRUE(at("HomeScene"));
  }
}

// Step 51 opens the first star chest whatever the stars: the chest goes, the step moves on when
// its opening has played, and the claim reaches the server.
TEST_F(CampaignRoad, TheStarChestStepOpensTheFirstChestAndMovesOnWhenItHasPlayed) {
  auto& player = driver->client().link().data().roleData().player_info();
  ASSERT_NO_FATAL_FAILURE(enterMapAt(50));
  ASSERT_TRUE(driver->tapTutorialDialogue());
  ASSERT_TRUE(driver->runUntil([&] { return player.guide == 51; }, 120));
  ASSERT_TRUE(driver->followTutorialHand()) << "the pointer on star chest 1";
  engine::Node* chest = map()->findByName("Button_chest01");
  ASSERT_TRUE(chest);
  EXPECT_FALSE(chest->isVisible()) << "the chest goes as it opens";
  EXPECT_EQ(player.guide, 51) << "until its opening has played";
  ASSERT_TRUE(driver->runUntil([&] { return player.guide == 52; }, 600));
  EXPECT_EQ(records().getChapterRewardDataIndex(kChapterOne), std::vector<int>{1});
}

// The map node's pointers on stage buttons: each stands on its button, moves the step on and walks
// (or jumps) to the stage, whose dialog opens; the dialogue of step 127 leads to the pointer of
// step 10. The player wins stages between the cases, so that the later buttons stand on the map:
// chapter 1 with two stages won (stage 2's chest unclaimed), then with four, then chapter 2 (six
// stages, chests after its stages 2 and 4), where steps 90 and 107 pick the stage after a chest:
// the walk opens the chest, whose rewards are tapped away, and goes on to the stage.
TEST_F(CampaignRoad, TheMapNodesPointersLeadToTheStagesDialog) {
  auto& player = driver->client().link().data().roleData().player_info();
  player.level = 5;  // the road's level once chapter 1 is won, where chapter 2 opens
  records().nCurPlayerLv = 0;  // no battle noted an earlier level: the map shows no level-up
  int won = 0;
  const auto winUpTo = [&](int stages) {
    for (; won < stages; ++won) winWithThreeStars(kFirstStage + won);
  };
  struct Case {
    double step;
    int won;        // stages won, counted from chapter 1's first
    bool dialogue;  // the step's dialogue comes first
    int button;
    bool chest;     // the walk opens the chest before the stage
    double next;
  } cases[] = {
      {10, 2, false, 1, false, 11},    {28, 2, false, 2, false, 29},   {47, 2, false, 3, false, 48},
      {74, 2, false, 1, false, 129},   {87, 2, false, 2, false, 88},   {128, 2, false, 2, false, 129},
      {130, 2, false, 3, false, 131},  {126, 2, false, 1, false, 127}, {141, 2, false, 1, false, 208},
      {209, 2, false, 2, false, 210},  {211, 2, false, 3, false, 212}, {127, 2, true, 1, false, 11},
      {65, 4, false, 4, false, 66},    {67, 4, false, 5, false, 68},   {90, 7, false, 3, true, 91},
      {104, 8, false, 4, false, 105},  {107, 9, false, 5, true, 108},  {110, 10, false, 6, false, 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    winUpTo(c.won);
    const int chapter = c.won >= 5 ? kChapterOne + 1 : kChapterOne;
    const int firstStage = chapter == kChapterOne ? kFirstStage : kBossStage + 1;
    ASSERT_NO_FATAL_FAILURE(enterMapAt(c.step));
    ASSERT_EQ(map()->shownChapter(), chapter);
    if (c.dialogue) { ASSERT_TRUE(driver->tapTutorialDialogue()); }
    const std::string button = "FileNode_Button_" + std::to_string(c.button);
    ASSERT_TRUE(driver->followTutorialHandTo(map()->mapNode()->findByName(button))) << "the pointer on " << button;
    EXPECT_EQ(player.guide, c.next);
    if (c.chest) {
      ASSERT_TRUE(shows("RewardAlert", 900)) << "the chest on the way opens";
      const int chestStage = firstStage + c.button - 2;
      EXPECT_EQ(driver->game().tollgates().stages().at(chestStage).extra_reward, 0) << "claimed on the server";
      driver->runUntil([] { return false; }, 90);
      driver->tap("RewardAlert");
    }
    ASSERT_TRUE(shows("Button_challenge", 1200)) << "the stage dialog opens";
    EXPECT_EQ(records().current_tollgate_id, firstStage + c.button - 1);
    // The dialog's own step takes over (and gives back the input the walk held).
    EXPECT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 300));
    player.guide = 0;
    driver->client().myApp().enterScene("HomeScene");
    ASSERT_TRUE(at("HomeScene"));
  }
}

// Step 32 points at stage 2's chest: the avatar walks to it and it opens where it stands, the
// claim reaches the server with the step saved as its row says, and the dialogue of step 33,
// after the rewards, leads home at step 34.
TEST_F(CampaignRoad, TheStageChestStepOpensTheChestAndItsDialogueLeadsHome) {
  for (int stage : {kFirstStage, kFirstStage + 1}) winWithThreeStars(stage);
  auto& player = driver->client().link().data().roleData().player_info();
  ASSERT_NO_FATAL_FAILURE(enterMapAt(32));
  ASSERT_TRUE(driver->followTutorialHandTo(map()->mapNode()->findByName("Image_chest_1")));
  EXPECT_EQ(player.guide, 33);
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().tollgates().stages().at(kFirstStage + 1).extra_reward == 0; }, 900))
      << "the chest is claimed on the server";
  EXPECT_TRUE(driver->runUntil([&] { return driver->game().player().info.guide() == 34; }, 300)) << "step 33 is saved as 34";
  ASSERT_TRUE(shows("RewardAlert", 300));
  EXPECT_EQ(map()->mapNode()->positionTenths(), 21) << "the avatar stays at the chest";
  ASSERT_TRUE(driver->tapTutorialDialogue()) << "the dialogue of step 33";
  EXPECT_EQ(player.guide, 34);
  EXPECT_TRUE(at("HomeScene", 600));
}

// Step 73 comes back from chapter 1's last stage: the pointer on the next-chapter button shows
// chapter 2, whose map points at its first stage (step 74).
TEST_F(CampaignRoad, TheNextChapterStepShowsChapterTwoAndPointsAtItsFirstStage) {
  auto& player = driver->client().link().data().roleData().player_info();
  player.level = 5;  // the road's level once chapter 1 is won, where chapter 2 opens
  records().nCurPlayerLv = 0;  // no battle noted an earlier level: the map shows no level-up
  for (int stage = kFirstStage; stage <= kBossStage; ++stage) winWithThreeStars(stage);
  ASSERT_EQ(records().getCurtChapter(), kChapterOne + 1);
  player.guide = 73;
  auto scene = std::dynamic_pointer_cast<app::TollgateScene>(driver->client().myApp().enterScene("TollgateScene"));
  ASSERT_TRUE(scene);
  scene->autoOpen(kBossStage);  // as the battle screen brings the player back
  ASSERT_TRUE(at("TollgateScene"));
  ASSERT_TRUE(driver->runUntil([&] { return map() && map()->mapNode(); }));
  EXPECT_EQ(map()->shownChapter(), kChapterOne);
  ASSERT_TRUE(driver->followTutorialHandTo(map()->findByName("Button_next")));
  EXPECT_EQ(player.guide, 74);
  ASSERT_EQ(map()->shownChapter(), kChapterOne + 1);
  EXPECT_FALSE(map()->findByName("Button_next")->isVisible()) << "chapter 2 is the current chapter";
  // The new chapter's title intro still holds input when the hand comes up: the overlay lets
  // go of it, so the player's first tap on the hand lands.
  ASSERT_GT(app::TouchLock::shared().count(), 0) << "the title intro holds input";
  ASSERT_TRUE(driver->followTutorialHandTo(map()->mapNode()->findByName("FileNode_Button_1")));
  EXPECT_EQ(player.guide, 129);
  ASSERT_TRUE(shows("Button_challenge", 1200)) << "the stage dialog opens";
  EXPECT_EQ(records().current_tollgate_id, kBossStage + 1);
}

// Step 139 points at the claim-all button: the step is saved as its row says, every reached star
// chest is claimed on the server, and closing the rewards hands over to the map's step 141.
TEST_F(CampaignRoad, TheClaimAllStepSavesTheStepClaimsEveryChestAndHandsOverToTheMap) {
  for (int stage : {kFirstStage, kFirstStage + 1}) winWithThreeStars(stage);
  auto& player = driver->client().link().data().roleData().player_info();
  ASSERT_NO_FATAL_FAILURE(enterMapAt(139));
  engine::Node* claimAll = map()->findByName("Button_receiveall");
  ASSERT_TRUE(claimAll && claimAll->isVisible()) << "six stars reach the first star chest";
  ASSERT_TRUE(driver->followTutorialHandTo(claimAll));
  EXPECT_EQ(player.guide, 141);
  EXPECT_TRUE(driver->runUntil([&] { return driver->game().player().info.guide() == 141; }, 300)) << "step 139 is saved as 141";
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().tollgates().claimedChests(kChapterOne) == std::vector<int>{1}; }, 300));
  ASSERT_TRUE(shows("RewardAlert", 300));
  EXPECT_FALSE(claimAll->isVisible()) << "nothing is left to claim";
  driver->runUntil([] { return false; }, 90);
  driver->tap("RewardAlert");
  ASSERT_TRUE(driver->followTutorialHandTo(map()->mapNode()->findByName("FileNode_Button_1"))) << "the map's step 141";
  EXPECT_EQ(player.guide, 208);
}

// Back from a battle the map is drawn as the player left it: the chapter's title stands in its
// plate and stays there, the cleared stages' stamps are round whatever the stage's kind (stage 3
// is of the second kind, whose picture only the code names), and the furthest stage's rain falls
// over the whole map, not as one sheet in its middle. Stage 2 is fought again: a rainy battle.
TEST_F(CampaignRoad, BackFromARainyBattleTheMapKeepsItsTitleRoundStampsAndRainOverTheWholeMap) {
  for (int stage = kFirstStage; stage <= kFirstStage + 2; ++stage) winWithThreeStars(stage);
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_NO_FATAL_FAILURE(openStage(2));
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(at("BattleScene"));
  const auto* battleRain = dynamic_cast<engine::ArmatureNode*>(driver->find("UITX_zhandoutianqi"));
  ASSERT_TRUE(battleRain && battleRain->isVisible()) << "stage 2's battle is rainy";
  ASSERT_TRUE(driver->playBattleToEnd().value_or(false));
  ASSERT_NO_FATAL_FAILURE(openMap());
  ASSERT_EQ(driver->find("UITX_zhandoutianqi"), nullptr) << "the battle's weather stays behind with the battle";

  // Where the visible pictures below a node are drawn, in screen points.
  struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  };
  std::function<void(engine::Node&, Extent&)> drawn = [&](engine::Node& node, Extent& extent) {
    if (!node.isVisible() || node.opacity() == 0) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && !sprite->imageName().empty()) {
      const engine::Size size = node.contentSize();
      for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, size.height}}) {
        const engine::Vec2 at = node.convertToWorldSpace(corner);
        extent.left = std::min(extent.left, at.x), extent.right = std::max(extent.right, at.x);
        extent.bottom = std::min(extent.bottom, at.y), extent.top = std::max(extent.top, at.y);
      }
    }
    for (const auto& child : node.children()) drawn(*child, extent);
  };
  engine::Node* weather = driver->find("UITX_changjingtianqi");
  ASSERT_TRUE(weather && weather->isVisible()) << "stage 4, the furthest, brings rain to the map";
  Extent rain;
  drawn(*weather, rain);
  EXPECT_LE(rain.left, 0) << "the rain reaches the map's left edge";
  EXPECT_GE(rain.right, 1024) << "and its right edge";

  engine::Node* plate = driver->find("Image_fubendi");
  engine::Node* name = driver->find("Text_fubendi");
  ASSERT_TRUE(plate && name);
  EXPECT_TRUE(plate->isVisible() && name->isVisible()) << "the title stands in its plate";
  for (int button = 1; button <= 3; ++button) {
    SCOPED_TRACE(button);
    engine::Node* stamp = app::findBelow(*map()->mapNode()->findByName("FileNode_Button_" + std::to_string(button)), "Image_pass");
    auto* picture = dynamic_cast<engine::ImageView*>(stamp);
    ASSERT_TRUE(picture && picture->isVisible());
    const auto shown = engine::ImageCatalog::shared().sizeOf(picture->image());
    ASSERT_TRUE(shown);
    const engine::Size box = picture->contentSize();
    EXPECT_NEAR(shown->width / shown->height, box.width / box.height, 0.05) << picture->image() << " keeps its shape";
  }
  // The rain held still, so that the picture shows where it falls.
  for (const auto& child : weather->children())
    if (auto* effect = dynamic_cast<engine::ArmatureNode*>(child.get())) effect->animation().pause();
  driver->screenshot("campaign/chapter-map-rain");

  driver->runUntil([] { return false; }, 60 * 61);
  EXPECT_TRUE(plate->isVisible() && name->isVisible()) << "a minute later the title still stands";
}

}  // namespace
