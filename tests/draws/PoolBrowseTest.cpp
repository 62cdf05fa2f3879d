// The pool browse list: which pets a tab lists and where their cells stand.
#include "app/records/Call/PoolBrowse.h"
#include "app/records/DataCenter/ConfigData.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace pb = app::pool_browse;

// A career-3 pool: two quality-4 pets, six of quality 3, one of quality 5, one that is not a pet
// and one pet of another career.
const app::ConfigData& poolTables() {
  // Built at the first call and kept for the whole run, so the tests share one read-only set of
  // tables.
  static const app::ConfigData* config = [] {
    std::string heroes = "[";
    auto add = [&](int id, int quality, int career, int isPet) {
      if (heroes.size() > 1) heroes += ",";
      // The icon is the id plus 1000, which lets a test recognise a pet by its cell's icon: 1021
      // is pet 21.
      heroes += R"({"config_id": )" + std::to_string(id) + R"(, "icon_id": )" + std::to_string(id + 1000) + R"(, "quality": )" +
                std::to_string(quality) + R"(, "career": )" + std::to_string(career) + R"(, "is_pet": )" + std::to_string(isPet) + "}";
    };
    for (int id : {13, 11, 12, 14, 15, 16}) add(id, 3, 3, 1);
    add(21, 4, 3, 1);
    add(22, 4, 3, 1);
    add(31, 5, 3, 1);
    add(41, 4, 3, 0);
    add(51, 4, 1, 1);
    heroes += "]";
    auto* c = new app::ConfigData;
    // Asked before the real data folder: it answers for the hero table alone, and returning
    // nothing lets the other tables come from the folder. The text is captured by copy, so the
    // source does not lean on the local string.
    const auto fixture = [heroes](const std::string& path) -> std::optional<std::string> {
      if (path.find("st_hero.json") != std::string::npos) return heroes;
      return std::nullopt;
    };
    const auto result = c->init(app::layeredSource({fixture, app::folderSource(testsupport::sourceDir() + "/res/data")}));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

TEST(PoolBrowse, EachQualityStartsARowAndRowsHoldFive) {
  // Quality 4 fills part of row 0 with two pets, and quality 3 starts afresh with five in row 1
  // and one in row 2. Quality 2 has no pets here and adds no row, which gives three.
  const pb::Layout layout = pb::layout(poolTables(), 3, {4, 3, 2});
  ASSERT_EQ(layout.cells.size(), 8u) << "not the quality-5 pet, the non-pet or the other career";
  EXPECT_EQ(layout.rows, 3) << "container height 300";
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(layout.cells[i].row, 0);
    EXPECT_EQ(layout.cells[i].column, static_cast<int>(i));
    // Either order of the two pets is accepted.
    EXPECT_TRUE(layout.cells[i].iconId == 1021 || layout.cells[i].iconId == 1022);
  }
  for (std::size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(layout.cells[i].row, i < 7 ? 1 : 2) << i;
    EXPECT_EQ(layout.cells[i].column, static_cast<int>((i - 2) % 5)) << i;
  }
}

TEST(PoolBrowse, AQualityListMatchingNothingKeepsOneRow) {
  // The pool has pets of this career, but none of quality 1 or 6.
  const pb::Layout layout = pb::layout(poolTables(), 3, {1, 6});
  EXPECT_TRUE(layout.cells.empty());
  EXPECT_EQ(layout.rows, 1);
}

TEST(PoolBrowse, TabsAndTheOpeningTab) {
  const std::pair<int, int> careers[] = {{1, 3}, {2, 1}, {3, 2}, {4, 4}};
  for (auto [tab, career] : careers) EXPECT_EQ(pb::careerOfTab(tab), career) << tab;
  // Only 1 to 3 open their own tab; 4, 0 and a missing index all fall back to the first.
  const std::pair<std::optional<int>, int> openings[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {0, 1}, {std::nullopt, 1}};
  for (auto [index, tab] : openings) EXPECT_EQ(pb::openingTab(index), tab) << index.value_or(-1);
}

}  // namespace
