// fight-cli: runs the server-side battle driver on a battle file, or prints draws of the seeded
// sequence. The battle file format is described in BATTLE_FILE.md beside this file.
//
//   fight-cli run FILE.json [--tables DIR]   result, last round, result detail and packs as JSON
//   fight-cli random SEED N COUNT            COUNT draws of random(N) as a JSON array
//   fight-cli --help | --version
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "datafolders/DataFolders.h"
#include "fight/BattleDataError.h"
#include "fight/Random.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/RunBattleJson.h"

namespace {

constexpr const char* kUsage =
    "usage: fight-cli run FILE.json [--tables DIR]\n"
    "       fight-cli random SEED N COUNT\n"
    "       fight-cli --help | --version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

bool ParseWhole(const std::string& text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

int RunFile(int argc, char** argv) {
  if (argc != 3 && argc != 5) return Usage();
  std::string tables_dir;
  if (argc == 5) {
    if (std::string(argv[3]) != "--tables") return Usage();
    tables_dir = argv[4];
  } else {
    // The packaged tables, found from the program's place (not the current folder).
    const auto folders = datafolders::DataFolders::ofThisProgram();
    if (!folders.found()) {
      std::fprintf(stderr, "fight-cli: no packaged tables beside the program (looked in %s); name them with --tables\n",
                   folders.whereLooked().c_str());
      return 1;
    }
    tables_dir = folders.find("res/data").string();
  }
  std::ifstream file(argv[2]);
  if (!file) {
    std::fprintf(stderr, "fight-cli: cannot read %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
  if (document.is_discarded()) {
    std::fprintf(stderr, "fight-cli: %s is not valid JSON\n", argv[2]);
    return 1;
  }
  fight::MemoryTables tables;
  try {
    fight::LoadBattleTables(tables_dir, tables);
  } catch (const fight::BattleDataError& error) {
    std::fprintf(stderr, "fight-cli: %s\n", error.what());
    return 1;
  }
  const fight::RunBattleResult result = fight::RunBattleDocument(tables, document);
  std::cout << fight::RunBattleResultToJson(result) << '\n';
  return 0;
}

int PrintDraws(int argc, char** argv) {
  if (argc != 5) return Usage();
  long long n = 0;
  long long count = 0;
  if (!ParseWhole(argv[3], n) || !ParseWhole(argv[4], count) || n < 1 || n > 2000000000 || count < 0 ||
      count > 10000000) {
    return Usage();
  }
  try {
    fight::Random sequence = fight::Random::FromText(argv[2]);
    for (long long i = 0; i < count; ++i) sequence.random(static_cast<int>(n));
    std::cout << sequence.GetSequence() << '\n';
  } catch (const fight::BattleDataError& error) {
    std::fprintf(stderr, "fight-cli: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "run") return RunFile(argc, argv);
  if (command == "random") return PrintDraws(argc, argv);
  if (command == "--help" || command == "-h") {
    std::printf("%s\nRuns the server-side battle driver on a battle file (result, last round, result detail and packs\n"
                "as JSON; --tables names the tables' folder, by default the packaged res/data found from the\n"
                "program's place), or prints COUNT draws of random(N) of the sequence seeded with SEED as a\n"
                "JSON array.\n", kUsage);
    return 0;
  }
  if (command == "--version") {
    std::printf("fight-cli %s\n", PET_VERSION);
    return 0;
  }
  std::fprintf(stderr, "fight-cli: unknown command %s\n", command.c_str());
  return Usage();
}
