// A new player from the name onward, led by the tutorial alone: every tap lands where the hand
// points, on a dialogue once typed out, on a popup that waits to be tapped away (a level-up, a
// reveal, a result), or starts the battle the hand led to.
#include "login/ClientDriver.h"

#include "StageBattles.h"
#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Bag/BagPetScene.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/ScreenFit.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace {

using logintest::ClientDriver;

constexpr std::int64_t kFoodPetKind = 90;  // a pet kind kept to be fed to others
// The seed of the window play-through's new account (ROAD_SEED in scripts/playthrough.py).
constexpr std::int64_t kRoadSeed = 1;

// What the player meets at a stop of the road.
enum class Meets {
  Hand,      // the hand, tapped where it points
  Dialogue,  // a dialogue, tapped away once typed out
  Popup,     // a popup with no hand (level-up, reveal, result), tapped until the step moves on
  Battle,    // the battle the hand started, played to its victory and tapped away
};

struct Stop {
  double step;
  const char* scene;
  Meets meets;
};

// From the name through the first chapter, up to the challenge of its fifth stage: the campaign's
// first stage, the capsule machines, the lineup, the second stage and its chest, the pet's
// level-up and breakthrough, the third and fourth stages.
constexpr Stop kRoad[] = {
    {127, "TollgateScene", Meets::Dialogue},   {10, "TollgateScene", Meets::Hand},
    {11, "TollgateScene", Meets::Hand},        {12, "BattleScene", Meets::Battle},
    {12, "TollgateScene", Meets::Popup},       {13, "TollgateScene", Meets::Dialogue},
    {14, "TollgateScene", Meets::Dialogue},    {15, "HomeScene", Meets::Hand},
    {16, "TwistedEggScene", Meets::Hand},      {17, "TwistedEggScene", Meets::Hand},
    {18, "TwistedEggScene", Meets::Popup},     {19, "TwistedEggScene", Meets::Hand},
    {20, "HomeScene", Meets::Hand},            {21, "TeamScene", Meets::Hand},
    {22, "TeamScene", Meets::Hand},            {23, "TeamScene", Meets::Popup},
    {24, "TeamScene", Meets::Dialogue},        {25, "TeamScene", Meets::Dialogue},
    {27, "HomeScene", Meets::Hand},            {28, "TollgateScene", Meets::Hand},
    {29, "TollgateScene", Meets::Hand},        {31, "BattleScene", Meets::Battle},
    {31, "TollgateScene", Meets::Popup},       {32, "TollgateScene", Meets::Hand},
    {33, "TollgateScene", Meets::Dialogue},    {34, "HomeScene", Meets::Dialogue},
    {35, "HomeScene", Meets::Dialogue},        {36, "HomeScene", Meets::Dialogue},
    {37, "HomeScene", Meets::Hand},            {38, "BagPetScene", Meets::Hand},
    {39, "BagPetScene", Meets::Hand},          {40, "StrengthenPetScene", Meets::Hand},
    {41, "StrengthenPetScene", Meets::Hand},   {42, "StrengthenPetScene", Meets::Hand},
    {43, "StrengthenPetScene", Meets::Hand},   {44, "StrengthenPetScene", Meets::Dialogue},
    {45, "StrengthenPetScene", Meets::Dialogue}, {46, "HomeScene", Meets::Hand},
    {47, "TollgateScene", Meets::Hand},        {48, "TollgateScene", Meets::Hand},
    {49, "BattleScene", Meets::Battle},        {49, "TollgateScene", Meets::Popup},
    {50, "TollgateScene", Meets::Dialogue},    {51, "TollgateScene", Meets::Hand},
    {52, "TollgateScene", Meets::Popup},       {53, "TollgateScene", Meets::Dialogue},
    {54, "TollgateScene", Meets::Dialogue},    {55, "TollgateScene", Meets::Dialogue},
    {56, "TollgateScene", Meets::Hand},        {57, "HomeScene", Meets::Hand},
    {58, "BagPetScene", Meets::Hand},          {59, "BagPetScene", Meets::Hand},
    {60, "StrengthenPetScene", Meets::Hand},   {61, "StrengthenPetScene", Meets::Popup},
    {62, "HomeScene", Meets::Dialogue},        {63, "HomeScene", Meets::Dialogue},
    {128, "HomeScene", Meets::Dialogue},       {64, "HomeScene", Meets::Hand},
    {65, "TollgateScene", Meets::Hand},        {66, "TollgateScene", Meets::Hand},
    {66.6, "BattleScene", Meets::Battle},      {66.6, "TollgateScene", Meets::Popup},
    {67, "TollgateScene", Meets::Hand},        {68, "TollgateScene", Meets::Hand},
};

