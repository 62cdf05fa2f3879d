/*
 * Plays a fresh account through the real client against its local server, from the login screen to
 * the tutorial's stops. throughNaming creates the driver that the other helpers use, so it has to
 * run before them; follow then walks a table of stops, matching the client's tutorial step and
 * scene before it acts on each. Waits are counted in frames, and a wait that runs out fails the
 * test at that point.
 */
#include "login/TutorialRoadTest.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/TextField.h"

namespace logintest {

bool TutorialRoadTest::at(const std::string& scene, int frames) {
  return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
}

bool TutorialRoadTest::shows(const std::string& node, int frames) {
  return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
}

// The client's own step, a double because the road has the step 66.6; follow compares it exactly
// with the number in the table.
double TutorialRoadTest::guide() { return driver->client().link().data().roleData().player_info().guide; }

// The step as the server holds it, which can be read apart from the client's; as an integer it
// cannot show a fraction.
std::int64_t TutorialRoadTest::savedGuide() { return driver->game().player().info.guide(); }

void TutorialRoadTest::tapBesideContent() {
  auto& events = engine::Director::instance().events();
  events.dispatchTouch(engine::TouchPhase::Began, 0, {512, 30});
  events.dispatchTouch(engine::TouchPhase::Ended, 0, {512, 30});
}

void TutorialRoadTest::throughNaming(std::shared_ptr<const devserver::StageBattles> battles) {
  ServerSetup setup{.newPlayer = true, .pets = 12};
  // The seed the window play-through starts its local server with (scripts/playthrough.py),
  // so that each run meets the same draw and battles: the chapter's boss is won by the road's
  // team on most seeds, not all, and on this one the whole road is won.
  setup.adjust = [battles](devserver::GameServer::Options& o) {
    // The lambda keeps its own shared pointer, so the battle tables do not depend on the caller's
    // argument staying alive.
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
  // Checked before the first battle is played, while level, energy and bag are still as the server
  // created them. The wrapper is needed because a fatal assertion inside the helper only leaves
  // the helper.
  ASSERT_NO_FATAL_FAILURE(holdsANewAccount());
  ASSERT_TRUE(driver->tap("Button_manhuaSkip"));
  ASSERT_TRUE(shows("Button_autoFight"));
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  // The one-frame wait serves as a probe of the scene. Each round expects another dialogue or the
  // scene change that ends the battle, and fails if neither comes, so the loop cannot spin
  // forever.
  while (!at("SpaceScene", 1)) {
    ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 3000) ||
                at("SpaceScene", 1));
    // The wait above also passes on the scene change alone, when there is no dialogue to tap.
    if (app::NewGuildeLayer::current()) {
      ASSERT_TRUE(driver->tapTutorialDialogue());
    }
  }
  ASSERT_TRUE(shows("CheckBox_boy"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("TextField_input"));
  dynamic_cast<engine::TextField*>(driver->find("TextField_input"))->setString("新玩家");
  ASSERT_TRUE(driver->tap("Button_confirm"));
}

void TutorialRoadTest::holdsANewAccount() {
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
  // The lineup holds two pets, so two in the whole collection means that none stands outside it.
  EXPECT_EQ(server.goods().heroReply()->hero_size(), 2) << "no idle pet";
  EXPECT_EQ(server.goods().itemReply()->item_datas_size(), 0) << "an empty bag";
}

void TutorialRoadTest::follow(std::span<const Stop> road) {
  for (const Stop& stop : road) {
    SCOPED_TRACE("step " + std::to_string(stop.step) + " on " + stop.scene);
    // Step and scene must match together, since one step can span two stops: 12 is met first in
    // BattleScene and then in TollgateScene.
    const bool arrived =
        driver->runUntil([&] { return guide() == stop.step && driver->sceneName() == stop.scene; }, 1200);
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
        // The condition also does the tapping, on every 30th check, and ends once the step
        // changes. A popup stop therefore has to be followed by a stop with another step, as 12 is
        // by 13.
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
        // Comparing with an optional that holds true rejects a lost battle as well as one that
        // gave no result.
        ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the battle the hand led to is won";
        break;
    }
  }
}

}  // namespace logintest
