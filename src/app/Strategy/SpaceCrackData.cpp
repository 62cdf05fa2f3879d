/*
 * Cuts a flat list of lineups into stages and works out which stage is to be fought next. The two
 * queries then start from that position: one finds the chosen lineup, the other the star milestone
 * a win would cross. Loading replaces the stages and the position together but leaves
 * selected_index as it was.
 */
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
    // cur_pos still holding kStages + 1 means nothing was found yet, so later starless stages
    // cannot move it.
    if (stage.stars == 0 && cur_pos == kStages + 1) cur_pos = i + 1;
  }
  return true;
}

const SpaceCrackTeam* SpaceCrackData::selectedTeam() const {
  if (cur_pos < 1 || cur_pos > static_cast<int>(tollgate_info.size())) return nullptr;
  const auto& teams = tollgate_info[cur_pos - 1].teams;
  if (selected_index < 1 || selected_index > static_cast<int>(teams.size())) return nullptr;
  return &teams[selected_index - 1];
}

int SpaceCrackData::cardRewardIndex() const {
  int old = 0;
  for (int i = 0; i < cur_pos - 1 && i < static_cast<int>(tollgate_info.size()); ++i) old += tollgate_info[i].stars;
  const SpaceCrackTeam* team = selectedTeam();
  const int now = old + (team ? team->difficult : 0);
  // Highest first, so a win crossing two milestones reports the larger. With 9 stars before and a
  // lineup worth 3, now is 12 and the answer is 10; starting from 10 it would be 0.
  for (int milestone : {25, 15, 10})
    if (old < milestone && milestone <= now) return milestone;
  return 0;
}

}  // namespace app
