// The ranking list in the running client against the local server: from the home screen's
// ranking button on the first board, tabs that ask again at every touch, the level board's
// power column, the leagues the server holds and pet rows,
// the tower's road onto the tower board with its chapter and stage, and the way home.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/Ranking/RankingListScene.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <optional>

#include "packages/proto/GameCmd.h"

namespace {

using app::RankingListScene;

class RankingRoad : public logintest::GameRoad {
 protected:
  void logInAt(int level) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [level](devserver::GameServer::Options& o) {
      o.player.info.set_level(level);
      o.player.info.set_guide(0);
    }}));
  }
  RankingListScene* ranking() { return dynamic_cast<RankingListScene*>(driver->client().myApp().getCurrentView().get()); }
  bool rowsShown() {
    return driver->runUntil([&] { return ranking() && !ranking()->rows().empty(); }, 300);
  }
  std::string rowText(std::size_t row, const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(ranking()->rows().at(row).find(name));
    return text ? text->string() : "";
  }
  bool tapTab(int tab) {
    engine::Node* node = ranking()->uimap().find("Node_checkbox_" + std::to_string(tab));
    return node && node->childByTag(1) && driver->tap(*node->childByTag(1));
  }
};

TEST_F(RankingRoad, FromHomeOnTheFirstBoardWithEveryTabAskingAgain) {
  ASSERT_NO_FATAL_FAILURE(logInAt(30));
  driver->settle();
  const int before = sent(game_cmd::CGetRankList);
  ASSERT_TRUE(driver->tap("Button_rank"));
  ASSERT_TRUE(at("RankingListScene"));
  ASSERT_TRUE(rowsShown());
  EXPECT_EQ(ranking()->startBoard(), 101);
  EXPECT_EQ(ranking()->highlightedTab(), 1);
  EXPECT_EQ(sent(game_cmd::CGetRankList), before + 1);
  // The world boss is closed by the feature switches: nine tabs, the pet tab in slot nine.
  ASSERT_EQ(ranking()->tabsShown().size(), 9u);
  EXPECT_EQ(ranking()->tabsShown()[8], 10);
  ASSERT_TRUE(ranking()->uimap().find("Node_checkbox_9"));
  EXPECT_FALSE(ranking()->uimap().find("Node_checkbox_9")->isVisible());
  ASSERT_GE(ranking()->rows().size(), 4u);
  ASSERT_TRUE(ranking()->rows()[0].find("Text_39") && ranking()->rows()[3].find("Text_39"));
  EXPECT_FALSE(ranking()->rows()[0].find("Text_39")->isVisible()) << "place 1 shows its badge alone";
  EXPECT_TRUE(ranking()->rows()[3].find("Text_39")->isVisible());
  EXPECT_EQ(rowText(3, "Text_39"), "4");
  driver->screenshot("arena/ranking-power");

  // The level board: ordered by level, its score column (labelled 戰力) the power; the player's
  // own row shows the power the client reckons for its lineup.
  const std::string me = driver->game().player().info.name();
  const auto ownRow = [&]() -> std::optional<std::size_t> {
    for (std::size_t row = 0; row < ranking()->rows().size(); ++row)
      if (rowText(row, "Text_name_N") == me) return row;
    return std::nullopt;
  };
  ASSERT_FALSE(ownRow()) << "the player's power is below the board's twenty";
  ASSERT_TRUE(tapTab(2));
  ASSERT_TRUE(driver->runUntil([&] { return ownRow().has_value(); }, 300)) << "at level 30 the player is among the twenty";
  const auto levelOf = [&](std::size_t row) {
    const std::string line = rowText(row, "Text_leve_N");
    const std::size_t digits = line.find_last_not_of("0123456789");
    return std::stoi(line.substr(digits == std::string::npos ? 0 : digits + 1));
  };
  for (std::size_t row = 1; row < ranking()->rows().size(); ++row) EXPECT_GE(levelOf(row - 1), levelOf(row)) << "row " << row;
  EXPECT_EQ(levelOf(*ownRow()), 30);
  EXPECT_EQ(rowText(*ownRow(), "Text_80_N"),
            std::to_string(static_cast<std::int64_t>(app::TeamPower(driver->client().link().data()).getTeamPower())));

  // The leagues board lists the leagues the server holds, as their own screens show them: the
  // player's league with the player as chairman and its members against its level's limit.
  const std::size_t leagues = driver->game().leagues().leagues().size();
  ASSERT_GE(leagues, 2u);
  ASSERT_TRUE(tapTab(6));
  ASSERT_TRUE(driver->runUntil([&] { return ranking()->rows().size() == leagues; }, 300));
  const auto* own = driver->game().leagues().leagueOf(driver->game().player().info.player_id());
  ASSERT_NE(own, nullptr);
  bool ownLeagueSeen = false;
  for (std::size_t row = 0; row < leagues; ++row) {
    if (rowText(row, "Text_name_N") != own->name) continue;
    ownLeagueSeen = true;
    EXPECT_EQ(rowText(row, "Text_guid_N"), "會長：" + me);
    EXPECT_EQ(rowText(row, "Text_peple_n_N"), "成員：" + std::to_string(driver->game().leagues().membersOf(own->id).size()) + "/" +
                                                 std::to_string(driver->game().leagues().maxPeople(own->level)));
    EXPECT_EQ(rowText(row, "Text_league_lv_N"), std::to_string(own->level));
  }
  EXPECT_TRUE(ownLeagueSeen);
  driver->screenshot("arena/ranking-leagues");
  // The pet tab stands below the column's view: scrolled into it first.
  ranking()->uimap().at<engine::ScrollView>("ScrollView_ChecBox").jumpToBottom();
  ASSERT_TRUE(tapTab(10));
  ASSERT_TRUE(driver->runUntil([&] { return ranking()->highlightedTab() == 10 && ranking()->rows().size() == 20; }, 300));
  EXPECT_EQ(rowText(0, "Text_name_N"), rowText(0, "Text_banghui_N")) << "a pet row names its owner twice";
  driver->screenshot("arena/ranking-pets");
  const int asked = sent(game_cmd::CGetRankList);
  ASSERT_TRUE(tapTab(6));
  ASSERT_TRUE(driver->runUntil([&] { return ranking()->rows().size() == leagues; }, 300));
  EXPECT_EQ(sent(game_cmd::CGetRankList), asked + 1) << "a board seen before is asked again";

  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("HomeScene"));
}

TEST_F(RankingRoad, TheTowersButtonOpensTheTowerBoard) {
  ASSERT_NO_FATAL_FAILURE(logInAt(30));
  ASSERT_NO_FATAL_FAILURE(enter("TowerMainScene"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_rank") != nullptr; }, 300));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_rank"));
  ASSERT_TRUE(at("RankingListScene"));
  ASSERT_TRUE(rowsShown());
  EXPECT_EQ(ranking()->startBoard(), 105);
  EXPECT_EQ(ranking()->highlightedTab(), 5);
  EXPECT_NE(rowText(0, "Text_80_N").find("章"), std::string::npos) << rowText(0, "Text_80_N");
  driver->screenshot("arena/ranking-tower");
  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("HomeScene")) << "home also when the tower led here";
}

}  // namespace
