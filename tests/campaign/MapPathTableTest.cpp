/*
 * Checks the walking-path tables of the 35 chapter backgrounds, along with the parser and the
 * rules that read them. loadTable reads one numbered file from res/data, and summaries() supplies
 * the stage count, chest stages, end points and walk times that checkMapPathTable compares it
 * with. Table 1 also serves as a known good sample: one test damages its entries to see the rules
 * fire, and others use it for key lookup, the detour to a chest and the avatar's place. The scroll
 * and malformed-input tests need no file.
 */
#include "app/records/Tollgate/MapPathRules.h"
#include "app/records/Tollgate/MapPathTable.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using app::MapPathPoint;
using app::MapPathSummary;
using app::MapPathTable;

// A table that does not parse is reported with the parser's reason and replaced by an empty one,
// so the caller goes on with a valid object instead of reading an empty optional.
MapPathTable loadTable(int number) {
  std::ifstream in(testsupport::sourceDir() + "/res/data/" + MapPathTable::fileName(number));
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto table = MapPathTable::parse(text.str(), &error);
  EXPECT_TRUE(table.has_value()) << "table " << number << ": " << error;
  return table.value_or(MapPathTable{});
}

const std::vector<int> kUsualChests{3, 6, 9};

// What each background's table holds, as the designers listed it.
const std::vector<std::pair<int, MapPathSummary>>& summaries() {
  // Built once, on the first call. The list is not in numeric order: tables 1 to 4 and 35 come
  // first, then 5 to 34 are appended, so front() is table 1 but an index is not a table number.
  static const std::vector<std::pair<int, MapPathSummary>> all = [] {
    std::vector<std::pair<int, MapPathSummary>> out{
        {1, {5, {2}, {150, 390}, {1530, 390}, 2.0, {}}},
        {2, {6, {2, 4}, {150, 390}, {1590, 390}, 2.0, {{1, 1.0}}}},
        {3, {6, {3, 5}, {150, 390}, {1650, 210}, 2.0, {}}},
        {4, {8, {3, 6, 7}, {120, 210}, {1590, 390}, 1.0, {}}},
        {35, {10, {}, {120, 210}, {1650, 270}, 2.0, {{1, 2.2}}}},
    };
    const std::vector<std::pair<MapPathPoint, MapPathPoint>> tenStage{
        {{120, 390}, {1650, 270}}, {{120, 270}, {1650, 405}}, {{120, 390}, {1590, 390}}, {{120, 330}, {1590, 510}},
        {{120, 510}, {1650, 450}}, {{120, 450}, {1590, 270}}, {{120, 270}, {1650, 390}}, {{120, 390}, {1590, 330}},
        {{120, 330}, {1650, 510}}, {{120, 510}, {1590, 330}}, {{120, 330}, {1650, 450}}, {{120, 450}, {1650, 270}},
        {{120, 270}, {1650, 210}}, {{120, 210}, {1650, 390}}, {{120, 390}, {1650, 410}}, {{120, 390}, {1650, 270}},
        {{120, 270}, {1470, 390}}, {{120, 390}, {1590, 330}}, {{120, 330}, {1590, 330}}, {{120, 330}, {1530, 270}},
        {{120, 270}, {1650, 270}}, {{120, 270}, {1590, 390}}, {{120, 390}, {1650, 330}}, {{120, 330}, {1530, 270}},
        {{120, 330}, {1530, 390}}, {{120, 390}, {1530, 210}}, {{150, 390}, {1530, 390}}, {{150, 390}, {1530, 390}},
        {{150, 390}, {1650, 210}}, {{150, 210}, {1590, 390}},
    };
    for (int number = 5; number <= 34; ++number) {
      // The thirty pairs belong to tables 5 to 34 in order, so table 5 reads index 0 and table 34
      // index 29. A pair added or dropped in the middle shifts the tables after it.
      const auto& [entry, last] = tenStage[static_cast<std::size_t>(number - 5)];
      MapPathSummary summary{10, kUsualChests, entry, last, 1.0, {}};
      // Table 23 has one walk, under key 9, with its own duration of 1.3 s beside the 1.0 s given
      // for the rest of that table.
      if (number == 23) summary.walkSecondsByKey[9] = 1.3;
      out.push_back({number, summary});
    }
    return out;
  }();
  return all;
}

