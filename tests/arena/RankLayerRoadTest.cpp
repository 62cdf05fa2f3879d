// The strategy hub's rank window in the running client against the local server, opened by
// name with a starting board as the mode windows open it: the tower board with the player's
// own card, boards kept while the window stays open, the lineup card of the power board, the
// servant board without an own card, the association board, the reward tiers and the way out.
#include "login/GameRoad.h"

#include "app/base/RankTypes.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Ranking/RankLayer.h"
#include "app/screens/Ranking/RankScene.h"
#include "app/screens/Ranking/RankingListLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UILayer.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

#include <algorithm>

namespace {

using app::RankLayer;
namespace T = app::RankTypes;

class RankLayerRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.player.info.set_level(30);
      o.player.info.set_guide(0);
    }}));
    driver->settle();
  }
  RankLayer* window() { return dynamic_cast<RankLayer*>(driver->find("RankLayer")); }
  static std::string text(const app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "";
  }
  int tabOf(int board) {
    const auto& list = window()->boards();
    const auto found = std::find_if(list.begin(), list.end(), [board](const auto& b) { return b.type == board; });
    return found == list.end() ? 0 : static_cast<int>(found - list.begin()) + 1;
  }
  // Taps the tab of a board as the player does, scrolling the column to it first.
  bool tapBoard(int board) {
    const int tab = tabOf(board);
    auto& column = window()->uimap().at<engine::ScrollView>("ScrollView_checkbox");
    if (tab > 6) column.jumpToBottom();
    else column.jumpToTop();
    engine::Node* box = column.childByTag(tab);
    return box && driver->tap(*box);
  }
  bool drawn(int board) {
    return driver->runUntil([&] { return window()->currentBoard() == board && window()->cached(board) && !window()->cards().empty(); }, 300);
  }
};

TEST_F(RankLayerRoad, OpensOnItsStartingBoardWithTheOwnCardAndKeepsBoards) {
  const int before = sent(game_cmd::CGetRankList);
  ASSERT_TRUE(app::PopupRegistry::shared().show("RankLayer", T::TYPE_TOWER));
  ASSERT_TRUE(window());
  ASSERT_TRUE(drawn(T::TYPE_TOWER));
  EXPECT_EQ(sent(game_cmd::CGetRankList), before + 1);
  EXPECT_TRUE(window()->tabLit(tabOf(T::TYPE_TOWER)));
  EXPECT_FALSE(window()->tabLit(1));
  // The player (level 30, so 30 positions of the tower cleared) is on the board: the own card
  // shows that entry, floor 3, gate 6, and the entry's card is highlighted.
  EXPECT_EQ(text(window()->ownCard(), "Text_rankNumber"), "第3層第6關");
  EXPECT_NE(text(window()->ownCard(), "Text_rankNumber_N"), "未上榜");
  const auto& cards = window()->cards();
  const auto own = std::find_if(cards.begin(), cards.end(), [](const app::UiMap& c) { return c.find("Image_playerLight")->isVisible(); });
  ASSERT_NE(own, cards.end());
  EXPECT_EQ(text(*own, "Text_rankNumber"), "第3層第6關");
  EXPECT_FALSE(cards[0].find("Text_rankNumber_N")->isVisible()) << "place 1 shows its medal alone";
  EXPECT_TRUE(cards[3].find("Text_rankNumber_N")->isVisible());
  EXPECT_FALSE(window()->uimap().find("Button_checkReward")->isVisible()) << "the tower board has no rewards";
  driver->screenshot("arena/rank-layer-tower");

  // The level board: no score title, the player's card is there without a score.
  ASSERT_TRUE(tapBoard(T::TYPE_ROLE_LEVEL));
  ASSERT_TRUE(drawn(T::TYPE_ROLE_LEVEL));
  EXPECT_FALSE(window()->cards()[0].find("Text_rankName")->isVisible());
  EXPECT_FALSE(window()->ownCard().find("Text_rankNumber")->isVisible());
  // Back to the tower: drawn from the cache, not asked again.
  const int asked = sent(game_cmd::CGetRankList);
  ASSERT_TRUE(tapBoard(T::TYPE_TOWER));
  ASSERT_TRUE(drawn(T::TYPE_TOWER));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CGetRankList), asked);
  // Touching the selected tab again keeps it selected.
  ASSERT_TRUE(tapBoard(T::TYPE_TOWER));
  EXPECT_TRUE(window()->tabLit(tabOf(T::TYPE_TOWER)));

  ASSERT_TRUE(driver->tap(*window()->uimap().find("Button_back")));
  EXPECT_TRUE(driver->runUntil([&] { return window() == nullptr; }, 10));
}

