#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fight/gen1/TestDriver.h"
#include "fight/gen1/json/Gen1TablesJson.h"

namespace {

std::string Text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One pack a line, so that a change of the battle shows as a readable difference.
std::string Golden(const gen1::TestBattleOutcome& outcome) {
  std::string packs;
  const std::string separator = "},{\"cmd\"";
  std::size_t from = 0;
  for (std::size_t at = outcome.packs.find(separator); at != std::string::npos; at = outcome.packs.find(separator, from)) {
    packs += outcome.packs.substr(from, at + 2 - from) + "\n";
    from = at + 2;
  }
  packs += outcome.packs.substr(from);
  return "result = " + std::to_string(outcome.result) + "\n" + outcome.stats + "draws " + outcome.draws + "\npacks\n" + packs + "\n";
}

// The fixed test battle is the contract of this engine: the golden file holds its result,
// statistics, draws and every pack. Set PET_WRITE_GOLDEN=1 to write it anew after a change that
// is meant to change the battle.
TEST(GoldenGen1Test, TestBattleReplaysExactlyAndTwiceAlike) {
  gen1::Tables tables = gen1::LoadTables(std::string(PET_SOURCE_DIR) + "/res/data/gen1");
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gen1-golden-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::path log_file = folder / "a.txt";
  std::ofstream(log_file) << "left over";

  gen1::TestBattleOutcome first = gen1::RunTestBattle(tables, log_file.string());
  gen1::TestBattleOutcome second = gen1::RunTestBattle(tables, log_file.string());
  EXPECT_TRUE(first.log_file_opened);
  EXPECT_EQ(Text(log_file), "") << "the fight log file is emptied and nothing is written into it";
  EXPECT_EQ(Golden(first), Golden(second));
  EXPECT_EQ(first.log, second.log);
  EXPECT_NE(first.log.find("ROUND 1, STEP 1\n"), std::string::npos);

  std::filesystem::path golden = std::filesystem::path(PET_SOURCE_DIR) / "tests/fight_gen1/golden/test_battle_seed334.txt";
  if (std::getenv("PET_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << Golden(first);
  EXPECT_EQ(Golden(first), Text(golden));
  std::filesystem::remove_all(folder);
}

}  // namespace