TEST(MapPathTables, EveryBackgroundObeysTheWalkingRules) {
  ASSERT_EQ(summaries().size(), 35u);
  for (const auto& [number, summary] : summaries()) {
    const MapPathTable table = loadTable(number);
    EXPECT_EQ(table.stageCount(), summary.stages) << "table " << number;
    for (const std::string& problem : app::checkMapPathTable(table, summary))
      ADD_FAILURE() << "table " << number << ", " << problem;
  }
}

TEST(MapPathTables, TheCheckFindsBrokenWalks) {
  const MapPathSummary& summary = summaries().front().second;
  const auto broken = [&](const std::string& key, const std::string& entry) {
    std::ifstream in(testsupport::sourceDir() + "/res/data/" + MapPathTable::fileName(1));
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // The quotes and the colon are part of the search, so key 2 cannot match inside 2.1. The cut
    // runs to the first closing brace, which works because an entry holds arrays but no nested
    // objects.
    const std::size_t at = doc.find("\"" + key + "\":");
    const std::size_t end = doc.find('}', at);
    doc.replace(at, end + 1 - at, "\"" + key + "\": " + entry);
    auto table = MapPathTable::parse(doc, nullptr);
    EXPECT_TRUE(table.has_value());
    return app::checkMapPathTable(*table, summary);
  };
  struct Case {
    const char* key;
    const char* entry;
    const char* expected;
  };
  // Each row breaks one thing in table 1, whose walks last 2.0 s. In order: a start at y 240 where
  // the walk before ended at 210; a third facing code of 2 on a leg that runs right; 0.5 + 1 = 1.5
  // s; a 240 by 240 diagonal; and 60 units in 0.1 s, which is a speed of 600.
  const Case cases[] = {
      {"4", R"({"arr": [[990, 240], [990, 450], [1230, 450]], "times": [1, 1], "direction": [2, 2, 1, 1]})", "does not start"},
      {"4", R"({"arr": [[990, 210], [990, 450], [1230, 450]], "times": [1, 1], "direction": [2, 2, 2, 1]})", "faces the wrong way"},
      {"4", R"({"arr": [[990, 210], [990, 450], [1230, 450]], "times": [0.5, 1], "direction": [2, 2, 1, 1]})", "lasts 1.5 s"},
      {"4", R"({"arr": [[990, 210], [1230, 450]], "times": [2], "direction": [1, 1, 1]})", "slopes too much"},
      {"2.1", R"({"arr": [[750, 210], [750, 150]], "times": [0.1], "direction": [3, 3, 3]})", "walked at 600"},
  };
  for (const Case& c : cases) {
    const auto problems = broken(c.key, c.entry);
    ASSERT_FALSE(problems.empty()) << c.expected;
    bool found = false;
    // One damaged entry may raise several problems, so the expected text is looked for in all of
    // them, not just the first.
    for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.expected << "; first problem: " << problems.front();
  }
}

TEST(MapPathTables, KeysAreComparedInTenths) {
  const MapPathTable table = loadTable(1);
  const app::MapPathEntry* chest = table.find(2.1);
  ASSERT_NE(chest, nullptr);
  // Decimal fractions such as 2.1 have no exact double, so keys reached by arithmetic must still
  // find the entry that the literal finds.
  EXPECT_EQ(table.find(3 - 0.9), chest);
  EXPECT_EQ(table.find(2 + 0.1), chest);
  EXPECT_EQ(table.find(2.1 + 0.1), table.find(2.2));
  EXPECT_EQ(table.find(3 - 0.8), table.find(2.2));
  EXPECT_NE(table.find(2.2), nullptr);
  EXPECT_EQ(table.find(1.1), nullptr);
  const MapPathTable last = loadTable(35);
  // Entries are stored under ten times their key: stage 3 is 30 and a chest leg 2.1 is 21, so a
  // remainder shows a key that is not a whole stage.
  for (const auto& [tenths, entry] : last.entries()) EXPECT_EQ(tenths % 10, 0) << "table 35 has no chests";
}

