#include "app/Strategy/SpaceCrackData.h"

namespace app {

void SpaceCrackData::clear() { *this = SpaceCrackData(); }

bool SpaceCrackData::setSapceCrackTollgateInfo(const std::vector<SpaceCrackTeam>& teams, std::vector<int> claimed) {
  if (teams.size() != kTeams) return false;
  rewarded = std::move(claimed);
  tollgate_info.assign(kStages, SpaceCrackStage{});
  cur_pos = kStages + 1;
  for (int i = 0; i < kStages; ++i) {
    SpaceCrackStage& stage = tollgate_info[i];
    for (int t = 0; t < 3; ++t) {
      stage.teams[t] = teams[i + t * kStages];
      stage.stars += stage.teams[t].star;
    }
    if (stage.stars == 0 && cur_pos == kStages + 1) cur_pos = i + 1;
  }
  return true;
}

}  // namespace app
