// The first-generation engine's fixed test battle: prints the result and the statistics,
// switches the fight log on into "a.txt" and writes the battle log into "1.txt", both in the
// working folder. Usage: fight-gen1-test-battle [table folder] (default res/data/gen1).
#include <cstdio>
#include <fstream>

#include "fight/BattleDataError.h"
#include "fight/gen1/TestDriver.h"
#include "fight/gen1/json/Gen1TablesJson.h"

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "res/data/gen1";
  try {
    gen1::TestBattleOutcome outcome = gen1::RunTestBattle(gen1::LoadTables(folder), "a.txt");
    std::printf("result = %d\n", outcome.result);
    std::fputs(outcome.stats.c_str(), stdout);
    std::ofstream log("1.txt", std::ios::trunc);
    if (!log) return 0;  // nothing to write into: the driver ends
    log << outcome.log;
    return 0;
  } catch (const fight::BattleDataError& error) {
    std::fprintf(stderr, "bad battle data: %s\n", error.what());
    return 1;
  }
}
