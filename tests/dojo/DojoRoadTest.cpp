// The dojo in the running client against the local server: entered through the home screen's
// dojo road, a pet put into an empty slot through the picker, its exp shown after three
// minutes of the server's time and settled into the pet when the dojo is entered again, with
// the client's pet record and the server's the same; and an unlock refused for its diamonds.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/Dojo/DojoData.h"
#include "app/roads/DojoRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Dojo/DojoChooseServantLayer.h"
#include "app/screens/Dojo/DojoScene.h"
#include "app/screens/Dojo/DojoUpgradeLayer.h"
#include "app/screens/Dojo/DojoViews.h"
#include "app/screens/kit/Alert.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "packages/proto/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kStart = 1800000000;

class DojoRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) { o.clock = [this] { return now; }; };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  app::DojoScene* enterDojo() {
    app::Roads::shared().take(app::dojo_road::GotoDojoScene);
    if (!driver->runUntil([this] { return driver->sceneName() == "DojoScene"; })) return nullptr;
    app::DojoData* dojo = app::ServantServices::current().dojo;
    if (!driver->runUntil([dojo] { return dojo && !dojo->practiceItemInfo.empty(); })) return nullptr;
    driver->settle();
    engine::Scene* scene = engine::Director::instance().runningScene();
    for (const auto& child : scene->children())
      if (auto* view = dynamic_cast<app::DojoScene*>(child.get())) return view;
    return nullptr;
  }
  const app::HeroData* clientPet(std::int64_t staticId) {
    return app::ServantIndex::servant(driver->client().link().data(), staticId);
  }
  const pro_hero::heroProto* serverPet(std::int64_t uniqueId) { return driver->game().goods().hero(uniqueId); }

  std::int64_t now = kStart;
  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_F(DojoRoad, ATrainedPetsExpIsShownAfterThreeMinutesAndSettledOnReentry) {
  app::DojoScene* dojoScene = enterDojo();
  ASSERT_NE(dojoScene, nullptr);
  driver->screenshot("dojo/DojoScene_live");
  app::DojoData& dojo = *app::ServantServices::current().dojo;
  ASSERT_EQ(dojo.slotAt(1)->config_id, 2);
  ASSERT_EQ(dojo.slotAt(1)->hero_id, 0) << "the sample's slot 2 is empty";
  // The sample's slot 1 pet trained 40 minutes before the login: settled at once.
  const std::int64_t trained = dojo.slotAt(0)->hero_id;
  ASSERT_NE(trained, 0);
  ASSERT_TRUE(driver->runUntil([&] { return dojo.slotAt(0)->start_time == now; })) << "CClearPractice settled the 40 minutes";
  const app::HeroData* settled = clientPet(trained);
  ASSERT_NE(settled, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return serverPet(settled->hero_id)->hero_exp() == clientPet(trained)->exp; }));
  EXPECT_EQ(serverPet(settled->hero_id)->hero_level(), clientPet(trained)->level);

  // Put another pet into slot 2 through the picker.
  ASSERT_TRUE(driver->tap(*dojoScene->cell(1)->find("Button_change")));
  driver->settle();
  app::DojoChooseServantLayer* picker = nullptr;
  for (const auto& child : dojoScene->children())
    if (auto* found = dynamic_cast<app::DojoChooseServantLayer*>(child.get())) picker = found;
  ASSERT_NE(picker, nullptr);
  std::int64_t chosen = 0;
  for (const auto& entry : app::ServantIndex::sortedServants(driver->client().link().data()))
    if (entry.id != trained) {
      chosen = entry.id;
      break;
    }
  ASSERT_NE(chosen, 0);
  ASSERT_TRUE(driver->tap(*picker->cellOf(chosen)->find("Image_baseMap_01")));
  ASSERT_TRUE(driver->runUntil([&] { return dojo.getConfigIDByHeroID(chosen) == 2; })) << driver->alertText();
  EXPECT_EQ(driver->game().dojo().slots().at(2).hero, chosen);
  const std::int64_t expBefore = clientPet(chosen)->exp;
  const int levelBefore = clientPet(chosen)->level;

  // Three minutes and a bit of server time later the client logs in again and shows one unit.
  const std::int64_t setAt = now;
  now += 200;
  const std::int64_t due = driver->game().dojo().pending(2);
  ASSERT_GT(due, 0);
  ASSERT_NO_FATAL_FAILURE(driver->startClient());
  ASSERT_TRUE(driver->logInTo("alice"));
  dojoScene = enterDojo();
  ASSERT_NE(dojoScene, nullptr);
  app::DojoData& again = *app::ServantServices::current().dojo;
  const auto slot = again.getConfigIDByHeroID(chosen);
  ASSERT_EQ(slot, 2);
  ASSERT_TRUE(driver->runUntil([&] { return again.slot(2)->start_time == setAt + 300; }))
      << "settled on re-entry; the unit paid covers five minutes";
  ASSERT_TRUE(driver->runUntil([&] {
    const app::HeroData* pet = clientPet(chosen);
    return pet && (pet->exp != expBefore || pet->level != levelBefore);
  }));
  const app::HeroData* after = clientPet(chosen);
  EXPECT_EQ(serverPet(after->hero_id)->hero_exp(), after->exp) << "client and server agree";
  EXPECT_EQ(serverPet(after->hero_id)->hero_level(), after->level);
  EXPECT_EQ(driver->game().dojo().pending(2), 0);
}

