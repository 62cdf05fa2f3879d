// Built against the earlier sources only (see CMakeLists.txt): every name of the engine lives in
// namespace fight_before here.
#include "BeforeBattle.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "fight/BattleEnums.h"
#include "fight/ServerBattle.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/HeroRecordJson.h"

namespace before {

// Loads the battle's tables and lineups once, in the constructor, and fights that same input again
// on each Run or Packs call, the first giving the result code and the second the wave packs.
struct Battle::Fixture {
  fight::MemoryTables tables;
  fight::ServerBattleInput input;
};

Battle::Battle(const std::string& root) : fixture_(std::make_unique<Fixture>()) {
  fight::LoadBattleTables(root + "/res/data", fixture_->tables);
  std::ifstream file(root + "/tests/fight/golden/mode1_three_waves.json");
  const nlohmann::json golden = nlohmann::json::parse(file);
  fixture_->input.our = fight::HeroRecordsFromJson(golden["our"]["heros"]);
  // The list holds one lineup, the golden battle's first wave, so this is a single-wave battle
  // even though the golden file has more.
  fixture_->input.peer = {fight::HeroRecordsFromJson(golden["peer"][0]["heros"])};
  fixture_->input.mode = fight::FIGHTMODE::MODE1;
  fixture_->input.seed = 6334;
}

// Defined here, where Fixture is a complete type, because unique_ptr needs that to delete it.
Battle::~Battle() = default;

int Battle::Run() { return fight::RunServerBattleGuarded(fixture_->tables, fixture_->input).result; }

std::vector<std::string> Battle::Packs() {
  return fight::RunServerBattleGuarded(fixture_->tables, fixture_->input, {}, true).wave_packs;
}

}  // namespace before