class TutorialRoad : public ::testing::Test {
 protected:
  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }
  double guide() { return driver->client().link().data().roleData().player_info().guide; }
  std::int64_t savedGuide() { return driver->game().player().info.guide(); }
  // A tap low on the screen, below a popup's content: a tap anywhere closes the popups of the
  // road, while one on a result's item cell would open that item's information instead.
  void tapBesideContent() {
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, {512, 30});
    events.dispatchTouch(engine::TouchPhase::Ended, 0, {512, 30});
  }

  // A new account on the local server as it runs on its own (its stage battles, its twelve
  // pets): the first battle, its dialogues, the gender and a name accepted.
  void throughNaming(std::shared_ptr<const devserver::StageBattles> battles = logintest::sampleStageBattles()) {
    logintest::ServerSetup setup{.newPlayer = true, .pets = 12};
    // The seed the window play-through starts its local server with (scripts/playthrough.py),
    // so that each run meets the same draw and battles: the chapter's boss is won by the road's
    // team on most seeds, not all, and on this one the whole road is won.
    setup.adjust = [battles](devserver::GameServer::Options& o) {
      o.stageBattles = battles;
      o.nextSeed = devserver::GameServer::seedsCountedFrom(kRoadSeed);
      o.drawSeed = static_cast<std::uint32_t>(kRoadSeed);
    };
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene")) << driver->alertText();
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString("newcomer");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("BattleScene")) << driver->alertText();
    ASSERT_NO_FATAL_FAILURE(holdsANewAccount());
    ASSERT_TRUE(driver->tap("Button_manhuaSkip"));
    ASSERT_TRUE(shows("Button_autoFight"));
    ASSERT_TRUE(driver->tap("Button_autoFight"));
    while (!at("SpaceScene", 1)) {
      ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 3000) || at("SpaceScene", 1));
      if (app::NewGuildeLayer::current()) { ASSERT_TRUE(driver->tapTutorialDialogue()); }
    }
    ASSERT_TRUE(shows("CheckBox_boy"));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(shows("TextField_input"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_input"))->setString("新玩家");
    ASSERT_TRUE(driver->tap("Button_confirm"));
  }

  // What the server created: the first level, no VIP, the stamina of the tables, the currencies
  // of its data, the player's own character and slot 2's pet at level 1, nothing else.
  void holdsANewAccount() {
    auto& server = driver->game();
    const auto& info = server.player().info;
    EXPECT_EQ(info.level(), 1);
    EXPECT_EQ(info.exp(), 0);
    EXPECT_EQ(server.player().vip.vip_level(), 0);
    EXPECT_EQ(server.player().vip.vip_exp(), 0);
    EXPECT_EQ(info.energy(), 100);
    EXPECT_EQ(info.vigor(), 30);
    EXPECT_EQ(info.guard_times(), 5);
    EXPECT_EQ(info.gold(), server.player().newPlayerGold);
    EXPECT_EQ(info.diamond(), server.player().newPlayerDiamond);
    EXPECT_NE(info.name(), "Dev Player") << "the name of the create request, not the sample player's";
    const auto pets = server.lineup().pets();
    ASSERT_EQ(pets.size(), 2u);
    for (const auto* pet : pets) EXPECT_EQ(pet->hero_level(), 1) << "pet " << pet->hero_id();
    EXPECT_EQ(server.lineup().treasures().data_size(), 0);
    EXPECT_EQ(server.goods().heroReply()->hero_size(), 2) << "no idle pet";
    EXPECT_EQ(server.goods().itemReply()->item_datas_size(), 0) << "an empty bag";
  }

  void follow(std::span<const Stop> road);

  std::unique_ptr<ClientDriver> driver;
};

// Follows the road's stops in order, the last one included.
void TutorialRoad::follow(std::span<const Stop> road) {
  for (const Stop& stop : road) {
    SCOPED_TRACE("step " + std::to_string(stop.step) + " on " + stop.scene);
    const bool arrived = driver->runUntil([&] { return guide() == stop.step && driver->sceneName() == stop.scene; }, 1200);
    ASSERT_TRUE(arrived) << "the road stands at step " << guide() << " on " << driver->sceneName();
    switch (stop.meets) {
      case Meets::Hand:
        ASSERT_TRUE(driver->followTutorialHand()) << "no hand";
        break;
      case Meets::Dialogue:
        ASSERT_TRUE(driver->tapTutorialDialogue()) << "no dialogue";
        break;
      case Meets::Popup: {
        // Taps half a second apart from the moment the step is reached, as an impatient person.
        int frames = 0;
        ASSERT_TRUE(driver->runUntil(
            [&] {
              if (++frames % 30 == 0) tapBesideContent();
              return guide() != stop.step;
            },
            900))
            << "the popup did not move the tutorial on";
        break;
      }
      case Meets::Battle:
        ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
        ASSERT_TRUE(driver->tap("Button_autoFight"));
        ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the battle the hand led to is won";
        break;
    }
  }
}

