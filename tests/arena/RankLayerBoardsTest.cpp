// The strategy rank window's boards: how each board looks, which reward classes become tabs,
// the tower position of a progress and where the tab column scrolls.
#include "app/records/Ranking/RankLayerBoards.h"

#include "app/records/DataCenter/ConfigData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace boards = app::rank_layer_boards;
using boards::Score;

TEST(RankLayerBoards, EachBoardsTabPictureScoreTitleAndLineup) {
  struct Case {
    int board, tabImage, scoreTitle;
    Score score;
    bool lineup;
  } cases[] = {
      {101, 4, 0, Score::None, false},   {102, 3, 1, Score::Power, true},  {103, 1, 2, Score::Score, true},
      {104, 2, 3, Score::TowerPosition, false}, {105, 5, 4, Score::Score, false}, {106, 6, 5, Score::Score, false},
      {107, 7, 1, Score::Power, false},  {109, 8, 6, Score::Members, false}, {110, 9, 4, Score::Score, false},
      {111, 10, 5, Score::Score, false}, {112, 11, 2, Score::Score, false}, {201, 1, 2, Score::Score, true},
      {108, 0, 0, Score::None, false},
  };
  for (const Case& c : cases) {
    const boards::Look look = boards::lookOf(c.board);
    EXPECT_EQ(look.tabImage, c.tabImage) << c.board;
    EXPECT_EQ(look.scoreTitle, c.scoreTitle) << c.board;
    EXPECT_EQ(look.score, c.score) << c.board;
    EXPECT_EQ(look.lineupCard, c.lineup) << c.board;
  }
}

TEST(RankLayerBoards, TowerPositionTwelveToAFloor) {
  struct Case {
    int layer, floor, gate;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {12, 1, 12}, {13, 2, 1}, {24, 2, 12}, {30, 3, 6}};
  for (const Case& c : cases) {
    const boards::TowerPosition at = boards::towerPosition(c.layer);
    EXPECT_EQ(at.floor, c.floor) << c.layer;
    EXPECT_EQ(at.gate, c.gate) << c.layer;
  }
}

TEST(RankLayerBoards, ColumnScrollsTheSelectedTabTowardsTheMiddle) {
  // A column of 600 showing six tabs of 100.
  struct Case {
    float content;
    int selected;
    float offset;
  } cases[] = {
      {1200, 1, -600},  // the first tab: the column stays at its top
      {1200, 6, -300},  // 6 x 100 - 300 above the lowest offset
      {1200, 9, 0},     // past the end: held at the bottom
      {1200, 12, 0},
      {600, 3, 0},      // the tabs fit: nothing to scroll
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(boards::columnOffset(600, c.content, c.selected, 100), c.offset) << c.selected;
}

TEST(RankLayerBoards, BoardListTakesShownClassesByTheirFirstRowSorted) {
  // Class 112 is listed before 104 in the table, 105 is hidden, and class 201's first tier
  // decides that it has rewards although a later tier has none.
  const std::string table = R"([
    {"config_id": 1, "RankClass": 112, "RankName": "裂縫", "IsShow": 1, "RewardMax": 1, "RewardMin": 3, "RewardId": 5},
    {"config_id": 2, "RankClass": 104, "RankName": "塔", "IsShow": 1, "RewardMax": 0, "RewardMin": 0, "RewardId": 0},
    {"config_id": 3, "RankClass": 105, "RankName": "突擊", "IsShow": 0, "RewardMax": 1, "RewardMin": 1, "RewardId": 5},
    {"config_id": 4, "RankClass": 201, "RankName": "週", "IsShow": 1, "RewardMax": 1, "RewardMin": 1, "RewardId": 5},
    {"config_id": 5, "RankClass": 201, "RankName": "週", "IsShow": 0, "RewardMax": 0, "RewardMin": 0, "RewardId": 0},
    {"config_id": 6, "RankClass": 104, "RankName": "塔後", "IsShow": 0, "RewardMax": 9, "RewardMin": 9, "RewardId": 5}
  ])";
  app::ConfigData config;
  config.init([&](const std::string& path) -> std::optional<std::string> {
    if (path.find("st_rank.json") != std::string::npos) return table;
    return std::string("[]");
  });
  const auto list = boards::boardList(config);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, 104);
  EXPECT_EQ(list[0].name, "塔");
  EXPECT_FALSE(list[0].showReward);
  EXPECT_EQ(list[1].type, 112);
  EXPECT_TRUE(list[1].showReward);
  EXPECT_EQ(list[2].type, 201);
  EXPECT_TRUE(list[2].showReward);
}

}  // namespace
