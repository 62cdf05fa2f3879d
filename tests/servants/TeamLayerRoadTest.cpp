// The earlier design's lineup editor in the running client against the local server: a lair
// stage's dialog opens it before the battle, the confirmed lineup with its master is fought and
// comes back from the device cache the next time; the melee-arena and trial-tower openers'
// callbacks store their lineups on the server.
#include "LineupEditorSteps.h"
#include "login/StageRoad.h"

#include "StageBattles.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Team/TeamEditRequests.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateLegendLayer.h"
#include "app/screens/OlderStages/TollgateLevelLayer.h"

#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLair = 31001;  // its first stage 47001

// The static local loads the JSON tables once per test process, and later servers share the same
// immutable object. A load error is reported through EXPECT_TRUE with the loader's own message.
std::shared_ptr<const devserver::StageBattles> battles() {
  static const auto loaded = [] {
    std::string error;
    auto file = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*file));
  }();
  return loaded;
}

// Gives each test its own local server and client, already logged in as alice. The helpers find
// layers by type in the running scene, so a test needs no handle from the code that opened them.
class TeamLayerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    // Both options go in before the driver is built from the setup. The seed lambda captures the
    // fixture and reads the member when it is called, so a test can still choose the battle's seed
    // after the server has started.
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = battles();
      o.nextSeed = [this] { return seed; };
    };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
    // Logging in does not mean the masters have arrived. Both tests need a held master for their
    // lineups, so setup waits until the client's records list at least one.
    ASSERT_TRUE(driver->runUntil([this] { return !link().masters().masters().empty(); }));
  }
  app::GameLink& link() { return driver->client().link(); }
  template <class T>
  static T* below(engine::Node& node) {
    // The node itself is tried first, then its children depth first, so the first match in tree
    // order wins. A tree without a match gives nullptr.
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (const auto& child : node.children())
      if (auto* found = below<T>(*child)) return found;
    return nullptr;
  }
  template <class T>
  T* onScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? below<T>(*scene) : nullptr;
  }
  // The lair's first stage dialog, through the strip and the stage picker.
  app::TollgateInfoLayer* openStageDialog() {
    if (!app::PopupRegistry::shared().show("TollgateLegendLayer")) return nullptr;
    // The condition never holds, so this only lets the client run for the whole limit of 70 before
    // the strip is searched and tapped.
    driver->runUntil([] { return false; }, 70);
    auto* strip = onScene<app::TollgateLegendLayer>();
    if (strip == nullptr || !driver->tap(*strip->card(kLair).find("Image_icon"))) return nullptr;
    auto* picker = below<app::TollgateLevelLayer>(*strip);
    if (picker == nullptr) return nullptr;
    driver->settle();
    if (!driver->tap(*picker->row(47001).find("Image_tollgatePicture"))) return nullptr;
    // The result of the wait is not looked at here. If the dialog never appears, the lookup at the
    // end returns nullptr and the caller's ASSERT_NE reports it.
    driver->runUntil([&] { return onScene<app::TollgateInfoLayer>() != nullptr; });
    driver->settle();
    return onScene<app::TollgateInfoLayer>();
  }
  // Reads the remembered lineup through a new QelFileUtils rather than from the editor, under the
  // logged-in role's server and player ids. That shows what was really written to the device.
  app::TeamData::RememberedTeam cached() {
    const auto& role = link().data().roleData();
    return app::TeamData::readData(app::global::QelFileUtils(), role.state().server_id, role.player_info().player_id);
  }

  std::unique_ptr<logintest::ClientDriver> driver;
  // Handed to the server as the next battle's seed. It stays 1 unless a test changes it before the
  // battle starts.
  std::int64_t seed = 1;
};

