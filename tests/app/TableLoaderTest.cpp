/*
 * Checks that loading the config tables gives the same result however many workers parse them: the
 * same tables, indexes, warnings, error text and reads. Table texts are generated from the index
 * plan and handed out by an in-memory source that notes what was read and on which thread. After a
 * load, the holder is flattened into one string, so comparing two holders is comparing two
 * strings. The run with one worker comes first and sets the result that the other runs must match.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/ConfigData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace app::test {
namespace {

// The 1 has to stay first, because the tests store the result of the single-worker run and compare
// the later runs with it.
constexpr unsigned kWorkerCounts[] = {1, 2, 5, 16};

// The distinct data files of the plan, in the order the plan first names them.
std::vector<std::string> filesInPlanOrder() {
  std::vector<std::string> files;
  std::set<std::string> seen;
  // Several plan entries can name the same file. The set tells whether a name is new, and the
  // vector keeps the order of first mention, which the read order is later compared with.
  for (const auto& plan : ConfigData::indexPlan())
    if (seen.insert(std::string(plan.file)).second) files.push_back(std::string(plan.file));
  return files;
}

// Rows for every data file with the columns its indexes read: numbers in some files, texts in
// others, duplicate keys (so warnings) in every third file, lists, and a column that joins late.
std::map<std::string, std::string> generatedSet() {
  // With 120 rows the pairs made from key / 10 + 1 and key % 10 run from (1, 0) to (12, 9) without
  // repeating, so a duplicate arises just where one is planted.
  constexpr int kRows = 120;
  std::map<std::string, std::string> texts;
  const auto files = filesInPlanOrder();
  for (std::size_t f = 0; f < files.size(); ++f) {
    const bool duplicates = f % 3 == 0, textKeys = f % 2 == 1;
    std::string out = "[";
    for (int r = 0; r < kRows; ++r) {
      // In a file with duplicates the last row, 119, takes key 0 again and so collides with row 0.
      const int key = duplicates && r == kRows - 1 ? 0 : r;
      // The plan entries of one file all write into this one map, so a column used by two indexes
      // appears once in the JSON object.
      std::map<std::string, std::string> row;
      for (const auto& plan : ConfigData::indexPlan()) {
        if (plan.file != files[f]) continue;
        const std::string column(plan.column), second(plan.second);
        switch (plan.kind) {
          case TableIndex::Kind::DoubleKey:
          case TableIndex::Kind::ListPerTypeAndId:
            // Key 57 becomes 6 and 7. These stay numbers even in files with text keys, because the
            // double-key lookup in observed goes by the numeric part of the key.
            row[column] = std::to_string(key / 10 + 1);
            row[second] = std::to_string(key % 10);
            break;
          // The remainder repeats on purpose, so that each list holds many rows: key 0 gets 18 of
          // them and keys 1 to 6 get 17.
          case TableIndex::Kind::ListPerKey: row[column] = std::to_string(r % 7); break;
          default: row[column] = textKeys ? "\"k" + std::to_string(key) + "\"" : std::to_string(key);
        }
      }
      // The text names the file and the row, so a row that landed in the wrong table or place
      // would show up in the comparison.
      row["name"] = "\"" + files[f] + "#" + std::to_string(r) + "\"";
      // Rows 61 to 119 carry this column and the first 61 do not, so the table has to take on a
      // new column after it already holds rows.
      if (r > kRows / 2) row["late"] = "[" + std::to_string(r) + ", \"x\", 2.5]";
      out += r ? ",{" : "{";
      bool first = true;
      for (const auto& [column, value] : row) {
        // The value is already JSON text, with quotes where it needs them, so just the column name
        // is quoted here.
        out += (first ? "\"" : ",\"") + column + "\":" + value;
        first = false;
      }
      out += "}";
    }
    texts[files[f] + ".json"] = out + "]";
  }
  return texts;
}

// A source over texts in memory that records each read and the thread it came on.
struct RecordingSource {
  // The texts are taken by value, so a test can erase or spoil files in one run without touching
  // the set used for the next.
  explicit RecordingSource(std::map<std::string, std::string> texts) : files(std::move(texts)) {}
  std::map<std::string, std::string> files;
  // Path whose read throws. A test clears it to let the same source succeed afterwards.
  std::string throwOn;
  std::vector<std::string> reads;
  std::set<std::thread::id> threads;
  TableSource source() {
    // The returned function keeps a pointer to this object, which must therefore stay alive and in
    // place while a load uses it.
    return [this](const std::string& path) -> std::optional<std::string> {
      // The path is noted before the read can throw or miss, so a failed read is in the list too.
      // The check on the last read after a missing file relies on that.
      reads.push_back(path);
      threads.insert(std::this_thread::get_id());
      if (path == throwOn) throw std::runtime_error("disk gone");
      auto it = files.find(path);
      // No value stands for a missing file, which is an error, unlike an empty table whose text is
      // "[]".
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

// Everything a reader of the holder can see: every table's cells, every index's size and what
// each index finds for the keys of every row, and the warnings.
std::string observed(const ConfigData& config) {
  std::string out;
  for (const auto& plan : ConfigData::indexPlan()) {
    const TableIndex& index = config.index(plan.field);
    const Table* table = index.table();
    out += std::string(plan.field) + " size " + std::to_string(index.size()) + "\n";
    // An index without a table has no rows to look up, so its size line is all it adds.
    if (!table) continue;
    // This compares addresses, not contents: it records whether the index works on the very table
    // that load returns for the file or on a separate one.
    out += table == config.load(plan.file).get() ? " shared\n" : " own table\n";
    const int a = table->columnIndex(plan.column), b = table->columnIndex(plan.second);
    for (std::size_t r = 0; r < table->rowCount(); ++r) {
      for (std::size_t c = 0; c < table->columnCount(); ++c)
        out += table->columns()[c] + "=" + describe(*table, table->cell(r, static_cast<int>(c))) + " ";
      TableKey first, second;
      // The column test comes first because a negative index means the table lacks the column and
      // there is no cell to fetch. A cell that cannot serve as a key makes fromCell return false,
      // and the row is then not looked up.
      const bool hasFirst = a >= 0 && TableKey::fromCell(*table, table->cell(r, a), &first);
      const bool hasSecond = b >= 0 && TableKey::fromCell(*table, table->cell(r, b), &second);
      std::vector<Row> found;
      switch (plan.kind) {
        case TableIndex::Kind::DoubleKey:
          if (hasFirst && hasSecond) found.push_back(index.findDouble(first.number, second.number));
          break;
        case TableIndex::Kind::ListPerTypeAndId:
          if (hasFirst && hasSecond) found = index.list(first, second);
          break;
        case TableIndex::Kind::ListPerKey:
          if (hasFirst) found = index.list(first);
          break;
        default:
          if (hasFirst) found.push_back(index.find(first));
      }
      out += "-> ";
      // The row numbers show which row an index settled on. Looking up the repeated key of row 119
      // prints the row that won, so a different winner under another worker count would be
      // noticed.
      for (const Row& row : found) out += row ? std::to_string(row.index()) + " " : "none ";
      out += "\n";
    }
  }
  for (const auto& warning : config.warnings()) out += "warning " + warning + "\n";
  return out;
}

TEST(TableLoaderTest, EveryWorkerCountGivesTheSameHolder) {
  struct Set {
    const char* name;
    std::map<std::string, std::string> files;
  } sets[] = {{"generated", generatedSet()}, {"all empty", {}}};
  for (auto& set : sets) {
    // emplace leaves existing entries alone, so the generated texts survive and the empty set gets
    // "[]" for each file in the plan.
    for (const auto& file : filesInPlanOrder()) set.files.emplace(file + ".json", "[]");
  }
  for (const auto& set : sets) {
    SCOPED_TRACE(set.name);
    std::string expected;
    for (const unsigned workers : kWorkerCounts) {
      SCOPED_TRACE(workers);
      // Source and holder are new for each worker count, so the recorded reads belong to this load
      // alone.
      RecordingSource m(set.files);
      ConfigData config;
      config.setLoadWorkers(workers);
      ASSERT_TRUE(config.init(m.source()).ok);
      // Each file is read once, in plan order, on the calling thread.
      EXPECT_EQ(m.threads, std::set{std::this_thread::get_id()});
      std::vector<std::string> paths;
      for (const auto& file : filesInPlanOrder()) paths.push_back(file + ".json");
      EXPECT_EQ(m.reads, paths);
      const std::string seen = observed(config);
      if (workers == 1) expected = seen;
      else EXPECT_EQ(seen, expected);
    }
    if (std::string(set.name) == "generated") {
      // Without warnings in the output, the comparison above would say nothing about whether they
      // come in the same order.
      EXPECT_NE(expected.find("warning"), std::string::npos);
    }
  }
  // The sample tables the client ships load alike too.
  std::string expected;
  for (const unsigned workers : kWorkerCounts) {
    ConfigData config;
    config.setLoadWorkers(workers);
    ASSERT_TRUE(config.init(sampleSource()).ok) << workers;
    if (workers == 1) expected = observed(config);
    else EXPECT_EQ(observed(config), expected) << workers;
  }
}

// A file that is missing and one that cannot be read: whichever the plan names first decides
// the message, whatever the worker count, and the holder stays empty.
TEST(TableLoaderTest, TheFirstFailureInPlanOrderWinsWithAnyWorkerCount) {
  // The comma before the closing brace makes this invalid JSON, so the file is found but cannot be
  // parsed.
  constexpr const char* kBroken = R"([{"config_id": 1,}])";
  struct Case {
    const char* name;
    std::vector<const char*> missing, broken;
    // A piece of the expected error, looked for inside it, since a parse error goes on with
    // details after the table name.
    const char* message;
  } cases[] = {
      {"missing", {"st_tollgate"}, {}, "table st_tollgate: data file st_tollgate.json not found"},
      {"broken", {}, {"st_buff"}, "table st_buff: "},
      {"missing just before broken", {"st_hero"}, {"st_hero_special"}, "data file st_hero.json not found"},
      {"broken just before missing", {"st_monster_group"}, {"st_monster"}, "table st_monster: "},
      {"missing first, broken last", {"st_equip"}, {"st_gold_reward"}, "data file st_equip.json not found"},
      {"broken first, missing last", {"st_gold_reward"}, {"st_equip"}, "table st_equip: "},
      {"two broken", {}, {"st_mission", "st_monster"}, "table st_monster: "},
  };
  const std::map<std::string, std::string> good = generatedSet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string first;
    for (const unsigned workers : kWorkerCounts) {
      SCOPED_TRACE(workers);
      // Each run spoils its own copy of the good set.
      RecordingSource m(good);
      for (const char* file : c.missing) m.files.erase(std::string(file) + ".json");
      for (const char* file : c.broken) m.files[std::string(file) + ".json"] = kBroken;
      ConfigData config;
      config.setLoadWorkers(workers);
      const LoadResult result = config.init(m.source());
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
      // The whole text is compared here, so the details after the table name must not depend on
      // the worker count either.
      if (workers == 1) first = result.error;
      else EXPECT_EQ(result.error, first);
      // A failed load must leave nothing half filled: no table, no index rows and no warnings,
      // even from files that parsed well.
      EXPECT_FALSE(config.initData());
      EXPECT_TRUE(config.warnings().empty());
      EXPECT_FALSE(config.load("st_equip"));
      EXPECT_TRUE(config.index("st_equip").empty());
      // Nothing past a missing file is read.
      if (!c.missing.empty()) {
        // This also holds where a broken file comes before the missing one, so a text that fails
        // to parse does not stop the reads that follow it.
        EXPECT_EQ(m.reads.back(), std::string(c.missing[0]) + ".json");
      }
    }
  }
}

TEST(TableLoaderTest, ASourceThatThrowsStopsTheLoadWithAnyWorkerCount) {
  for (const unsigned workers : kWorkerCounts) {
    RecordingSource m(generatedSet());
    m.throwOn = "st_mission.json";
    ConfigData config;
    config.setLoadWorkers(workers);
    // The exception has to reach the caller unchanged instead of becoming a LoadResult error.
    EXPECT_THROW(config.init(m.source()), std::runtime_error) << workers;
    EXPECT_FALSE(config.initData());
    // The same holder and source are used again, which shows that the aborted load left nothing
    // behind that blocks a new one.
    m.throwOn.clear();
    EXPECT_TRUE(config.init(m.source()).ok) << workers;  // and a later load still works
  }
}

}  // namespace
}  // namespace app::test