// The dojo entered every 185 s: the first entry pays one unit (three minutes round up to five),
// the second pays nothing, as one entry after 370 s would; a unit more is due only at ten
// minutes. The client shows what the server would pay.
TEST_F(DojoRoad, SettlingOftenPaysWhatSettlingOnceDoes) {
  ASSERT_NE(enterDojo(), nullptr);
  app::DojoData* dojo = app::ServantServices::current().dojo;
  const int slot = dojo->slotAt(0)->config_id;
  ASSERT_TRUE(driver->runUntil([&] { return dojo->slotAt(0)->start_time == now; })) << "the login's time settled";
  const auto& server = driver->game().dojo();
  const auto reenter = [&] {
    ASSERT_NO_FATAL_FAILURE(driver->startClient());
    ASSERT_TRUE(driver->logInTo("alice"));
    ASSERT_NE(enterDojo(), nullptr);
    dojo = app::ServantServices::current().dojo;
    driver->settle();
  };
  now += 185;
  const std::int64_t unit = server.pending(slot);
  ASSERT_GT(unit, 0);
  ASSERT_NO_FATAL_FAILURE(reenter());
  ASSERT_TRUE(driver->runUntil([&] { return server.pending(slot) == 0; })) << "one unit paid";
  now += 185;
  EXPECT_EQ(server.pending(slot), 0) << "370 s in all pay one unit";
  ASSERT_NO_FATAL_FAILURE(reenter());
  EXPECT_EQ(dojo->getExpByConfigID(slot, now), 0) << "the client shows nothing due";
  now += 230;
  EXPECT_EQ(server.pending(slot), unit) << "600 s in all pay two";
  EXPECT_EQ(dojo->getExpByConfigID(slot, now), unit);
}

// A slot raised a level is settled by the server, which moves its start on: the dojo asks for
// the slots again and shows the start the server keeps.
TEST_F(DojoRoad, ASlotsLevelUpBringsTheStartTheServerMovedOn) {
  app::DojoScene* dojoScene = enterDojo();
  ASSERT_NE(dojoScene, nullptr);
  app::DojoData& dojo = *app::ServantServices::current().dojo;
  const int slot = dojo.slotAt(0)->config_id;
  ASSERT_TRUE(driver->runUntil([&] { return dojo.slotAt(0)->start_time == now; }));
  now += 200;
  ASSERT_GT(driver->game().dojo().pending(slot), 0);
  const int level = dojo.slotAt(0)->level;
  ASSERT_TRUE(dojoScene->cell(0)->find("Button_upgrade")->isVisible());
  ASSERT_TRUE(driver->tap(*dojoScene->cell(0)->find("Button_upgrade")));
  driver->settle();
  engine::Node* yes = nullptr;
  for (const auto& child : dojoScene->children())
    if (auto* popup = dynamic_cast<app::DojoUpgradeLayer*>(child.get())) yes = popup->uimap().find("Button_upgrade");
  ASSERT_NE(yes, nullptr);
  ASSERT_TRUE(driver->tap(*yes));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().dojo().slots().at(slot).level == level + 1; })) << driver->alertText();
  const std::int64_t moved = driver->game().dojo().slots().at(slot).start;
  EXPECT_NE(moved, now - 200) << "the level-up settled the slot";
  ASSERT_TRUE(driver->runUntil([&] { return app::ServantServices::current().dojo->slot(slot)->start_time == moved; }))
      << "the client keeps the start the server moved on";
  EXPECT_EQ(app::ServantServices::current().dojo->getExpByConfigID(slot, now), 0);
}

TEST_F(DojoRoad, AnUnlockTheServerRefusesShowsItsCodeAndLeavesTheSlotLocked) {
  app::DojoScene* dojoScene = enterDojo();
  ASSERT_NE(dojoScene, nullptr);
  app::DojoData& dojo = *app::ServantServices::current().dojo;
  std::size_t position = 0;
  while (position < dojo.practiceItemInfo.size() && dojo.practiceItemInfo[position].type != app::DojoData::TYPE_CANLOCK) ++position;
  ASSERT_LT(position, dojo.practiceItemInfo.size()) << "the sample player may unlock a slot";
  const int slotId = dojo.practiceItemInfo[position].config_id;
  // The client thinks it has the diamonds; the server knows better.
  const int price = dojo.getPriceInfo(slotId).price;
  driver->game().goods().set(devserver::PlayerGoods::kItem, 2, price - 1, [](std::uint32_t, const google::protobuf::Message*) {});
  driver->client().link().data().roleData().player_info().diamond = price;
  ASSERT_TRUE(driver->tap(*dojoScene->cell(position)->find("Button_unlock")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("鑽石"), std::string::npos) << driver->alertText();
  EXPECT_TRUE(dojoScene->cell(position)->find("Image_lock")->isVisible());
  EXPECT_EQ(driver->game().dojo().slots().count(slotId), 0u);
}

}  // namespace
