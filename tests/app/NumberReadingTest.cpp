/*
 * Pins down how table cells are turned into numbers: a cell that cannot be represented exactly as
 * asked reads as absent, and a warning names the file and key. The tests parse small tables from
 * JSON text, start a CapturedLog, and then read through Value, Row or the constant helpers. Since
 * a warning is given once for a key in a file, the table names matter: reusing one would silence a
 * warning that a later case expects. Row readings turn absence into 0, whereas Value and the
 * constant helpers return an empty optional.
 */
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/TableReader.h"
#include "engine/CapturedLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace app;

namespace {

std::shared_ptr<Table> parsed(const std::string& name, const std::string& json) { return TableReader().parse(name, json); }

// One cell `v` in a table of its own (each case its own file, so each warns afresh).
std::shared_ptr<Table> tableOf(const std::string& name, const std::string& cell) {
  // The cell is spliced into the JSON as it stands, so a text cell must bring its own quotation
  // marks.
  return parsed(name, R"([{"id": 1, "v": )" + cell + "}]");
}

// An empty read means that the value must be refused with a warning. The bounds default to the
// whole range of int and are inclusive, as the cases 0 and 10 within 0 to 10 show.
struct WholeCase {
  const char* cell;  // as the data file writes it
  std::optional<int> read;
  int lo = INT_MIN;
  int hi = INT_MAX;
};

}  // namespace

TEST(NumberReadingTest, AWholeReadingTakesOnlyWholeNumbersWithinItsRange) {
  const WholeCase cases[] = {
      {"7", 7},
      {"-7", -7},
      {"7.0", 7},
      {"\"12\"", 12},  // the constants table keeps numbers as texts
      {"\" 12 \"", 12},
      {"true", 1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"3.5", std::nullopt},
      {"3.7", std::nullopt},  // not truncated to 3
      {"-0.5", std::nullopt},
      {"\"nan\"", std::nullopt},
      {"\"inf\"", std::nullopt},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"2147483648", std::nullopt},  // 2^31
      {"-2147483649", std::nullopt},
      {"4294967336", std::nullopt},  // 2^32 + 40: not 40
      {"18446744073709551615", std::nullopt},
      {"\"ten\"", std::nullopt},
      {"[1, 2]", std::nullopt},
      {"5", 5, 0, 10},
      {"0", 0, 0, 10},
      {"10", 10, 0, 10},
      {"11", std::nullopt, 0, 10},
      {"-1", std::nullopt, 0, 10},
  };
  int n = 0;
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::string file = "st_whole_" + std::to_string(n++);
    const auto table = tableOf(file, c.cell);
    // Capturing starts after parsing, so the lines counted below come from the two readings.
    CapturedLog warnings;
    const Value value = table->row(0)["v"];
    const std::optional<std::int64_t> read = value.whole(c.lo, c.hi);
    // The expected int is widened explicitly so that both sides are optionals of 64 bits; an empty
    // one stays empty and does not become 0.
    EXPECT_EQ(read, c.read ? std::optional<std::int64_t>(*c.read) : std::nullopt);
    EXPECT_EQ(table->row(0).whole("v", c.lo, c.hi), c.read.value_or(0)) << "the row's reading, 0 when absent";
    if (c.read) {
      EXPECT_TRUE(warnings.lines.empty());
    } else {
      // One warning for both readings, naming the file and the key.
      ASSERT_EQ(warnings.lines.size(), 1u);
      EXPECT_NE(warnings.lines[0].find(file + ": v "), std::string::npos) << warnings.lines[0];
    }
  }
}

TEST(NumberReadingTest, TheWholeNumberOfSixtyFourBitsIsCheckedToo) {
  // The value of a is 2^53 + 1, which a double would round to 9007199254740992. 1e19 exceeds the
  // 64-bit maximum of about 9.22e18, while -9.2e18 still fits, so b and c account for the two
  // warnings.
  const auto table = parsed("st_integer", R"([{"a": 9007199254740993, "b": 3.7, "c": 1e19, "d": -9.2e18}])");
  CapturedLog warnings;
  const Row row = table->row(0);
  EXPECT_EQ(row.integer("a"), 9007199254740993) << "exact past 2^53";
  EXPECT_EQ(row.integer("b"), 0) << "3.7 is not a whole number";
  EXPECT_EQ(row.integer("c"), 0);
  EXPECT_EQ(row.integer("d"), -9200000000000000000);
  EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST(NumberReadingTest, AFloatReadingTakesFiniteNumbersWithinFloatsRange) {
  // 3e38 is just below the largest float, about 3.4e38. 1e300 is finite as a double but would
  // become infinity as a float, so it is refused.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"0.25", 0.25f},
      {"-3", -3.0f},
      {"\"1.5\"", 1.5f},
      {"3e38", 3e38f},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"\"nan\"", std::nullopt},
      {"\"-inf\"", std::nullopt},
      {"\"fast\"", std::nullopt},
      {"[0.5]", std::nullopt},
  };
  int n = 0;
  for (const auto& [cell, expected] : cases) {
    SCOPED_TRACE(cell);
    const std::string file = "st_float_" + std::to_string(n++);
    const auto table = tableOf(file, cell);
    CapturedLog warnings;
    EXPECT_EQ(table->row(0)["v"].floating(), expected);
    EXPECT_EQ(table->row(0).floating("v"), expected.value_or(0.0f));
    EXPECT_EQ(warnings.lines.size(), expected ? 0u : 1u);
    if (!warnings.lines.empty()) {
      EXPECT_NE(warnings.lines[0].find(file + ": v "), std::string::npos) << warnings.lines[0];
    }
  }
}

