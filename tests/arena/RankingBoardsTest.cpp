// The ranking list's board numbering: the tab a board lights, the tab column with and without
// the world-boss tab, and the score label of each board.
#include "app/records/Ranking/RankingBoards.h"

#include <gtest/gtest.h>

namespace {

using namespace app::ranking_boards;

// Zero stands for "none" both ways. Board 108 has no tab although it lies between boards that do,
// so the offset shifts there: 107 is tab 7, but 109 is tab 8.
TEST(RankingBoards, TabsAndBoardsMapBothWays) {
  struct Case {
    int board, tab;
  } cases[] = {{101, 1}, {104, 4}, {105, 5}, {107, 7}, {108, 0}, {109, 8}, {110, 9}, {111, 10}, {100, 0}, {112, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(tabOfBoard(c.board), c.tab) << c.board;
    // Boards 100, 108 and 112 share tab 0, so no way back to them can be expected.
    if (c.tab != 0) { EXPECT_EQ(boardOfTab(c.tab), c.board) << c.tab; }
  }
  EXPECT_EQ(boardOfTab(0), 0);
  EXPECT_EQ(boardOfTab(11), 0);
}

TEST(RankingBoards, TheWorldBossTabIsLeftOutWhileClosed) {
  EXPECT_EQ(shownTabs(true), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const std::vector<int> closed = shownTabs(false);
  ASSERT_EQ(closed.size(), 9u);
  // Slot and tab number part here: with tab 9 left out, index 8 holds tab 10.
  EXPECT_EQ(closed[8], 10) << "the pet-power tab closes up into the ninth slot";
}

TEST(RankingBoards, ScoreLabels) {
  struct Case {
    int board;
    const char* image;
    float width;
  } cases[] = {
      {101, "hpphui_zi2.png", 65}, {103, "hpphui_zi2.png", 65}, {104, "hpphui_zi4.png", 65}, {109, "hpphui_zi4.png", 65},
      {105, "hpphui_zi5.png", 65}, {107, "hpphui_zi7.png", 106}, {110, "hpphui_zi9.png", 65}, {111, "hpphui_zi2.png", 65},
      {108, "", 65},
  };
  for (const Case& c : cases) {
    const ScoreLabel label = scoreLabel(c.board);
    EXPECT_EQ(label.width, c.width) << c.board;
    // Searching for an empty name succeeds in any string, so that case needs its own check.
    if (*c.image == '\0') { EXPECT_TRUE(label.image.empty()) << c.board; }
    else EXPECT_NE(label.image.find(c.image), std::string::npos) << c.board << " " << label.image;
  }
}

}  // namespace
