/*
 * Pins down the grid search's results, namely which of several equally short paths comes back and
 * when there is none, along with the move speed by level.
 */
#include "app/records/Tollgate/A_star.h"

#include <gtest/gtest.h>

namespace {

using app::A_star;
using app::GridCell;
using app::WalkGrid;

// Cells are indexed [x][y], with MapX and MapY themselves valid; 0 is walkable and 1 blocks.
WalkGrid freeGrid() { return WalkGrid(A_star::MapX + 1, std::vector<int>(A_star::MapY + 1, 0)); }

TEST(AStar, PicksTheSameShortestPathEveryTime) {
  struct Case {
    GridCell from, to;
    std::vector<GridCell> blocked;
    std::vector<GridCell> path;
  };
  // Ties are fixed: {0,0} to {2,2} has six four-step paths, and the one that finishes y before x
  // is expected.
  const Case cases[] = {
      {{0, 0}, {2, 2}, {}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {{8, 12}, {11, 10}, {}, {{8, 12}, {8, 11}, {8, 10}, {9, 10}, {10, 10}, {11, 10}}},
      {{8, 12}, {10, 12}, {{9, 12}}, {{8, 12}, {8, 11}, {9, 11}, {10, 11}, {10, 12}}},
      {{5, 5}, {5, 5}, {}, {{5, 5}}},
      {{191, 32}, {190, 32}, {}, {{191, 32}, {190, 32}}},
  };
  for (const Case& c : cases) {
    WalkGrid grid = freeGrid();
    for (const GridCell& b : c.blocked) grid[b.x][b.y] = 1;
    const auto path = A_star::findPath(c.from, c.to, grid);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, c.path);
  }
}

TEST(AStar, NoPathToABlockedOrWalledInCell) {
  WalkGrid grid = freeGrid();
  grid[3][3] = 1;
  EXPECT_FALSE(A_star::findPath({0, 0}, {3, 3}, grid)) << "blocked end";
  EXPECT_FALSE(A_star::findPath({0, 0}, {192, 3}, grid)) << "outside the grid";
  // The diagonal neighbours such as {9,9} stay free, so this also shows that no step goes
  // diagonally.
  for (const GridCell& wall : {GridCell{9, 10}, GridCell{11, 10}, GridCell{10, 9}, GridCell{10, 11}}) grid[wall.x][wall.y] = 1;
  EXPECT_FALSE(A_star::findPath({0, 0}, {10, 10}, grid)) << "walled in";
  grid[0][0] = 1;
  EXPECT_TRUE(A_star::findPath({0, 0}, {0, 2}, grid)) << "the start itself is never tested";
}

TEST(AStar, AVipLevelQuickensTheSteps) {
  // Levels 1 and 12 share one value: the gain does not grow between them.
  EXPECT_FLOAT_EQ(A_star::getMoveSpeed(0), 0.3f);
  EXPECT_FLOAT_EQ(A_star::getMoveSpeed(1), 0.1f);
  EXPECT_FLOAT_EQ(A_star::getMoveSpeed(12), 0.1f);
}

}  // namespace
