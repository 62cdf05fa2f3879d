// A friend's home as the player reaches it against the local server: the look that the friends
// screens start, the friend's summary and marks, the visit and its reward, the arrows, the
// sparring replay and its outcome, and the way back to the own home.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/Home/HomeVisits.h"
#include "app/screens/MoBai/MoBaiFriendListLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using logintest::ClientDriver;

// Each test gets a new driver, a local server and a client logged in as alice, with three friends
// loaded and the home settled. The helpers then work on both ends: friends() and visiting() read
// the client's records, text() and shown() read nodes on the screen, and driver->game() tells what
// the server counted. Replies arrive while the driver runs, so a test taps, waits with runUntil
// and only then compares.
class FriendVisitRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [](devserver::GameServer::Options& o) {
      o.stageBattles = logintest::sampleStageBattles();
      // The same seed is handed out for each battle, so the server's draw does not change from run
      // to run.
      o.nextSeed = [] { return 4242; };
    };
    driver = std::make_unique<ClientDriver>(setup);
    // The player's state and the served config are put in place before startClient, so the login
    // already finds them.
    driver->game().player().info.set_guide(0);
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
    // The tests index friends 0 to 2, so the setup waits for all three entries and does not rely
    // on the login alone.
    ASSERT_TRUE(driver->runUntil([&] { return friends().GetFriendList().size() == 3; }, 600));
    driver->settle();
  }

  app::FriendsData& friends() { return driver->client().link().friends(); }
  app::FriendInteractionData& visiting() { return driver->client().link().visiting(); }
  // Null while another scene, such as the battle, is the current view; callers test the result
  // before they use it.
  app::HomeScene* home() const { return dynamic_cast<app::HomeScene*>(driver->client().myApp().getCurrentView().get()); }
  // Waits until the friend's home is complete: the home scene is current, it is in friend mode,
  // the record names this friend and his name label exists. The id matters when an arrow leads
  // from one friend to the next, since the other conditions hold already on the old home. The
  // result is returned, not asserted, so the caller's own line is reported.
  bool atFriendHome(std::int64_t id) {
    const bool reached = driver->runUntil(
        [&] { return home() && home()->isFriendMode() && visiting().GetFriendId() == id && driver->find("Text_130_other"); },
        600);
    driver->settle();
    return reached;
  }
  // As the friends screens start a look from a friend's card.
  void lookAt(int index) {
    // at() throws on an index outside the list, where [] would read past its end.
    app::lookAtFriend(friends().GetFriendList().at(index));
  }
  std::string text(const std::string& node) {
    auto* label = dynamic_cast<engine::Text*>(driver->find(node));
    return label ? label->string() : std::string("<none>");
  }
  // An absent node counts as not shown. EXPECT_FALSE(shown(...)) therefore also passes when no
  // node has that name.
  bool shown(const std::string& node) {
    auto* n = driver->find(node);
    return n && n->isVisible();
  }
  void shoot(const std::string& name) {
    // The folder is made before the picture is written; create_directories accepts one that exists
    // already.
    std::filesystem::create_directories(std::filesystem::path(testsupport::binaryDir()) / "screenshots" / "home");
    EXPECT_TRUE(driver->screenshot("home/" + name));
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(FriendVisitRoad, ALookOpensTheFriendsHomeAndAVisitIsRewardedOnce) {
  // The id is copied, so it stays usable whatever happens to the list entry during the visit.
  const std::int64_t first = friends().GetFriendList()[0].player_id;
  lookAt(0);
  ASSERT_TRUE(atFriendHome(first));
  EXPECT_EQ(text("Text_130_other"), "星野小葵");
  EXPECT_EQ(text("Text_1_other"), "36");
  EXPECT_EQ(text("Text_coinAmount_N_other"), "128");
  // Both arrows are expected because the list holds three friends; with fewer than two there would
  // be none.
  EXPECT_TRUE(shown("Button_last"));
  EXPECT_TRUE(shown("Button_next"));
  EXPECT_FALSE(shown("Panel_left")) << "the own home's panels are hidden";
  EXPECT_EQ(visiting().GetFightHeros().size(), 4u);
  EXPECT_TRUE(shown("Image_hongdian_other_1")) << "a pet waits for worship";
  EXPECT_TRUE(shown("Image_hongdian_other_3")) << "today's visit is open";
  EXPECT_FALSE(shown("Image_hongdian_other_2"));
  shoot("friend_home");

  // Held by reference so that the wait below sees the gold change, while goldBefore is a copy of
  // the old amount.
  auto& info = driver->client().link().data().roleData().player_info();
  const auto goldBefore = info.gold;
  ASSERT_TRUE(driver->tap("Button_other_3"));
  // The visit adds 10 prestige, 128 to 138. The label changes only after the server's reply, hence
  // the wait before the marks are compared.
  ASSERT_TRUE(driver->runUntil([&] { return text("Text_coinAmount_N_other") == "138"; }, 600));
  EXPECT_TRUE(driver->runUntil([&] { return info.gold > goldBefore; }, 300)) << "the visit's reward reaches the player";
  EXPECT_FALSE(shown("Image_hongdian_other_3"));
  EXPECT_FALSE(friends().friendById(first)->friend_can_visit);
  // The server's own count is compared too, so a change made on the client alone would not pass.
  EXPECT_EQ(driver->game().friends().visitsToday(), 1);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RewardAlert") != nullptr; }, 300)) << "the visit's reward popup";
  // The hint may appear later than the popup, so each pass taps it if it is visible and the wait
  // ends once the popup is gone.
  ASSERT_TRUE(driver->runUntil([&] {
    if (auto* hint = driver->find("pet_dianjiziti01"); hint && hint->isVisible()) driver->tap(*hint);
    return driver->find("RewardAlert") == nullptr;
  }));

  // The button stays; a second visit today is refused by the server, with its text.
  driver->client().link().visiting().SetCanVisit(true);
  // The client's mark was just opened again by hand, so the refusal expected here is the server's
  // answer.
  ASSERT_TRUE(driver->tap("Button_other_3"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600));
  EXPECT_NE(driver->alertText().find("不可以重複領取"), std::string::npos) << driver->alertText();
  // The refusal must change nothing: the server still counts one visit and the prestige stays at
  // 138, not 148.
  EXPECT_EQ(driver->game().friends().visitsToday(), 1);
  EXPECT_EQ(text("Text_coinAmount_N_other"), "138");
}

// The friend's card on his home is the friend list's entry: the prestige a visit adds shows in
// the side panel's row for him as on the home.
TEST_F(FriendVisitRoad, AVisitsPrestigeShowsInTheSidePanelAsOnTheHome) {
  const std::int64_t first = friends().GetFriendList()[0].player_id;
  lookAt(0);
  ASSERT_TRUE(atFriendHome(first));
  ASSERT_EQ(text("Text_coinAmount_N_other"), "128");
  ASSERT_TRUE(driver->tap("Button_other_3"));
  ASSERT_TRUE(driver->runUntil([&] { return text("Text_coinAmount_N_other") == "138"; }, 600));
  // The entry in the friends data is compared before the panel is opened, which tells a stale
  // record from a stale row.
  EXPECT_EQ(friends().friendById(first)->prestige, 138) << "the friends data has the visit's prestige";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RewardAlert") != nullptr; }, 300));
  ASSERT_TRUE(driver->runUntil([&] {
    if (auto* hint = driver->find("pet_dianjiziti01"); hint && hint->isVisible()) driver->tap(*hint);
    return driver->find("RewardAlert") == nullptr;
  }));
  ASSERT_TRUE(driver->tap("Button_list_other"));
  app::MoBaiFriendListLayer* panel = nullptr;
  // The panel can exist before its rows do, so the wait asks for both; the pointer is looked up
  // anew on each pass.
  ASSERT_TRUE(driver->runUntil([&] {
    panel = dynamic_cast<app::MoBaiFriendListLayer*>(driver->find("MoBaiFriendListLayer"));
    return panel && !panel->rows().empty();
  }, 300));
  driver->settle();
  // Hides the fixture's shown() for the rest of this test. It stays empty if no row bears the
  // friend's name, and then the search for "138" fails.
  std::string shown;
  for (const auto& row : panel->rows()) {
    // The cast is only there to call find on the row; the test changes nothing in it.
    auto& r = const_cast<app::UiMap&>(row);
    auto* name = dynamic_cast<engine::Text*>(r.find("Text_name_1"));
    auto* prestige = dynamic_cast<engine::Text*>(r.find("Text_worship_N"));
    if (name && prestige && name->string() == "星野小葵") shown = prestige->string();
  }
  EXPECT_NE(shown.find("138"), std::string::npos) << shown;
  // The old amount must be gone as well, so a row that shows both numbers fails.
  EXPECT_EQ(shown.find("128"), std::string::npos) << shown;
}

TEST_F(FriendVisitRoad, ArrowsWalkTheFriendListAndBackLeadsToTheOwnHome) {
  const auto& list = friends().GetFriendList();
  lookAt(0);
  ASSERT_TRUE(atFriendHome(list[0].player_id));
  // From index 0 the previous friend wraps to index 2; the two taps on next then lead over the end
  // to 0 and on to 1.
  ASSERT_TRUE(driver->tap("Button_last"));
  ASSERT_TRUE(atFriendHome(list[2].player_id)) << "before the first comes the last";
  EXPECT_EQ(text("Text_130_other"), "夜貓子");
  EXPECT_FALSE(shown("Image_hongdian_other_3")) << "this friend was visited already";
  ASSERT_TRUE(driver->tap("Button_next"));
  ASSERT_TRUE(atFriendHome(list[0].player_id)) << "after the last comes the first";
  ASSERT_TRUE(driver->tap("Button_next"));
  ASSERT_TRUE(atFriendHome(list[1].player_id));
  EXPECT_TRUE(shown("Image_hongdian_other_2")) << "this friend's territory has a riot";
  // The first friend has four pets, so two here shows that the record was refilled for this
  // friend.
  EXPECT_EQ(visiting().GetFightHeros().size(), 2u);

  ASSERT_TRUE(driver->tap("Button_back_other"));
  // Leaving goes through the home scene again, so the wait asks for a home out of friend mode
  // whose own panel is built.
  ASSERT_TRUE(driver->runUntil([&] { return home() && !home()->isFriendMode() && driver->find("Panel_left"); }, 600));
  // Id 0 means that nobody is visited.
  EXPECT_EQ(visiting().GetFriendId(), 0);
  EXPECT_TRUE(shown("Panel_left"));
}

TEST_F(FriendVisitRoad, AFriendTheServerDoesNotKnowShowsItsErrorAndTheHomeStaysTheOwn) {
  // A copy of a real card with only the id changed: the client has a complete entry to start from,
  // and the server is the one to reject it.
  app::FriendInfo stranger = friends().GetFriendList()[0];
  stranger.player_id = 99999;
  app::lookAtFriend(stranger);
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600));
  EXPECT_NE(driver->alertText().find("角色不存在"), std::string::npos) << driver->alertText();
  // Asserted first because the next line dereferences the home.
  ASSERT_TRUE(home());
  EXPECT_FALSE(home()->isFriendMode());
  EXPECT_EQ(visiting().GetFriendId(), 0);
}