TEST_F(TutorialRoad, ANewPlayerFollowsTheHandFromTheNameThroughTheFirstChapter) {
  ASSERT_NO_FATAL_FAILURE(throughNaming());
  ASSERT_NO_FATAL_FAILURE(follow(kRoad));
  // The last hand started the chapter boss's battle; the server holds the step a later login
  // resumes from, the save id of the challenge's row. The boss is beaten by the team the road
  // built.
  ASSERT_TRUE(at("BattleScene", 600)) << driver->sceneName();
  EXPECT_EQ(guide(), 72);
  EXPECT_TRUE(driver->runUntil([&] { return savedGuide() == 67; }, 300)) << "the server holds " << savedGuide();
  ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  EXPECT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the chapter's boss is beaten";
  const auto& stages = driver->game().tollgates().stages();
  const auto boss = stages.find(40007);
  ASSERT_NE(boss, stages.end());
  EXPECT_GT(boss->second.stars, 0);
}

// The stage battles of the packaged file, with the chapter's boss (40007) decided by the file
// too: against the waves of `peerOf` (a stage the file lists), whatever the tables say.
std::shared_ptr<devserver::StageBattles> bossFoughtAs(int peerOf, const std::filesystem::path& folder) {
  std::ifstream in(PET_SOURCE_DIR "/tools/devserver/data/stage_battles.json");
  nlohmann::json file = nlohmann::json::parse(in);
  nlohmann::json boss;
  for (const auto& stage : file["stages"])
    if (stage["tollgate_id"] == peerOf) boss = stage;
  EXPECT_FALSE(boss.is_null()) << peerOf;
  boss["tollgate_id"] = 40007;
  boss.erase("rewards");
  file["stages"].push_back(boss);
  std::filesystem::create_directories(folder);
  const auto path = folder / ("boss-as-" + std::to_string(peerOf) + ".json");
  std::ofstream(path) << file.dump();
  std::string error;
  auto battles = devserver::StageBattles::load(PET_SOURCE_DIR "/res/data", path.string(), &error);
  EXPECT_TRUE(battles) << error;
  return std::make_shared<devserver::StageBattles>(std::move(*battles));
}

// The road up to the hand on the boss's challenge, which starts its battle.
constexpr std::span<const Stop> kToTheBoss{kRoad};

