// What a player meets past the tutorial, at the level the tutorial leaves: the toast of a locked
// feature names the level it opens at once, a friend's home opens from the friends window from
// the visit's level on (its toast below it), and the helper panel carries the first mission not
// finished, with its go button, folded on the map until the server pushes its finish.
#include "social/SocialRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Friends/FriendLayer.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/kit/HelpNode.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PastTheTutorialRoad : public socialtest::SocialRoad {
 protected:
  // Alice at `level`, her pets below the helper's pet mission (the sample's pets follow the
  // player's level).
  void logInAt(int level) {
    ASSERT_NO_FATAL_FAILURE(logIn([level](ServerOptions& o) { o.player.info.set_level(level); }));
    ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().friends().GetFriendList().size() == 3; }, 600));
    driver->settle();
  }
  app::HomeScene* home() const { return dynamic_cast<app::HomeScene*>(driver->client().myApp().getCurrentView().get()); }
  app::FriendLayer* window() { return dynamic_cast<app::FriendLayer*>(driver->find("FriendLayer")); }
  // The toasts shown since the tap, once they are up.
  std::vector<std::string> toastsAfterTap(const std::string& button) {
    if (!driver->tap(button)) return {"<" + button + " not on screen>"};
    driver->runUntil([&] { return !toasts().empty(); }, 120);
    return toasts();
  }
};

// The locked toast is "N級開啟" followed by the row's document, which no longer repeats the level.
TEST_F(PastTheTutorialRoad, ALockedFeatureNamesItsLevelOnce) {
  ASSERT_NO_FATAL_FAILURE(logInAt(5));
  EXPECT_EQ(toastsAfterTap("Button_renwu"), std::vector<std::string>{"6級開啟，升級後再來吧。"}) << "the tasks open at 6";
  EXPECT_EQ(driver->sceneName(), "HomeScene");
}

// The friends window's look at a friend: below the visit's level a toast, from it the friend's home.
TEST_F(PastTheTutorialRoad, AFriendsHomeOpensFromTheVisitsLevelAndBelowItTheToastSaysWhen) {
  const struct {
    int level;
    bool visits;
  } cases[] = {{14, false}, {15, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_NO_FATAL_FAILURE(logInAt(c.level));
    ASSERT_TRUE(driver->tap("Button_friend"));
    ASSERT_TRUE(driver->runUntil([&] { return window() && !window()->rows().empty(); }, 600));
    driver->settle();
    const app::UiMap& row = window()->rows().front();
    const std::int64_t friendId = driver->client().link().friends().GetFriendList().front().player_id;
    engine::Node* look = row.find("Button_Look");
    ASSERT_TRUE(look && look->isVisible());
    ASSERT_TRUE(driver->tap(*look));
    if (c.visits) {
      EXPECT_TRUE(driver->runUntil(
          [&] { return home() && home()->isFriendMode() && driver->client().link().visiting().GetFriendId() == friendId; }, 600))
          << "the friend's home";
      EXPECT_TRUE(toasts().empty()) << shownToasts();
    } else {
      driver->runUntil([&] { return !toasts().empty(); }, 120);
      EXPECT_EQ(toasts(), std::vector<std::string>{"15級開啟，升級後再來吧。"});
      EXPECT_FALSE(home() && home()->isFriendMode()) << "the own home stays";
    }
    driver.reset();
  }
}

// Level 5: the first mission (level 10) is current and unfinished, so the map shows it folded
// with its go button; when the server sees the level reached it pushes the finish, and the panel
// shows the reward in place of the go button.
TEST_F(PastTheTutorialRoad, TheHelperPanelCarriesTheUnfinishedMissionFoldedUntilItsFinishIsPushed) {
  ASSERT_NO_FATAL_FAILURE(logInAt(5));
  auto& helper = driver->client().link().data().roleData().state().helper;
  EXPECT_EQ(helper.current_mission_id, 1);
  EXPECT_EQ(helper.status, 0);
  ASSERT_TRUE(driver->tap("Button_fuben"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "TollgateScene"; }, 600));
  driver->runUntil([] { return false; }, 90);  // the chapter's title intro
  driver->settle();
  engine::Node* holder = driver->find("FileNode_help");
  ASSERT_TRUE(holder);
  auto* panel = holder->childAs<app::HelpNode>("HelpNode");
  ASSERT_TRUE(panel);
  const std::string mission = driver->client().link().data().config().row("st_helper", 1).text("name");
  ASSERT_FALSE(mission.empty());
  EXPECT_TRUE(panel->isFolded()) << "an unfinished mission starts folded on the map";
  EXPECT_EQ(panel->map().at<engine::Text>("Text_help_down_N").string(), mission);
  EXPECT_TRUE(panel->map().at("Button_go").isVisible()) << "its go button";
  EXPECT_FALSE(panel->map().at("Panel_reward").isVisible()) << "no reward to claim";

  // The level reached on the server (as a win elsewhere would): the map's next request, as it is
  // entered again, brings the push.
  driver->game().player().info.set_level(10);
  driver->client().myApp().enterScene("TollgateScene");
  ASSERT_TRUE(driver->runUntil([&] { return helper.status == 1; }, 600)) << "the finish is pushed";
  EXPECT_EQ(helper.current_mission_id, 1) << "the mission stays current, finished, until the next login";
  driver->settle();
  holder = driver->find("FileNode_help");
  panel = holder ? holder->childAs<app::HelpNode>("HelpNode") : nullptr;
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->map().at("Panel_reward").isVisible()) << "the reward to claim";
  EXPECT_FALSE(panel->map().at("Button_go").isVisible());
}

}  // namespace