TEST_F(FriendVisitRoad, SparringReplaysTheServersBattleAndReturnsToTheFriendsHomeWithItsOutcome) {
  const std::int64_t first = friends().GetFriendList()[0].player_id;
  lookAt(0);
  ASSERT_TRUE(atFriendHome(first));
  // Stored before the tap, so the value is in place when the battle scene starts.
  engine::KeyValueStore::shared().setDouble("Time_Scale", 3);
  ASSERT_TRUE(driver->tap("Button_other_4"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "BattleScene"; }, 600)) << driver->alertText();
  // The limit is 18000, thirty times the usual 600, because the whole replay plays out before the
  // home returns.
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "HomeScene"; }, 60 * 60 * 5))
      << "the replay ends and returns home";
  ASSERT_TRUE(atFriendHome(first)) << "the friend is still visited after the battle";
  // Won: the taunt question; lost: a toast. Either way the outcome is shown once.
  driver->settle();
  // The outcome is taken off the record when the home shows it, so entering the home again would
  // not repeat it.
  EXPECT_EQ(visiting().GetWin(), app::FriendInteractionData::kNoResult);
  // Both outcomes are accepted, so the test does not depend on who wins the sample battle. NO
  // closes the question without a letter.
  if (driver->alertShown()) {
    EXPECT_NE(driver->alertText().find("切磋勝利"), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_NO"));
  } else {
    auto* toast = dynamic_cast<engine::Text*>(driver->find("Text_tip_N"));
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(toast->string().find("切磋失敗"), std::string::npos);
  }
}