TEST_F(RankLayerRoad, PowerCardsOpenTheLineupAndServantsHaveNoOwnCard) {
  ASSERT_TRUE(app::PopupRegistry::shared().show("RankLayer", T::TYPE_POWER));
  ASSERT_TRUE(drawn(T::TYPE_POWER));
  app::UiMap first = window()->cards()[0];
  ASSERT_TRUE(first.find("Image_view")->isVisible()) << "a player with a master shows the lineup mark";
  ASSERT_TRUE(driver->tap(*first.find("Image_baseMap_01")));
  ASSERT_TRUE(shows("RankTeamLayer", 60));
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/rank-layer-lineup");
  auto* lineup = driver->find("RankTeamLayer");
  ASSERT_TRUE(lineup);
  auto* master = dynamic_cast<engine::Text*>(app::findBelow(*lineup, "Text_name_N"));
  ASSERT_TRUE(master);
  EXPECT_FALSE(master->string().empty()) << "the master's name from st_master";
  ASSERT_TRUE(driver->tap(*lineup));
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("RankTeamLayer") == nullptr; }, 120));

  // The servant board lists servants only: the player, whose lineup has no servant, is not on
  // it, and the own card gives way to the list.
  ASSERT_TRUE(tapBoard(T::TYPE_HERO_FIGHTING));
  ASSERT_TRUE(drawn(T::TYPE_HERO_FIGHTING));
  EXPECT_TRUE(window()->uimap().find("Text_servantTip")->isVisible());
  EXPECT_FALSE(window()->uimap().find("ProjectNode_player")->isVisible());
  const std::string me = text(window()->ownCard(), "Text_playerName");
  for (const app::UiMap& card : window()->cards()) {
    EXPECT_NE(text(card, "Text_associationName"), me);
    EXPECT_TRUE(card.find("ProjectNode_servantIcon")->isVisible());
    EXPECT_FALSE(card.find("Image_view")->isVisible());
  }
  driver->screenshot("arena/rank-layer-servants");

  // Associations: league names, the chairman in the association slot and members "%d/%d".
  ASSERT_TRUE(tapBoard(T::TYPE_GUIDE));
  ASSERT_TRUE(drawn(T::TYPE_GUIDE));
  EXPECT_TRUE(window()->uimap().find("ProjectNode_player")->isVisible());
  EXPECT_EQ(text(window()->cards()[0], "Text_playerName"), "星辰聯盟");
  EXPECT_EQ(text(window()->cards()[0], "Text_associationName"), "蒼月");
  EXPECT_EQ(text(window()->cards()[0], "Text_rankNumber"), "28/30");
  EXPECT_EQ(text(window()->ownCard(), "Text_rankNumber_N"), "未上榜") << "the player has no association";
}

TEST_F(RankLayerRoad, RewardTiersOfTheSelectedBoard) {
  ASSERT_TRUE(app::PopupRegistry::shared().show("RankLayer", T::TYPE_PVP_DAY));
  ASSERT_TRUE(drawn(T::TYPE_PVP_DAY));
  EXPECT_TRUE(window()->uimap().find("Node_checkDayWeekReward")->isVisible());
  EXPECT_FALSE(window()->uimap().find("Button_checkReward")->isVisible());
  // The week button shows the week board's tiers.
  ASSERT_TRUE(driver->tap(*window()->uimap().find("Button_checkWeekReward")));
  ASSERT_TRUE(shows("RankRewardLayer", 60));
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/rank-layer-rewards");
  auto* rewards = driver->find("RankRewardLayer");
  auto* first = dynamic_cast<engine::Text*>(app::findBelow(*rewards, "Text_rank"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->string(), "第1名");
  // A tap beside the reward cells (whose icons open their own tips) closes the list.
  const engine::Vec2 beside{20, 20};
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, beside);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, beside);
  EXPECT_TRUE(driver->runUntil([&] { return driver->find("RankRewardLayer") == nullptr; }, 120));

  ASSERT_TRUE(tapBoard(T::TYPE_SPACE_CRACK_SCORE));
  ASSERT_TRUE(drawn(T::TYPE_SPACE_CRACK_SCORE));
  EXPECT_FALSE(window()->uimap().find("Node_checkDayWeekReward")->isVisible());
  ASSERT_TRUE(window()->uimap().find("Button_checkReward")->isVisible());
  ASSERT_TRUE(driver->tap(*window()->uimap().find("Button_checkReward")));
  ASSERT_TRUE(shows("RankRewardLayer", 60));
  EXPECT_EQ(dynamic_cast<engine::Text*>(app::findBelow(*driver->find("RankRewardLayer"), "Text_rank"))->string(), "第1-3名");
  // The popups are the window's: leaving the window takes them along.
  window()->close();
  EXPECT_EQ(driver->find("RankRewardLayer"), nullptr);
}

}  // namespace

