// campaign-tables powers <tables> <stage_battles.json>
//   prints every table stage's side power, one "stage power" line each.
// campaign-tables write <tables> <stage_battles.json> <curve.json> <out folder>
//   writes the campaign's generated tables (st_chapter, st_lair, st_tollgate, st_monster_group,
//   st_monster, st_reward, st_player_level_config, st_daily_tollgate's groups, st_trial_tower,
//   st_tower's groups, names and recommended powers: the main chapters' and the elite, trial,
//   legend and daily stages' rows, the other modes' stages' groups and both towers' floors) from the curve and the folder's tables into the
//   out folder; the folder itself may be the out folder.
#include "CampaignWriter.h"
#include "StagePowers.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage() {
  std::cerr << "usage: campaign-tables powers <tables> <stage_battles.json>\n"
               "       campaign-tables write <tables> <stage_battles.json> <curve.json> <out folder>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string mode = argv[1];
  std::string error;
  if (mode == "powers" && argc == 4) {
    const auto powers = campaign::StagePowers::load(argv[2], argv[3], &error);
    if (!powers) {
      std::cerr << "campaign-tables: " << error << "\n";
      return 1;
    }
    for (const auto& [stage, power] : powers->all()) std::printf("%d %.0f\n", stage, power);
    return 0;
  }
  if (mode == "write" && argc == 6) {
    std::ifstream in(argv[4]);
    const auto curve = nlohmann::json::parse(in, nullptr, false);
    if (curve.is_discarded()) {
      std::cerr << "campaign-tables: " << argv[4] << " is not JSON\n";
      return 1;
    }
    const auto tables = campaign::writeCampaign(argv[2], argv[3], curve, &error);
    if (!tables) {
      std::cerr << "campaign-tables: " << error << "\n";
      return 1;
    }
    for (const auto& [name, rows] : *tables)
      if (!campaign::saveTable(std::string(argv[5]) + "/" + name + ".json", rows, &error)) {
        std::cerr << "campaign-tables: " << error << "\n";
        return 1;
      }
    return 0;
  }
  return usage();
}
