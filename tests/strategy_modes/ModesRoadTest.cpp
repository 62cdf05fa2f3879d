// The space crack, the maze and the remains in the running client against the local server,
// from the developer road into the hub: one space-crack stage won and played back, three maze
// steps through the two-sided handshake (one refused for want of points, whose buttons come
// back), and one remains site searched and taken.
#include "strategy/StrategyRoad.h"

#include "servants/LineupEditorSteps.h"

#include "app/Battle/StoryNode.h"
#include "app/Strategy/LabyrinthLayer.h"
#include "app/Strategy/LabyrinthSelectLayer.h"
#include "app/Strategy/RemainsDetailLayer.h"
#include "app/Strategy/RemainsLayer.h"
#include "app/Strategy/SpaceCrackLayer.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace {

class ModesRoad : public strategytest::StrategyRoad {
 protected:
  template <class T>
  T* findBelow() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? find<T>(*scene) : nullptr;
  }
  template <class T>
  static T* find(engine::Node& node) {
    if (auto* t = dynamic_cast<T*>(&node); t && t->parent()) return t;
    for (const auto& child : node.children())
      if (auto* t = find<T>(*child)) return t;
    return nullptr;
  }
  // Taps through the story overlays on the screen, each once its line is typed out.
  void readStories(int frames = 600) {
    for (int i = 0; i < frames; i += 10) {
      auto* story = findBelow<app::StoryNode>();
      if (story == nullptr || !story->isVisible()) {
        wait(10);
        if (findBelow<app::StoryNode>() == nullptr) return;
        continue;
      }
      if (story->show_all()) driver->tap(*story);
      wait(10);
    }
  }
  // Taps the card of a mode on the hub, by its map type (the cards past the screen's edge are
  // tapped as the map, scrolled there, would take them).
  bool tapCard(int mapType) {
    for (std::size_t i = 0; i < hub()->mapInfo().size(); ++i)
      if (hub()->mapInfo()[i].map_type == mapType) {
        hub()->tapCard(static_cast<int>(i) + 1);
        return true;
      }
    return false;
  }
};

TEST_F(ModesRoad, OneSpaceCrackStageWonAndPlayedBack) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_SPACECRACK));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() && findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
  wait(90);
  driver->screenshot("strategy/space-crack");
  auto* crack = findBelow<app::SpaceCrackLayer>();
  EXPECT_EQ(crack->shownStage(), 1);
  EXPECT_EQ(link().spaceCrack().cur_pos, 1);
  // The first card is the easiest lineup of stage 1.
  ASSERT_TRUE(driver->tap(*app::findBelow(*crack->uimap().find("Node_enemy"), "Button_fight")));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 2));
  ASSERT_TRUE(at("BattleScene", 900)) << driver->alertText();
  EXPECT_EQ(sent(game_cmd::CStartTimeFight), 1);
  const auto won = playModeBattle("BattleSpaceCrackResultLayer");
  ASSERT_TRUE(won.has_value());
  if (*won) {
    wait(60);
    driver->screenshot("strategy/space-crack-result");
    ASSERT_TRUE(driver->tap("Button_confirm"));
  } else {
    wait(30);
    ASSERT_TRUE(driver->tap("BattleFailLayer"));
  }
  ASSERT_TRUE(at("StrategyScene", 900)) << driver->sceneName();
  // The hub asks for the ladder again and the screen plays the outcome.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>() != nullptr; }, 900));
  if (*won) {
    EXPECT_EQ(link().spaceCrack().cur_pos, 2);
    ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::SpaceCrackLayer>()->shownStage() == 2 &&
                                              findBelow<app::SpaceCrackLayer>()->cardsOnScreen() == 3; }, 900));
    EXPECT_GT(findBelow<app::SpaceCrackLayer>()->progressTarget(), 0);
  } else {
    EXPECT_EQ(link().spaceCrack().cur_pos, 1);
  }
  EXPECT_EQ(link().spaceCrack().fight_result, 0) << "the return consumed the outcome";
  wait(60);
  driver->screenshot("strategy/space-crack-after");
}

