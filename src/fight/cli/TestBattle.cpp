// Plays one fixed battle (mode 1, seed 6334, no powers) and prints all its fight packs as one
// JSON line. Tables come from res/data, or from the folder given as the only argument.
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "fight/BattleController.h"
#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/HeroRecordJson.h"

namespace {

// attr by HEROATTRTYPE: ATK, DEF, HP first; HIT (9), CRIT_DMG (11), HEAL (19); ANGER (34) last.
const char* kOurHeros = R"([
 {"id":1,"hero_id":6016,"partner_id":6129,"normal_skill":601601,"anger_skill":601602,"morlball_skill":601603,
  "begining_buffs":[10021,10013],"level":1,"career":3,"special":[],"cur_hp":0,"cur_anger":0,
  "attr":[141,47,1190,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
 {"id":2,"hero_id":6129,"partner_id":6016,"normal_skill":612901,"anger_skill":612902,"morlball_skill":0,
  "level":1,"career":3,"special":[],"cur_hp":0,"cur_anger":0,
  "attr":[141,47,1190,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
 {"id":5,"hero_id":1,"partner_id":0,"normal_skill":600001,"anger_skill":600002,"morlball_skill":0,
  "level":10,"career":0,"special":[],"cur_hp":0,"cur_anger":0,
  "attr":[245,83,2120,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}
])";

// Ids 1 and 3 are absent, so the list has gaps. In these four records cur_anger and the last attr
// entry both hold 4, while our heroes have 0 in both places.
const char* kPeerHeros = R"([
 {"id":2,"hero_id":6052,"partner_id":6028,"normal_skill":605201,"anger_skill":605202,"morlball_skill":0,
  "level":1,"career":2,"special":[],"cur_hp":0,"cur_anger":4,
  "attr":[166.66666666667,55.555555555556,1388.8888888889,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4]},
 {"id":4,"hero_id":6028,"partner_id":6052,"normal_skill":602801,"anger_skill":602802,"morlball_skill":602803,
  "level":1,"career":2,"special":[],"cur_hp":0,"cur_anger":4,
  "attr":[166.66666666667,55.555555555556,1388.8888888889,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4]},
 {"id":5,"hero_id":2,"partner_id":0,"normal_skill":600001,"anger_skill":600002,"morlball_skill":0,
  "level":1,"career":0,"special":[],"cur_hp":0,"cur_anger":4,
  "attr":[166.66666666667,55.555555555556,1388.8888888889,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4]},
 {"id":6,"hero_id":6053,"partner_id":6054,"normal_skill":605301,"anger_skill":605302,"morlball_skill":605303,
  "level":1,"career":2,"special":[],"cur_hp":0,"cur_anger":4,
  "attr":[166.66666666667,55.555555555556,1388.8888888889,0,0,0,0,0,1000,0,500,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4]}
])";

}  // namespace

// Returns 0 once the battle has ended, whatever its result, and 1 when an exception stopped the
// loading, the parsing or the battle.
int main(int argc, char** argv) {
  // The default is a relative path, so without an argument the program must be started from the
  // folder that contains res/data.
  const std::string tables_dir = argc > 1 ? argv[1] : "res/data";
  try {
    // Declared before the battle that is built from it, so it is destroyed after the battle.
    fight::MemoryTables tables;
    fight::LoadBattleTables(tables_dir, tables);
    const auto our = fight::HeroRecordsFromJson(nlohmann::json::parse(kOurHeros));
    const auto peer = fight::HeroRecordsFromJson(nlohmann::json::parse(kPeerHeros));
    fight::BattleController battle(tables);
    // The seed is fixed so that runs can be compared; another seed or a changed hero list may
    // change the printed packs.
    battle.InitBattle(our, peer, fight::FIGHTMODE::MODE1, 6334);
    battle.LogSwitch("", "a.txt");
    // The condition does the work: one Update per pass with an empty body. The loop ends at the
    // first value other than PASS, so a win and a loss both stop it.
    while (battle.Update() == fight::FIGHTRESULT::PASS) {
    }
    // Printed once after the loop, so a battle that throws midway leaves no packs on standard
    // output.
    std::cout << battle.GetFightPackMgr().Dump() << '\n';
  } catch (const std::exception& error) {
    // Errors of the JSON parser derive from std::exception, so a malformed hero list also ends
    // here.
    std::fprintf(stderr, "test battle failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