// The boss's battle lost: the tutorial waits at the boss with its challenge's checkpoint, no
// hand is forced, the map and (after a restart) the home and the growth screens answer taps, a
// pet is levelled; the player opens the boss's stage, the hand is back on its challenge, and the
// retry is won.
TEST_F(TutorialRoad, ALostBossLeavesTheScreensAnsweringAndTheHandComesBackAtTheBoss) {
  const auto folder = std::filesystem::temp_directory_path() / ("pet-lost-boss-" + std::to_string(::getpid()));
  // Against the file's second stage's waves, ten times the team's strength, the boss is lost on
  // every seed; against its first stage's it is won.
  auto battles = bossFoughtAs(40002, folder);
  ASSERT_NO_FATAL_FAILURE(throughNaming(battles));
  ASSERT_NO_FATAL_FAILURE(follow(kToTheBoss));
  ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  // Played through its boss presentation and stories to the defeat, which a tap leaves for the
  // map ("tap anywhere to leave").
  ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(false)) << "the boss is lost";
  // The defeat keeps the boss's challenge checkpoint (the save id of the step that points at its
  // challenge, 68) with the stage on the server, and no step stands on the client.
  EXPECT_EQ(guide(), 0);
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().player().guideWaitTollgate == 40007; }, 300));
  EXPECT_EQ(savedGuide(), 67);
  // The map answers: the boss's dialog reopened there closes, and its back button leads home.
  ASSERT_TRUE(at("TollgateScene")) << driver->sceneName();
  driver->settle();
  const auto dialogBack = [&]() -> engine::Node* {
    for (engine::Node* n = driver->find("Button_challenge"); n != nullptr; n = n->parent())
      if (dynamic_cast<app::TollgateMessageLayer*>(n)) return app::findBelow(*n, "Button_back");
    return nullptr;
  };
  driver->runUntil([] { return false; }, 120);  // the chapter's title intro holds input meanwhile
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr) << "no hand is forced after the loss";
  if (engine::Node* back = dialogBack()) {
    ASSERT_TRUE(driver->tap(*back));
    ASSERT_TRUE(driver->runUntil([&] { return dialogBack() == nullptr; }, 300)) << "the dialog closes";
  }
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(at("HomeScene")) << "the map's back button answers";

  // Meanwhile a food pet came to the player, as a draw brings one.
  driver->game().goods().addHero(kFoodPetKind, [](std::uint32_t, const google::protobuf::Message*) {});
  // A restart: the home answers its buttons.
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("newcomer", "HomeScene")) << driver->sceneName();
  driver->settle();
  EXPECT_EQ(guide(), 0);
  EXPECT_EQ(app::NewGuildeLayer::current(), nullptr);
  ASSERT_TRUE(driver->tap("Button_yingling"));
  ASSERT_TRUE(at("BagPetScene")) << "the home answers a tap";
  EXPECT_EQ(guide(), 0);
  // The bag's second pet (the first is the player's own, at the player's level), below the
  // player's level, is chosen and fed the food pet on the growth screen.
  auto* bag = dynamic_cast<app::BagPetScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_NE(bag, nullptr);
  driver->settle();
  std::vector<engine::Node*> cells;
  const std::function<void(engine::Node&)> gather = [&](engine::Node& node) {
    if (node.name() == "Image_tianjia") cells.push_back(&node);
    for (const auto& child : node.children()) gather(*child);
  };
  gather(*driver->client().myApp().getCurrentView());
  ASSERT_GT(cells.size(), 1u);
  ASSERT_TRUE(driver->tap(*cells[1]));
  const auto* chosen = std::get_if<app::HeroData>(&bag->target());
  ASSERT_NE(chosen, nullptr) << "the bag answers a tap on a pet";
  const std::int64_t grown = chosen->hero_id;  // the pet's own id (`id` is its kind)
  const auto* held = driver->game().goods().hero(grown);
  ASSERT_NE(held, nullptr) << "pet " << grown << " is the server's";
  const int levelBefore = held->hero_level();
  ASSERT_LT(levelBefore, driver->game().player().info.level());
  ASSERT_TRUE(driver->tap("Button_shengji"));
  ASSERT_TRUE(at("StrengthenPetScene")) << "the bag answers a tap";
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_tianjia_zd"));
  ASSERT_TRUE(driver->tap("Button_leveup"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().goods().hero(grown)->hero_level() > levelBefore; }, 600))
      << "the pet levels up; " << driver->alertText();
  EXPECT_EQ(guide(), 0);

  // The player opens the boss's stage on the map: the hand is back on its challenge, and the
  // tutorial goes on with the retry, which the file now decides as a win.
  *battles = *bossFoughtAs(40001, folder);
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(at("HomeScene"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_fuben"));
  ASSERT_TRUE(at("TollgateScene"));
  driver->runUntil([] { return false; }, 120);
  ASSERT_TRUE(driver->tap("FileNode_Button_5"));
  ASSERT_TRUE(driver->runUntil([&] { return guide() == 68; }, 1200)) << "the stage opened takes the tutorial up again";
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Button_challenge"))) << "the hand is back on the challenge";
  ASSERT_TRUE(at("BattleScene"));
  EXPECT_EQ(guide(), 72);
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().player().guideWaitTollgate == 0; }, 300))
      << "the challenge's save ends the server's wait";
  ASSERT_TRUE(shows("Button_autoFight"));
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the retry is won";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The window resized while the hand points at the capsule machines in the home's right column:
// the hand and its touch box go with the button, the step stays where it was, and a tap where the
// hand now points goes on.
TEST_F(TutorialRoad, AResizedWindowTakesTheHandWithItsTarget) {
  ASSERT_NO_FATAL_FAILURE(throughNaming());
  ASSERT_NO_FATAL_FAILURE(follow(std::span(kRoad).first(7)));
  ASSERT_TRUE(driver->runUntil([&] { return guide() == 15 && driver->sceneName() == "HomeScene"; }, 1200));
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr && app::NewGuildeLayer::show_all(); }, 600));
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::touchBox().size.width > 0; }, 600));
  driver->settle();
  const engine::Rect before = app::NewGuildeLayer::touchBox();
  struct FrameBack {
    ~FrameBack() {
      engine::Director::instance().setFrameSize({1024, 640});
      app::fitScreensToWindow();
    }
  } frameBack;
  engine::Director::instance().setFrameSize({1280, 720});
  app::fitScreensToWindow();  // as the client does on the window's resize
  const float wider = engine::Director::instance().visibleSize().width - 1024;
  EXPECT_FLOAT_EQ(app::NewGuildeLayer::touchBox().midX(), before.midX() + wider) << "the box goes with the column";
  EXPECT_EQ(guide(), 15);
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Button_niudan")));
  ASSERT_TRUE(at("TwistedEggScene"));
}

}  // namespace
