// The legend lairs in the running client against the local server: the strip opened by name,
// the first lair's two stages fought with the saved lineup through the stage picker and the
// earlier stage dialog, and the lair's chest claimed on the server.
#include "login/ClientDriver.h"
#include "login/StageRoad.h"
#include "servants/LineupEditorSteps.h"

#include "StageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateLegendLayer.h"
#include "app/screens/OlderStages/TollgateLevelLayer.h"
#include "app/screens/Tollgate/TollgateRunMapLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLair = 31001;  // stages 47001 and 47002, its boss

std::shared_ptr<const devserver::StageBattles> battles() {
  static const auto loaded = [] {
    std::string error;
    auto file = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*file));
  }();
  return loaded;
}

class LegendRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = battles();
      o.nextSeed = [this] { return seed; };
    };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  // A seed with which the saved lineup beats the group.
  std::int64_t winningSeed(int group) {
    for (std::int64_t s = 1; s < 200; ++s)
      if (driver->game().decideLineupBattle(group, s).value_or(false)) return s;
    ADD_FAILURE() << "no seed beats group " << group;
    return 1;
  }
  template <class T>
  T* onScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
  }
  app::DyTollgate& records() { return driver->client().link().stage().tollgate; }
  app::TollgateLegendLayer* openStrip() {
    EXPECT_TRUE(app::PopupRegistry::shared().show("TollgateLegendLayer"));
    driver->runUntil([] { return false; }, 70);  // the scroll unrolls
    return onScene<app::TollgateLegendLayer>();
  }
  // From the strip to the stage's dialog through the lair's picker, its challenge tapped.
  bool challengeThroughPicker(int stage) {
    app::TollgateLegendLayer* strip = openStrip();
    if (strip == nullptr || !driver->tap(*strip->card(kLair).find("Image_icon"))) return false;
    app::TollgateLevelLayer* picker = nullptr;
    for (const auto& child : strip->children())
      if (auto* found = dynamic_cast<app::TollgateLevelLayer*>(child.get())) picker = found;
    if (picker == nullptr) return false;
    driver->settle();
    if (!driver->tap(*picker->row(stage).find("Image_tollgatePicture"))) return false;
    if (!driver->runUntil([&] { return onScene<app::TollgateInfoLayer>() != nullptr; })) return false;
    driver->settle();
    return driver->tap("Button_challenge");
  }
  // The same, then the battle to its end.
  bool fightThroughPicker(int stage) {
    if (!challengeThroughPicker(stage)) return false;
    if (!servants_test::confirmLineup(*driver)) return false;  // the earlier design's lineup editor first
    if (!driver->runUntil([&] { return driver->sceneName() == "BattleScene"; }, 3000)) return false;
    const bool won = driver->playBattleToEnd().value_or(false);
    return won && driver->runUntil([&] { return driver->sceneName() == "HomeScene"; });
  }

  std::unique_ptr<logintest::ClientDriver> driver;
  std::int64_t seed = 1;
};

// Energy bought where a stage asks for more than is held: the stage dialog's challenge offers
// it, and each purchase the server grants counts toward the day's, so the next names the count
// and pays the next price. A purchase the server refuses shows its code and counts nothing.
TEST_F(LegendRoad, EnergyBoughtForAStageCountsTowardTheDay) {
  app::DyDataManager& data = driver->client().link().data();
  const auto runOutOfEnergy = [&] {
    driver->game().player().info.set_energy(0);
    data.roleData().player_info().energy = 0;
  };
  const auto buyFromTheStage = [&] {
    // The strip of the last purchase goes first, with the stage dialog over it.
    if (auto* last = onScene<app::TollgateLegendLayer>()) last->removeFromParent();
    driver->settle();
    if (!challengeThroughPicker(47001) || !driver->runUntil([&] { return driver->alertShown(); }, 120)) return false;
    if (!driver->answer("Button_YES") || !driver->runUntil([&] { return driver->alertShown(); }, 120)) return false;
    return driver->answer("Button_YES");  // the price, the purchases made and those left
  };
  const std::int64_t diamonds = driver->game().goods().count(devserver::PlayerGoods::kItem, 2);
  runOutOfEnergy();
  ASSERT_TRUE(buyFromTheStage()) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return data.roleData().player_info().energy == 100; }, 600)) << driver->alertText();
  EXPECT_EQ(data.roleData().vip_info().buy_energy_times, 1);
  EXPECT_EQ(driver->game().energyPurchases().boughtToday(), 1);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 2), diamonds - 50);

  runOutOfEnergy();
  ASSERT_TRUE(buyFromTheStage()) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return data.roleData().player_info().energy == 100; }, 600)) << driver->alertText();
  EXPECT_EQ(data.roleData().vip_info().buy_energy_times, 2) << "the second purchase of the day";
  EXPECT_EQ(driver->game().energyPurchases().boughtToday(), 2);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 2), diamonds - 150) << "the second price";

  // Too few diamonds on the server (the client believes it has enough): the code shows.
  runOutOfEnergy();
  driver->game().goods().add(devserver::PlayerGoods::kItem, 2, -driver->game().goods().count(devserver::PlayerGoods::kItem, 2),
                             [](std::uint32_t, const google::protobuf::Message*) {});
  ASSERT_TRUE(buyFromTheStage()) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600));
  EXPECT_NE(driver->alertText().find("鑽石不夠"), std::string::npos) << driver->alertText();
  EXPECT_EQ(data.roleData().vip_info().buy_energy_times, 2);
  EXPECT_EQ(driver->game().energyPurchases().boughtToday(), 2);
  EXPECT_EQ(data.roleData().player_info().energy, 0);
}

