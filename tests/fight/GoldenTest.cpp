#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "fight/json/BattleTablesJson.h"
#include "fight/json/RunBattleJson.h"
#include "support/TestFolders.h"

namespace fight {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each golden battle is a battle file with the output the engine must give, "expected". The
// output is the contract with the server: a difference in any pack is a failure.
TEST(GoldenBattles, ReplayExactlyAndAlike) {
  MemoryTables tables;
  LoadBattleTables(testsupport::sourceDir() + "/res/data", tables);
  const fs::path folder = fs::path(testsupport::sourceDir()) / "tests/fight/golden";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream file(entry.path());
    const json golden = json::parse(file);
    ASSERT_TRUE(golden.contains("expected")) << entry.path();
    const std::string first = RunBattleResultToJson(RunBattleDocument(tables, golden));
    const std::string second = RunBattleResultToJson(RunBattleDocument(tables, golden));
    EXPECT_EQ(first, second) << entry.path();
    const json got = json::parse(first);
    EXPECT_NE(got.at("result"), -1) << entry.path() << ": " << got.value("error", "");
    if (got.dump() != golden.at("expected").dump()) {
      ADD_FAILURE() << entry.path() << " differs from its expected output";
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace fight
