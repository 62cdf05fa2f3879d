#pragma once

#include <string>
#include <vector>

#include "fight/gen1/Gen1Records.h"
#include "fight/gen1/Gen1Tables.h"

namespace gen1 {

// The fixed test battle of the first-generation engine: our one fighter and our master (linked
// to position 5, where we have nobody) against six opponents, the last a boss with 30 strips;
// fight type AUTO, seed 334, mode MODE1.
struct TestBattleSides {
  std::vector<HeroRecord> ours;
  MasterRecord our_master;
  std::vector<HeroRecord> theirs;
};
TestBattleSides MakeTestBattleSides();

struct TestBattleOutcome {
  int result = 0;
  std::string stats;        // PrintStatNum
  std::string packs;        // the pack list as JSON
  std::string draws;        // the draw sequence as JSON
  std::string log;          // the battle log (GetAllLog)
  bool log_file_opened = false;
};

// Runs the test battle with the fight log file `log_file` (created or emptied in the working
// folder). Throws fight::BattleDataError for tables the fighters cannot run with.
TestBattleOutcome RunTestBattle(const Tables& tables, const std::string& log_file);

}  // namespace gen1