TEST_F(LegendRoad, ClearsALairAndClaimsItsChest) {
  seed = winningSeed(logintest::stageGroup(47001));
  ASSERT_TRUE(fightThroughPicker(47001)) << driver->alertText();
  EXPECT_EQ(records().getTollgateTimes(47001), 1);
  EXPECT_EQ(records().getLegendTimes(), 1);
  seed = winningSeed(logintest::stageGroup(47002));
  ASSERT_TRUE(fightThroughPicker(47002)) << driver->alertText();
  EXPECT_TRUE(records().hasWinLair(kLair));
  EXPECT_GT(driver->game().tollgates().stages().at(47002).stars, 0) << "the server recorded the boss win";

  app::TollgateLegendLayer* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  driver->screenshot("olderstages/legend_after_lair");
  const std::int64_t diamonds = driver->client().link().data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->tap(*strip->card(kLair).find("Button_box")));
  ASSERT_TRUE(driver->runUntil([&] { return records().getLegendReward(kLair); })) << driver->alertText();
  EXPECT_EQ(driver->client().link().data().roleData().player_info().diamond, diamonds + 400);
  EXPECT_EQ(driver->game().olderStages().claimedLairChests().count(47002), 1u);

  // A tap on a won lair leads straight to its boss stage.
  ASSERT_TRUE(driver->tap(*strip->card(kLair).find("Image_icon")));
  app::TollgateInfoLayer* dialog = nullptr;
  for (const auto& child : strip->children())
    if (auto* found = dynamic_cast<app::TollgateInfoLayer*>(child.get())) dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(records().current_tollgate_id, 47002);
}

// The free-walking map's event asks whether to trigger it; yes opens the earlier stage dialog
// on the event's stage, and the walk takes taps again once the dialog is closed.
TEST_F(LegendRoad, TheWalkingMapsEventOpensTheStageDialogOfItsStage) {
  auto map = app::UILayer::show<app::TollgateRunMapLayer>();
  ASSERT_NE(map, nullptr);
  driver->settle();
  const app::GridCell event{14, 12};
  ASSERT_TRUE(map->isEventCell(event));
  const engine::Vec2 corner = app::TollgateRunMapLayer::ArrayPointChangeScreenPoint(event);
  const engine::Vec2 origin = map->mapNode()->position();
  map->tapAt({corner.x + origin.x + 50, corner.y + origin.y + 40});
  ASSERT_TRUE(driver->runUntil([&] { return !map->isMoving() && driver->alertShown(); }, 60 * 30));
  driver->settle();
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return onScene<app::TollgateInfoLayer>() != nullptr; }, 120));
  EXPECT_EQ(records().current_tollgate_id, app::TollgateRunMapLayer::kEventStage);
  EXPECT_FALSE(map->isEventCell(event)) << "the event is used up";
  onScene<app::TollgateInfoLayer>()->removeFromParent();
  driver->settle();
  const engine::Vec2 back = app::TollgateRunMapLayer::ArrayPointChangeScreenPoint({11, 12});
  const engine::Vec2 now = map->mapNode()->position();
  map->tapAt({back.x + now.x + 50, back.y + now.y + 40});
  EXPECT_TRUE(map->isMoving()) << "the walk goes on";
}

}  // namespace
