// Paging and placement of the server picker.
#include "app/records/Login/ServerPages.h"

#include <gtest/gtest.h>

namespace {

// Ids run from 1 without gaps, so the expected pages follow from the count alone.
app::ServerList serversWithIds(int count) {
  app::ServerList list;
  for (int id = 1; id <= count; ++id) list.server[id] = app::ServerRecord{id, "s" + std::to_string(id), "h", 1, 1, false};
  return list;
}

// Pages are cut from the highest id down, while labels count places, not ids: of 25 servers, the
// page labelled "21-25" holds ids 5 to 1.
TEST(ServerPages, TwentyFiveServersMakeThreePagesAndTheTopPageHoldsTheLowestIds) {
  const app::ServerPages pages(serversWithIds(25));
  ASSERT_EQ(pages.pageCount(), 3);
  EXPECT_EQ(pages.pageLabel(1), "1-10");
  EXPECT_EQ(pages.pageLabel(2), "11-20");
  EXPECT_EQ(pages.pageLabel(3), "21-25");
  // Page 1 at the bottom, page 3 at the top, 55 apart; the top button 27.5 below the top.
  EXPECT_FLOAT_EQ(pages.columnHeight(), 452);
  EXPECT_FLOAT_EQ(pages.pageButtonY(3), 452 - 27.5f);
  EXPECT_FLOAT_EQ(pages.pageButtonY(1), 452 - 27.5f - 110);
  std::vector<int> top;
  for (const auto& s : pages.page(3)) top.push_back(s.server_id);
  EXPECT_EQ(top, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(pages.page(1).front().server_id, 25);
}

TEST(ServerPages, ManyPagesGrowTheColumnAndCellsFillTwoColumnsFromTheTop) {
  // 95 servers make 10 pages, and 11 steps of 55 give 605, more than the 452 of three pages.
  EXPECT_FLOAT_EQ(app::ServerPages(serversWithIds(95)).columnHeight(), 11 * 55);
  // Cells count from 1, odd ones on the left, with rows 80 apart: cell 9 opens the fifth row, at
  // 357 - 4 * 80 = 37.
  const std::vector<std::pair<int, engine::Vec2>> cells{
      {1, {172, 357}}, {2, {497, 357}}, {3, {172, 277}}, {9, {172, 37}}, {10, {497, 37}}};
  for (const auto& [i, at] : cells) {
    EXPECT_FLOAT_EQ(app::ServerPages::cellPosition(i).x, at.x) << i;
    EXPECT_FLOAT_EQ(app::ServerPages::cellPosition(i).y, at.y) << i;
  }
}

TEST(ServerPages, TheChoiceIsTheLastServerWhileListedElseTheHighestId) {
  const app::ServerPages pages(serversWithIds(12));
  // Neither 0 nor 99 is among ids 1 to 12, so both fall back to 12.
  const std::vector<std::pair<std::int64_t, int>> cases{{0, 12}, {7, 7}, {99, 12}};
  for (const auto& [last, chosen] : cases) {
    ASSERT_NE(pages.initialChoice(last), nullptr);
    EXPECT_EQ(pages.initialChoice(last)->server_id, chosen) << last;
  }
  EXPECT_EQ(pages.find(99), nullptr);
  const app::ServerPages none(app::ServerList{});
  EXPECT_EQ(none.pageCount(), 0);
  EXPECT_EQ(none.initialChoice(0), nullptr);
  EXPECT_TRUE(none.page(1).empty());
}

}  // namespace
