/*
 * Turns a flat list of thirty opponents into ten stages of three, stores what each is worth and
 * places the player at the first stage without stars. The reward rows must be bound before the
 * stages are built, because the counts are computed at that moment. Later lookups read the stages
 * through the 1-based cur_pos and selected_index.
 */
#include "app/records/Strategy/SpaceCrackData.h"

#include <algorithm>

namespace app {

void SpaceCrackData::reset() {
  fight_result = 0;
  play_again = false;
  selected_index = 0;
  clear();
}

void SpaceCrackData::clear() {
  cur_pos = 1;
  tollgate_info.clear();
  rewarded.clear();
}

int SpaceCrackData::caculateBattleReward(std::int64_t power) const {
  // Walks from the highest row down, so the first row not above the power is the one reached. With
  // a row of power 1000, base 5 and step 100, a power of 1250 gives 250 / 100 = 2 extra, so 7.
  for (auto row = reward_rows.rbegin(); row != reward_rows.rend(); ++row) {
    if (row->combat_power > power) continue;
    const std::int64_t extra = row->stone_per_power > 0 ? (power - row->combat_power) / row->stone_per_power : 0;
    return static_cast<int>(extra) + row->basic_stone;
  }
  return 0;
}

bool SpaceCrackData::setSapceCrackTollgateInfo(const std::vector<SpaceCrackTeam>& teams, std::vector<int> claimed) {
  if (teams.size() != kTeams) return false;
  rewarded = std::move(claimed);
  tollgate_info.assign(kStages, SpaceCrackStage{});
  // One past the last stage doubles as "none found yet": only the first stage without stars
  // replaces it.
  cur_pos = kStages + 1;
  for (int i = 0; i < kStages; ++i) {
    SpaceCrackStage& stage = tollgate_info[i];
    for (int t = 0; t < 3; ++t) {
      stage.teams[t] = teams[i + t * kStages];
      stage.teams[t].rewardCount = caculateBattleReward(stage.teams[t].power);
      stage.stars += stage.teams[t].star;
    }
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

int SpaceCrackData::starsBefore(int stage) const {
  int sum = 0;
  for (int i = 0; i < stage - 1 && i < static_cast<int>(tollgate_info.size()); ++i) sum += tollgate_info[i].stars;
  return sum;
}

int SpaceCrackData::cardRewardIndex() const {
  const SpaceCrackTeam* team = selectedTeam();
  if (team == nullptr) return 0;
  const int old = starsBefore(cur_pos);
  return space_crack::milestonePassed(old, old + team->difficult);
}

namespace space_crack {

int shownStage(int curPos, int fightResult) { return fightResult == 2 ? curPos - 1 : curPos; }
int progressPercent(int stars) { return std::min(100, std::max(0, stars) * 100 / 25); }
int cardsEarned(int stars) { return stars >= 25 ? 3 : stars >= 15 ? 2 : stars >= 10 ? 1 : 0; }
int milestonePassed(int before, int after) {
  // Highest first: going from 8 to 16 passes both 10 and 15 and returns 15.
  for (int milestone : {25, 15, 10})
    if (before < milestone && milestone <= after) return milestone;
  return 0;
}
// For j = 1, 2 and 3 this gives -1/3, 0 and 1/3 of the width.
double cardX(int j, double screenWidth) { return screenWidth * (j / 3.0 - 1.0 / 6.0 - 1.0 / 2.0); }

}  // namespace space_crack

}  // namespace app