TEST_F(TeamLayerRoad, AStageDialogsLineupWithItsMasterIsFoughtAndRememberedForTheNextBattle) {
  // Tries seeds 1 to 199 for one with which the server's own calculation wins stage 47001. A seed
  // without a result counts as lost. The search must come before the challenge, because the later
  // checks need a won battle.
  for (std::int64_t s = 1; s < 200; ++s)
    if (driver->game().decideLineupBattle(logintest::stageGroup(47001), s).value_or(false)) {
      seed = s;
      break;
    }
  ASSERT_NE(openStageDialog(), nullptr);
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(driver->runUntil([] { return servants_test::openEditor() != nullptr; }));
  EXPECT_EQ(driver->sceneName(), "HomeScene") << "the editor opens before any battle";
  app::TeamLayer* editor = servants_test::openEditor();
  EXPECT_FALSE(editor->getTeamData().master) << "nothing remembered yet";
  // The confirmation stops at the missing master first.
  ASSERT_TRUE(driver->tap(*editor->uimap().find("Button_fight")));
  EXPECT_EQ(driver->sceneName(), "HomeScene");
  driver->runUntil([] { return false; }, 40);  // the editor's pop-in
  driver->screenshot("servants/TeamLayer_fromStage");
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2)) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "BattleScene"; }, 3000)) << driver->alertText();
  // A battle that ends without a result counts as lost here, in line with the seed search above.
  EXPECT_TRUE(driver->playBattleToEnd().value_or(false));
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "HomeScene"; }));
  EXPECT_EQ(link().stage().tollgate.getTollgateTimes(47001), 1) << "the stage was fought";

  const auto remembered = cached();
  // Fatal checks guard the two optionals, because the lines after each of them dereference it.
  ASSERT_TRUE(remembered.master);
  EXPECT_NE(link().masters().master(static_cast<int>(*remembered.master)), nullptr);
  EXPECT_EQ(remembered.heroes.size(), 2u);
  ASSERT_TRUE(remembered.link);
  EXPECT_EQ(remembered.heroes.count(*remembered.link), 1u) << "linked to a placed servant";

  // The next battle's editor starts from the remembered lineup.
  auto dialog = app::UILayer::show<app::TollgateInfoLayer>(47001);
  ASSERT_TRUE(dialog);
  driver->settle();
  ASSERT_TRUE(driver->tap(*app::findBelow(*dialog, "Button_challenge")));
  ASSERT_TRUE(driver->runUntil([] { return servants_test::openEditor() != nullptr; }));
  const app::Team_Data again = servants_test::openEditor()->getTeamData();
  EXPECT_EQ(again.heroes, remembered.heroes);
  EXPECT_EQ(again.master, static_cast<int>(*remembered.master));
  EXPECT_EQ(again.link, remembered.link);
}

TEST_F(TeamLayerRoad, TheArenaAndTowerOpenersStoreTheirLineupsOnTheServer) {
  // Picks the nth distinct static id among the held servants. The records are keyed by unique id,
  // so two entries can share a static id: ids 60, 60, 61 would give 61 for nth 1. With too few
  // kinds, at() throws.
  const auto heldServant = [this](int nth) {
    std::vector<std::int64_t> kinds;
    for (const auto& [unique, pet] : link().data().dyHero().heroes())
      if (std::find(kinds.begin(), kinds.end(), pet.id) == kinds.end()) kinds.push_back(pet.id);
    return kinds.at(static_cast<std::size_t>(nth));
  };
  struct Opener {
    int type;
    std::uint32_t cmd;
  };
  for (const Opener& opener : {Opener{app::TeamLayer::Type_PVP, game_cmd::CEditTeam}, Opener{app::TeamLayer::Type_Tower, game_cmd::CEditTowerTeam}}) {
    app::team_road::TeamLayerOpening opening;
    opening.type = opener.type;
    // Slots 2 and 5 are filled, master 2 is chosen and the link is on slot 5. With all parts
    // given, the confirmation needs no further picks, and the same values are expected on the
    // server below.
    opening.cache = app::Team_Data{{{2, heldServant(0)}, {5, heldServant(1)}}, 2, 5};
    // The openers send their own request from the callback: the melee arena CEditTeam,
    // the trial tower CEditTowerTeam.
    opening.callback = [this, cmd = opener.cmd](const app::Team_Data& team) {
      if (cmd == game_cmd::CEditTeam) {
        const auto request = app::editTeamRequest(team);
        link().net().sendMessage(cmd, &request);
      } else {
        const auto request = app::editTowerTeamRequest(team);
        link().net().sendMessage(cmd, &request);
      }
    };
    ASSERT_TRUE(app::Roads::shared().take(app::team_road::TeamLayer, opening).has_value());
    app::TeamLayer* editor = servants_test::openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(servants_test::confirmLineup(*driver));
    // Bound as a reference so that the wait below looks again at the server's own record instead
    // of at a copy taken before the request arrived.
    const auto& stored = opener.cmd == game_cmd::CEditTeam ? driver->game().earlierLineups().melee() : driver->game().earlierLineups().tower();
    ASSERT_TRUE(driver->runUntil([&] { return stored.has_value(); })) << "lineup of type " << opener.type;
    EXPECT_EQ(stored->master, 2);
    EXPECT_EQ(stored->link, 5);
    EXPECT_EQ(stored->heroes, (std::map<int, std::int64_t>{{2, heldServant(0)}, {5, heldServant(1)}}));
    driver->settle();
    // The next round looks for its editor with the same openEditor call, so one left open here
    // could be mistaken for it.
    EXPECT_EQ(servants_test::openEditor(), nullptr) << "a saving editor closes";
  }
}

}  // namespace