TEST(MapPathTables, ChestDetourEndsWhereTheDirectWalkDoes) {
  const MapPathTable table = loadTable(1);
  const auto seconds = [](const app::MapPathEntry* e) {
    double sum = 0;
    for (double t : e->times) sum += t;
    return sum;
  };
  EXPECT_EQ(table.find(2.2)->last(), (MapPathPoint{990, 210}));
  EXPECT_EQ(table.find(3)->last(), (MapPathPoint{990, 210}));
  // The two chest legs together take 2.1 s against 2.0 s for the direct walk, and both routes must
  // end on the same point or the following walk would start with a jump.
  EXPECT_DOUBLE_EQ(seconds(table.find(2.1)) + seconds(table.find(2.2)), 2.1);
  EXPECT_DOUBLE_EQ(seconds(table.find(3)), 2.0);
}

TEST(MapPathTables, AvatarPlacementFollowsTheStagesWon) {
  const MapPathTable table = loadTable(1);
  struct Case {
    int won;
    MapPathPoint point;
    int facing;
  };
  // With no wins the avatar stands at the table's entry point; after that it stands where the walk
  // to the last stage won ended, such as (1230, 450) after four. Table 1 has five stages, so five
  // wins leave no place.
  for (const Case& c : {Case{0, {150, 390}, 1}, Case{2, {750, 210}, 3}, Case{4, {1230, 450}, 1}}) {
    const auto placed = app::avatarPlacement(table, c.won);
    ASSERT_TRUE(placed.has_value()) << c.won;
    EXPECT_EQ(placed->point, c.point) << c.won;
    EXPECT_EQ(placed->facing, c.facing) << c.won;
  }
  EXPECT_FALSE(app::avatarPlacement(table, 5).has_value()) << "a finished chapter shows no avatar";
}

TEST(MapPathTables, BackgroundScrollsBetweenZeroAndMinusSixHundred) {
  // The offset is 600 - x held between -600 and 0: x 900 gives -300, x 390 would give 210 and is
  // held at 0, and x 1530 is held at -600.
  const std::pair<int, int> cases[] = {{390, 0}, {600, 0}, {900, -300}, {1199, -599}, {1200, -600}, {1530, -600}};
  for (const auto& [x, offset] : cases) EXPECT_EQ(app::mapScrollOffsetFor(x), offset) << x;
}

TEST(MapPathTables, MalformedFilesAreRefusedWithTheirReason) {
  // A row keeps its other parts consistent so that the intended rule is the one that refuses it.
  // The single-point row, for instance, has no times and two facing codes, the right counts for
  // one point.
  const std::pair<const char*, const char*> cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"x": {"arr": [[1, 2], [3, 4]], "times": [1], "direction": [1, 1, 1]}})", "bad key"},
      {R"({"1.25": {"arr": [[1, 2], [3, 4]], "times": [1], "direction": [1, 1, 1]}})", "bad key"},
      {R"({"1": {"arr": [[1, 2]], "times": [], "direction": [1, 1]}})", "at least two points"},
      {R"({"1": {"arr": [[1, 2], [3, 4]], "times": [1, 1], "direction": [1, 1, 1]}})", "one time per segment"},
      {R"({"1": {"arr": [[1, 2], [3, 4]], "times": [1], "direction": [1, 1]}})", "one facing code more"},
      {R"({"1": {"arr": [[1, 2], [3, 4]], "times": [0], "direction": [1, 1, 1]}})", "positive"},
      {R"({"1": {"arr": [[1, 2], [3, 4]], "times": [1], "direction": [1, 4, 1]}})", "facing code"},
      {R"({"1": {"arr": [[1.5, 2], [3, 4]], "times": [1], "direction": [1, 1, 1]}})", "whole numbers"},
      {R"({"1": {"times": [1], "direction": [1, 1, 1]}})", "needs arr"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(MapPathTable::parse(text, &error).has_value()) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
  }
}

}  // namespace
