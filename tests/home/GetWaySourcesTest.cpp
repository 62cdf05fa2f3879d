// Which sources the where-to-get popup lists for an item, and in which order.
#include "app/records/DataCenter/Table.h"
#include "app/records/DataCenter/TableReader.h"
#include "app/records/Home/GetWaySources.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using app::DropSource;

// Rows of st_drop_show as (kind, arg) pairs.
std::shared_ptr<app::Table> dropTable(const std::vector<std::pair<int, int>>& rows) {
  std::string json = "[";
  for (const auto& [kind, arg] : rows)
    json += (json.size() > 1 ? "," : "") + std::string(R"({"drop_type": )") + std::to_string(kind) +
            R"(, "drop_arg": )" + std::to_string(arg) + "}";
  json += "]";
  return app::TableReader::read("st_drop_show", json);
}

std::vector<app::Row> rowsOf(const std::shared_ptr<app::Table>& table) {
  std::vector<app::Row> rows;
  for (std::size_t i = 0; table && i < table->rowCount(); ++i) rows.push_back(table->row(i));
  return rows;
}

// Stage 30002 and 30005 won with tries, 30007 won without tries, 30009 not won yet.
app::StageFacts facts(std::int64_t resetsPerDay, std::int64_t diamonds, int resetsMade = 0) {
  static const std::map<int, int> tries = {{30002, 3}, {30005, 1}, {30007, 0}, {30009, 5}, {30011, -1}};
  app::StageFacts f;
  f.won = [](int stage) { return stage != 30009; };
  f.triesLeft = [](int stage) { return tries.count(stage) ? tries.at(stage) : 0; };
  f.resetsMade = [resetsMade](int) { return resetsMade; };
  f.resetsPerDay = resetsPerDay;
  f.resetPrices = {20, 50};
  f.diamonds = diamonds;
  return f;
}

std::vector<std::pair<int, std::int64_t>> listed(const std::vector<DropSource>& sources) {
  std::vector<std::pair<int, std::int64_t>> out;
  for (const auto& s : sources) out.emplace_back(s.kind, s.arg);
  return out;
}

TEST(GetWaySources, HigherKindsFirstThenWonStagesWithTriesResetsAndStagesNotWon) {
  auto table = dropTable({{1, 30009}, {1, 30005}, {13, 1}, {1, 30007}, {8, 2}, {1, 0}, {1, 30002}, {8, 5}});
  const auto sources = app::getWaySources(rowsOf(table), facts(2, 100));
  const std::vector<std::pair<int, std::int64_t>> order = {{13, 1},     {8, 5},     {8, 2},     {1, 30002},
                                                           {1, 30005}, {1, 30007}, {1, 0},     {1, 30009}};
  EXPECT_EQ(listed(sources), order);
  EXPECT_EQ(sources[5].tries, 0);  // kept for its reset, shown as 0 tries
}

TEST(GetWaySources, AStageWithoutTriesIsListedOnlyWhileAResetIsPossible) {
  auto table = dropTable({{1, 30007}, {1, 30011}});
  const struct {
    std::int64_t resetsPerDay, diamonds;
    int resetsMade;
    bool listed;
  } cases[] = {
      {2, 20, 0, true},    // first reset affordable
      {2, 19, 0, false},   // one diamond short
      {0, 999, 0, false},  // the VIP level allows no reset
      {2, 50, 1, true},    // the second reset costs the second price
      {2, 999, 2, false},  // resets of the day used up
      {3, 999, 2, false},  // a reset without a price is not possible
  };
  for (const auto& c : cases) {
    const auto sources = app::getWaySources(rowsOf(table), facts(c.resetsPerDay, c.diamonds, c.resetsMade));
    EXPECT_EQ(sources.size(), c.listed ? 1u : 0u) << c.resetsPerDay << " " << c.diamonds << " " << c.resetsMade;
  }
}

TEST(GetWaySources, UnknownKindsAreLeftOutAndAPetLooksUpItsFragments) {
  EXPECT_TRUE(app::getWaySources(rowsOf(dropTable({{0, 1}, {14, 1}})), facts(0, 0)).empty());
  EXPECT_EQ(app::getWayIndex(5), 3);  // a pet
  EXPECT_EQ(app::getWayIndex(8), 1);  // a material
  EXPECT_EQ(app::getWayIndex(7), 7);
}

TEST(GetWaySources, ListHeightAndRowPlaces) {
  EXPECT_FLOAT_EQ(app::getWayListHeight(10), 1100);
  EXPECT_FLOAT_EQ(app::getWayListHeight(3), 360);
  EXPECT_FLOAT_EQ(app::getWayRowY(1, 360), 305);
  EXPECT_FLOAT_EQ(app::getWayRowY(3, 360), 85);
}

}  // namespace