// The earliest ranking scene, which nothing enters: a test opens it.
TEST_F(RankLayerRoad, TheEarliestSceneShowsItsStripAndFillsItsListOncePerVisit) {
  ASSERT_NO_FATAL_FAILURE(enter("RankScene"));
  auto* scene = dynamic_cast<app::RankScene*>(driver->client().myApp().getCurrentView().get());
  ASSERT_TRUE(scene);
  // The player's card at the fixed place 51, then 50 others.
  EXPECT_EQ(scene->stripCards(), 51);
  EXPECT_TRUE(scene->uimap().find("ScrollView_rankList_horizon")->isVisible());
  EXPECT_FALSE(scene->uimap().find("ScrollView_rankList_vertical")->isVisible());
  EXPECT_FALSE(scene->uimap().find("ScrollView_checkbox")->isVisible()) << "the rank window's part stays hidden";
  const int before = sent(game_cmd::CGetRankList);
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/rank-scene-strip");
  ASSERT_TRUE(driver->tap("Button_myRank"));
  ASSERT_EQ(scene->listRows().size(), 5u);
  EXPECT_TRUE(scene->uimap().find("Node")->isVisible());
  EXPECT_FALSE(scene->uimap().find("ScrollView_rankList_horizon")->isVisible());
  for (const app::UiMap& row : scene->listRows()) {
    const std::string place = text(row, "Text_rankItemNumber_Y");
    ASSERT_TRUE(place == "1" || place == "2" || place == "3") << place;
    EXPECT_EQ(row.find("Image_goldMedal")->isVisible(), place == "1");
    EXPECT_EQ(text(row, "Text_rankItemName_Y"), "大亂鬥");
  }
  const std::string firstPlace = text(scene->listRows()[0], "Text_rankItemNumber_Y");
  driver->screenshot("arena/rank-scene-list");
  ASSERT_TRUE(driver->tap("Button_myRank"));
  EXPECT_EQ(scene->listRows().size(), 5u) << "one list of five rows";
  EXPECT_EQ(text(scene->listRows()[0], "Text_rankItemNumber_Y"), firstPlace) << "filled at the first press only";
  // A board button brings the strip back.
  auto* board = app::findBelow(*scene->uimap().find("ProjectNode_rankButton03"), "Button_rankItem");
  ASSERT_TRUE(board && driver->tap(*board));
  EXPECT_TRUE(scene->uimap().find("ScrollView_rankList_horizon")->isVisible());
  EXPECT_EQ(scene->stripCards(), 51);
  EXPECT_EQ(sent(game_cmd::CGetRankList), before) << "the mock-up asks the server nothing";
  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("HomeScene"));
}

// The earlier popup form of the ranking list, which nothing opens either.
TEST_F(RankLayerRoad, TheEarlierPopupListClosesWithItsEvent) {
  auto popup = app::UILayer::show<app::RankingListLayer>(std::optional<int>(104));
  ASSERT_TRUE(popup);
  ASSERT_TRUE(driver->runUntil([&] { return !popup->rows().empty(); }, 300));
  EXPECT_EQ(popup->highlightedTab(), 4) << "the starting board's tab";
  int heard = 0;
  auto listening = engine::Director::instance().events().addCustom(app::RankingListLayer::kExitEvent, [&](const engine::CustomEvent&) { ++heard; });
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/ranking-popup");
  engine::Node* back = app::findBelow(*popup, "Button_back");
  ASSERT_TRUE(back);
  ASSERT_TRUE(driver->tap(*back));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(driver->find("RankingListLayer"), nullptr);
}