TEST(NumberReadingTest, NothingReadsAsAbsentWithoutAWarning) {
  // The first row covers null, an empty text and a blank text; the second lacks those keys
  // altogether. Both must behave alike.
  const auto table = parsed("st_empty", R"([{"id": 1, "v": null, "t": "", "u": "  "}, {"id": 2}])");
  CapturedLog warnings;
  for (const Row& row : std::vector<Row>{table->row(0), table->row(1)}) {
    EXPECT_EQ(row["v"].whole(0, 10), std::nullopt);
    EXPECT_EQ(row["t"].floating(), std::nullopt);
    EXPECT_EQ(row["u"].whole(0, 10), std::nullopt);
    EXPECT_EQ(row.whole("missing"), 0);
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(NumberReadingTest, AWarningComesOncePerKeyAndFile) {
  const auto first = parsed("st_once_a", R"([{"v": 3.5, "w": 3.5}, {"v": 4.5}])");
  const auto second = parsed("st_once_b", R"([{"v": 3.5}])");
  CapturedLog warnings;
  // Twelve readings lead to three warnings. The 4.5 in the second row shares file and key with the
  // 3.5 read before it, so it is not reported, while key w and the second file each get their own.
  for (int i = 0; i < 3; ++i) {
    first->row(0).whole("v");
    first->row(1).whole("v");
    first->row(0).whole("w");
    second->row(0).whole("v");
  }
  ASSERT_EQ(warnings.lines.size(), 3u);
  EXPECT_NE(warnings.lines[0].find("st_once_a: v is \"3.5\""), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[1].find("st_once_a: w"), std::string::npos);
  EXPECT_NE(warnings.lines[2].find("st_once_b: v"), std::string::npos);
}

namespace {

// Gives init() an empty table for each file in the index plan, so that loading succeeds with
// constants alone. The given rows are assigned after the loop because the loop would otherwise
// overwrite them if the plan names that file too.
ConfigData constants(const std::string& rows) {
  std::map<std::string, std::string> files;
  for (const auto& plan : ConfigData::indexPlan()) files[std::string(plan.file) + ".json"] = "[]";
  files["st_const_data.json"] = rows;
  ConfigData config;
  EXPECT_TRUE(config.init([&](const std::string& path) -> std::optional<std::string> {
                      auto it = files.find(path);
                      if (it == files.end()) return std::nullopt;
                      return it->second;
                    }).ok);
  return config;
}

}  // namespace

TEST(NumberReadingTest, ConstantsAreReadThroughTheCheckedReadingUnderTheirKey) {
  const ConfigData config = constants(R"([
    {"key": "cap", "value": "20"}, {"key": "part", "value": "3.7"}, {"key": "huge", "value": "1e300"},
    {"key": "big", "value": "2147483648"}, {"key": "wait", "value": "0.5"}, {"key": "odd", "value": "nan"}])");
  CapturedLog warnings;
  EXPECT_EQ(constInteger(config, "cap"), 20);
  // The same 20 that was just accepted is refused here because of the narrower range, which is why
  // cap is among the warned keys below.
  EXPECT_EQ(constInteger(config, "cap", 0, 10), std::nullopt);
  EXPECT_EQ(constInteger(config, "part"), std::nullopt) << "3.7 is not truncated to 3";
  EXPECT_EQ(constInteger(config, "huge"), std::nullopt);
  EXPECT_EQ(constInteger(config, "big"), std::nullopt);
  EXPECT_EQ(constInteger(config, "missing"), std::nullopt);
  EXPECT_EQ(constFloat(config, "wait"), 0.5f);
  EXPECT_EQ(constFloat(config, "cap"), 20.0f);
  EXPECT_EQ(constFloat(config, "huge"), std::nullopt);
  EXPECT_EQ(constFloat(config, "odd"), std::nullopt);
  EXPECT_EQ(constFloat(config, "missing"), std::nullopt);
  const std::string all = [&] {
    std::string text;
    for (const auto& line : warnings.lines) text += line + "\n";
    return text;
  }();
  // The warnings carry the constant's own key, not the column name "value", so a reader of the log
  // can tell which constant is wrong.
  for (const char* key : {"cap", "part", "huge", "big", "odd"})
    EXPECT_NE(all.find(std::string("st_const_data: ") + key + " is"), std::string::npos) << key << "\n" << all;
  EXPECT_EQ(all.find("missing"), std::string::npos) << "a constant the table lacks is absent without a warning";
}
