// The tutorial's first chapter as a new player walks it: the road to the boss, a lost boss that
// leaves the screens answering, and a resized window that takes the hand along.
#include "login/TutorialRoadTest.h"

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
#include "support/TestFolders.h"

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

using TutorialRoad = logintest::TutorialRoadTest;
using logintest::Stop;

// The stage battles of the packaged file, with the chapter's boss (40007) decided by the file
// too: against the waves of `peerOf` (a stage the file lists), whatever the tables say.
std::shared_ptr<devserver::StageBattles> bossFoughtAs(int peerOf, const std::filesystem::path& folder) {
  std::ifstream in(testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json");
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
  auto battles = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", path.string(), &error);
  EXPECT_TRUE(battles) << error;
  return std::make_shared<devserver::StageBattles>(std::move(*battles));
}

// The road up to the hand on the boss's challenge, which starts its battle.
constexpr std::span<const Stop> kToTheBoss{logintest::kChapterOneRoad};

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
  ASSERT_NO_FATAL_FAILURE(follow(std::span(logintest::kChapterOneRoad).first(7)));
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
