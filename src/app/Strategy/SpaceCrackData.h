#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace app {

struct SpaceCrackTeam {
  std::int64_t player_id = 0;
  std::int64_t power = 0;
  int star = 0;
  int rewardCount = 0;  // break-through material won against this lineup
  int difficult = 0;    // stars this lineup is worth
};

// One stage of the space crack: three opponents and the stars won against them.
struct SpaceCrackStage {
  std::array<SpaceCrackTeam, 3> teams;
  int stars = 0;
};

// The space crack's ten stages and the star rewards claimed.
class SpaceCrackData {
 public:
  static constexpr int kStages = 10;
  static constexpr int kTeams = 3 * kStages;

  // Back to the first stage, no stages, nothing claimed.
  void clear();
  // Builds the stages from exactly kTeams teams (stage i takes teams i, i + 10 and i + 20);
  // false, changing nothing, for any other count.
  bool setSapceCrackTollgateInfo(const std::vector<SpaceCrackTeam>& teams, std::vector<int> rewarded);

  // The chosen lineup of the stage being fought, null when the position or choice is out of range.
  const SpaceCrackTeam* selectedTeam() const;
  // The star milestone (25, 15 or 10) that beating the chosen lineup crosses: the stars of the
  // stages before the current one, plus the lineup's worth; 0 when none is crossed.
  int cardRewardIndex() const;

  std::vector<SpaceCrackStage> tollgate_info;
  std::vector<int> rewarded;
  // The first stage without stars, counted from 1; kStages + 1 when all have some.
  int cur_pos = 1;
  int selected_index = 1;
  // What the strategy hub reads when it is entered after a space-crack battle.
  int fight_result = 0;  // 0 none, 1 defeat, 2 victory
  bool play_again = false;
};

}  // namespace app
