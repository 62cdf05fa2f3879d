// Battle files: any JSON either runs as a battle or gives the error result, never a crash, and
// the same file always gives the same battle (the replay contract with the server).
#include "fight/json/BattleTablesJson.h"
#include "fight/json/RunBattleJson.h"

#include "FuzzSeeds.h"
#include "support/TestFolders.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

fight::MemoryTables& tables() {
  static fight::MemoryTables loaded;
  return loaded;
}

// The reference battles without their expected output, which the reader ignores.
std::vector<std::string> goldenBattles() {
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::sourceDir() + "/tests/fight/golden")) {
    std::ifstream in(entry.path());
    nlohmann::json battle = nlohmann::json::parse(in, nullptr, false);
    if (battle.is_discarded()) continue;
    battle.erase("expected");
    seeds.push_back(battle.dump());
  }
  return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  petfuzz::writeSeedsIfAsked(goldenBattles());
  fight::LoadBattleTables(testsupport::sourceDir() + "/res/data", tables());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;
  const std::string first = fight::RunBattleResultToJson(fight::RunBattleDocument(tables(), document));
  const std::string second = fight::RunBattleResultToJson(fight::RunBattleDocument(tables(), document));
  if (first != second) std::abort();  // the same battle file fought twice must not differ
  return 0;
}
