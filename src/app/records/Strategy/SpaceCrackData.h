#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct SpaceCrackTeam {
  std::int64_t player_id = 0;
  std::int64_t power = 0;
  int star = 0;
  int rewardCount = 0;  // break-through material won against this lineup
  int difficult = 0;    // stars this lineup is worth
  std::string name;
  int master_id = 0;  // the enemy's master, whose model the card shows
};

// One stage of the space crack: three opponents and the stars won against them.
struct SpaceCrackStage {
  std::array<SpaceCrackTeam, 3> teams;
  int stars = 0;
};

// A row of st_timerift_reward: from `combat_power` on, a lineup is worth `basic_stone` plus
// one more per `stone_per_power` of power above it.
struct TimeRiftRewardRow {
  std::int64_t combat_power = 0;
  std::int64_t stone_per_power = 0;
  int basic_stone = 0;
};

// The space crack's ten stages and the star rewards claimed, with the outcome of the last
// battle that the screen reads when it comes back.
class SpaceCrackData {
 public:
  static constexpr int kStages = 10;
  static constexpr int kTeams = 3 * kStages;

  // The flags of the last battle go too, then everything `clear` restores.
  void reset();
  // Back to the first stage, no stages, nothing claimed; the last battle's outcome, the
  // play-again flag and the chosen lineup stay, so that a refill after a battle keeps them.
  void clear();
  // Builds the stages from exactly kTeams teams (stage i takes teams i, i + 10 and i + 20), each
  // worth caculateBattleReward of its power; false, changing nothing, for any other count.
  bool setSapceCrackTollgateInfo(const std::vector<SpaceCrackTeam>& teams, std::vector<int> rewarded);

  // The reward count of a lineup of that power by reward_rows (ascending combat_power): the last
  // row reached gives its base plus one per stone_per_power above it (a row with no positive
  // step gives its base only); 0 below the first row.
  int caculateBattleReward(std::int64_t power) const;

  // The chosen lineup of the stage being fought, null when the position or choice is out of range.
  const SpaceCrackTeam* selectedTeam() const;
  // The star milestone (25, 15 or 10) that beating the chosen lineup crosses: the stars of the
  // stages before the current one, plus the lineup's worth; 0 when none is crossed or no
  // lineup is chosen.
  int cardRewardIndex() const;
  // Stars of the stages before `stage` (1-based), 0 for none.
  int starsBefore(int stage) const;

  std::vector<SpaceCrackStage> tollgate_info;
  std::vector<int> rewarded;
  // The first stage without stars, counted from 1; kStages + 1 when all have some.
  int cur_pos = 1;
  int selected_index = 0;  // 1 to 3; 0 for none (until a fight button is tapped, and after reset)
  // What the strategy hub reads when it is entered after a space-crack battle.
  int fight_result = 0;  // 0 none, 1 defeat, 2 victory
  bool play_again = false;
  // The reward table, bound once from the tables; neither reset nor clear touches it.
  std::vector<TimeRiftRewardRow> reward_rows;
};

// The space-crack screen's figures.
namespace space_crack {

// The stage drawn: the current one, or the one just won while its win is still to be played.
int shownStage(int curPos, int fightResult);
// The progress bar towards 25 stars, in per cent (full from 25 on).
int progressPercent(int stars);
// Cards earned by the star total: 1 from 10, 2 from 15, 3 from 25.
int cardsEarned(int stars);
// The milestone passed going from `before` to `after` stars (25, 15, 10), 0 for none.
int milestonePassed(int before, int after);
// The centre x of card j (1..3) from the screen's centre: the centres of the screen's thirds.
double cardX(int j, double screenWidth);

}  // namespace space_crack

}  // namespace app