TEST_F(FriendVisitRoad, TheWaysIntoTheFriendsFeatureAreItsRoads) {
  // The friends feature adds these roads when it is built; until then each logs once.
  std::vector<std::pair<int, int>> windows;
  int panels = 0;
  std::vector<std::pair<std::int64_t, std::string>> letters;
  // The roads are shared by the whole process, so handlers added here outlive the test unless they
  // are removed.
  auto& roads = app::Roads::shared();
  roads.add(std::string(app::friend_road::FriendLayer), [&](const std::any& args) -> std::any {
    // any_cast throws unless the type matches exactly, so the handler checks the kind of arguments
    // as well as their values.
    windows.push_back(std::any_cast<std::pair<int, int>>(args));
    return {};
  });
  // The comma expression counts the call and then returns an empty any.
  roads.add(std::string(app::friend_road::FriendListPanel), [&](const std::any&) -> std::any { return ++panels, std::any(); });
  roads.add(std::string(app::friend_road::PrivateLetter), [&](const std::any& args) -> std::any {
    letters.push_back(std::any_cast<std::pair<std::int64_t, std::string>>(args));
    return {};
  });

  // The home's friends button asks the server for the friends' red points, then opens the window.
  ASSERT_TRUE(driver->tap("Button_friend"));
  ASSERT_TRUE(driver->runUntil([&] { return !windows.empty(); }, 300));
  EXPECT_EQ(windows.front(), std::make_pair(1, 2));

  const auto& first = friends().GetFriendList()[0];
  lookAt(0);
  ASSERT_TRUE(atFriendHome(first.player_id));
  ASSERT_TRUE(driver->tap("Button_list_other"));
  // Compared without a wait: this road is taken within the tap, whereas the friends button first
  // waits for the server.
  EXPECT_EQ(panels, 1);

  // A won sparring fight offers a letter to the friend, prefilled with the friend's name.
  visiting().SetWin(app::FriendInteractionData::kWon);
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  EXPECT_NE(driver->alertText().find("切磋勝利"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return !letters.empty(); }, 120));
  EXPECT_EQ(letters[0].first, first.player_id);
  EXPECT_NE(letters[0].second.find(first.name), std::string::npos) << letters[0].second;

  // The handlers capture this test's local variables by reference and must not be called once it
  // has returned.
  for (auto road : {app::friend_road::FriendLayer, app::friend_road::FriendListPanel, app::friend_road::PrivateLetter})
    roads.remove(road);
}

}  // namespace