TEST_F(ModesRoad, ThreeMazeStepsThroughTheHandshake) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_MAZE));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthSelectLayer>() && findBelow<app::LabyrinthSelectLayer>()->built(); }, 600));
  wait(30);
  driver->screenshot("strategy/maze-select");
  auto* select = findBelow<app::LabyrinthSelectLayer>();
  select->tapSelect(1);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::LabyrinthLayer>() != nullptr; }, 120));
  auto* walk = findBelow<app::LabyrinthLayer>();
  // The start story (151) comes first; reading it through gives the node's buttons.
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().maze().node() == 1001; }, 600));
  // The start node's story comes with the server's answer.
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::StoryNode>() != nullptr || walk->buttonsShown(); }, 900));
  readStories();
  ASSERT_TRUE(walk->buttonsShown());
  driver->screenshot("strategy/maze-walk");
  const int points = link().data().roleData().player_info().maze_point;
  for (int step = 1; step <= 3; ++step) {
    const char* button = step == 3 ? "Button_L" : "Button_F";
    ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900)) << step;
    ASSERT_TRUE(driver->tap(button)) << step;
    ASSERT_TRUE(driver->runUntil([&] { return !walk->moving(); }, 900)) << step;
    readStories();
  }
  EXPECT_EQ(driver->game().maze().step(), 3);
  EXPECT_EQ(driver->game().maze().node(), 1004);
  EXPECT_EQ(link().data().roleData().player_info().maze_point, points - 18) << "6 points a step, as the server counts";
  EXPECT_EQ(link().maze().Step, 3);
  // A refused step (too few points on the server) gives the node's buttons back.
  driver->game().player().info.set_maze_point(0);
  link().data().roleData().player_info().maze_point = 100;  // the client believes it has enough
  ASSERT_TRUE(driver->tap("Button_F"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 900));
  EXPECT_NE(driver->alertText().find("耐力不夠"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  ASSERT_TRUE(driver->runUntil([&] { return walk->buttonsShown() && !walk->moving(); }, 900));
  EXPECT_EQ(driver->game().maze().step(), 3);
}

TEST_F(ModesRoad, ARemainsSiteSearchedAndTaken) {
  ASSERT_NO_FATAL_FAILURE(logInAt({}));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_TRUE(tapCard(app::StrategyData::MAP_TYPE_REMAINS));
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsLayer>() != nullptr; }, 600));
  wait(60);
  driver->screenshot("strategy/remains");
  auto* map = findBelow<app::RemainsLayer>();
  map->tapSite(1);
  ASSERT_TRUE(driver->runUntil([&] { return findBelow<app::RemainsDetailLayer>() != nullptr; }, 120));
  driver->settle();
  // Without a lineup no search goes out.
  const int searches = sent(game_cmd::CSearchDomain);
  ASSERT_TRUE(driver->tap("Button_safeExplore"));
  EXPECT_TRUE(toastAppears(app::kitText("remainsui", "empty_team")));
  EXPECT_EQ(sent(game_cmd::CSearchDomain), searches);
  ASSERT_TRUE(driver->tap("Button_adjust"));
  ASSERT_TRUE(servants_test::confirmLineup(*driver, 5));
  driver->settle();
  EXPECT_NE(link().remains().team_data.master_id, 0);
  ASSERT_TRUE(driver->tap("Button_safeExplore"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().remains().holds(101); }, 900));
  ASSERT_TRUE(driver->runUntil([&] { return link().remains().hasTeamExplore(101) && !findBelow<app::RemainsDetailLayer>()->searching(); }, 900));
  wait(120);
  EXPECT_TRUE(link().remains().hasTeamExplore(101));
  EXPECT_EQ(link().remains().team_data.master_id, 0) << "the pending lineup now holds the site";
  driver->screenshot("strategy/remains-site");
}

}  // namespace
