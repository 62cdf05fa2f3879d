// The space crack's state: the ladder from thirty teams, the reward count by power, the star
// milestones, what reset and clear keep, and the screen's figures.
#include "app/records/Strategy/SpaceCrackData.h"

#include <gtest/gtest.h>

namespace {

using namespace app;

// Builds the thirty teams in message order: ten of difficulty 1, then ten of 2, then ten of 3.
// Player ids run from 100 to 129 and powers from 1000 to 30000.
std::vector<SpaceCrackTeam> teamsWithStars(const std::vector<int>& stageStars) {
  std::vector<SpaceCrackTeam> teams(SpaceCrackData::kTeams);
  for (int i = 0; i < SpaceCrackData::kTeams; ++i) {
    teams[i].player_id = 100 + i;
    teams[i].power = 1000 * (i + 1);
    teams[i].difficult = i / 10 + 1;
  }
  // The stars go to the first entries, which are the first team of each stage, so one number per
  // stage is enough. The list must not be longer than the teams.
  for (int s = 0; s < static_cast<int>(stageStars.size()); ++s) teams[s].star = stageStars[s];
  return teams;
}

TEST(SpaceCrack, CurrentStageIsTheFirstWithoutStars) {
  struct Case {
    std::vector<int> stars;
    // A stage without stars stops the search even when later ones have some, as in the second
    // case. When all ten have stars the position is 11, one past the last stage.
    int curPos;
  } cases[] = {{{}, 1}, {{2, 1, 0, 3, 3, 3, 3, 3, 3, 3}, 3}, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 11}};
  for (const Case& c : cases) {
    SpaceCrackData crack;
    ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teamsWithStars(c.stars), {}));
    EXPECT_EQ(crack.cur_pos, c.curPos);
  }
  SpaceCrackData crack;
  ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teamsWithStars({}), {}));
  // Stage 2 takes the entries 2, 12 and 22 of the message.
  EXPECT_EQ(crack.tollgate_info[1].teams[0].player_id, 101);
  // Stage s takes the indices s - 1, s + 9 and s + 19. For stage 2 the third is index 21, player
  // 121.
  EXPECT_EQ(crack.tollgate_info[1].teams[2].player_id, 121);
  // One team too few is refused before anything is written, so the ten stages of the earlier fill
  // remain.
  EXPECT_FALSE(crack.setSapceCrackTollgateInfo(std::vector<SpaceCrackTeam>(29), {}));
  EXPECT_EQ(crack.tollgate_info.size(), 10u) << "a short message changes nothing";
}

TEST(SpaceCrack, RewardCountByPower) {
  SpaceCrackData crack;
  EXPECT_EQ(crack.caculateBattleReward(50000), 0) << "no table, no reward";
  // A row holds the power it starts at, the power step for one more reward and the base count. The
  // last row whose power is reached applies: 19999 gives 5 + 9999 / 1000 = 14, and 25999 gives 25
  // + 5999 / 2000 = 27, both rounded down.
  crack.reward_rows = {{10000, 1000, 5}, {20000, 2000, 25}, {60000, 0, 45}};
  EXPECT_EQ(crack.caculateBattleReward(9999), 0);
  EXPECT_EQ(crack.caculateBattleReward(10000), 5);
  EXPECT_EQ(crack.caculateBattleReward(19999), 14);
  EXPECT_EQ(crack.caculateBattleReward(20000), 25);
  EXPECT_EQ(crack.caculateBattleReward(25999), 27);
  EXPECT_EQ(crack.caculateBattleReward(90000), 45) << "a row without a step gives its base only";
  ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teamsWithStars({}), {}));
  // The second team of stage 1 is entry 11 with power 11000, so filling the state gives it 5 + 1 =
  // 6.
  EXPECT_EQ(crack.tollgate_info[0].teams[1].rewardCount, crack.caculateBattleReward(11000));
  // The count is the table's alone: without a table, one a team arrived with is not kept.
  SpaceCrackData untabled;
  auto teams = teamsWithStars({});
  for (auto& team : teams) team.rewardCount = 7;
  ASSERT_TRUE(untabled.setSapceCrackTollgateInfo(teams, {}));
  for (const auto& stage : untabled.tollgate_info)
    for (const auto& team : stage.teams) EXPECT_EQ(team.rewardCount, 0);
}

TEST(SpaceCrack, MilestoneOfTheChosenTeam) {
  struct Case {
    int before;  // stars of the stages before the current one
    int difficult;
    // The milestones are 10, 15 and 25. A win adds the team's difficulty to the stars before it,
    // and the answer is the milestone this reaches: 14 + 3 = 17 crosses 15, while 25 + 3 crosses
    // none because 25 was already there.
    int milestone;
  } cases[] = {{9, 1, 10}, {14, 3, 15}, {13, 3, 15}, {25, 3, 0}, {22, 3, 25}, {5, 3, 0}};
  for (const Case& c : cases) {
    SpaceCrackData crack;
    std::vector<int> stars(10, 0);
    int left = c.before;
    int stage = 0;
    // Fills the stages with three stars each until the sum is used up. 14 becomes 3, 3, 3, 3, 2
    // and leaves stage at 5, so stage 6 is the current one.
    while (left > 0) {
      stars[stage] = std::min(3, left);
      left -= stars[stage++];
    }
    auto teams = teamsWithStars(stars);
    teams[stage + 10].difficult = c.difficult;  // the second team of the current stage
    ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teams, {}));
    ASSERT_EQ(crack.cur_pos, stage + 1);
    crack.selected_index = 2;
    EXPECT_EQ(crack.cardRewardIndex(), c.milestone) << c.before << " + " << c.difficult;
  }
  SpaceCrackData crack;
  // Nine stars put a win of difficulty 1 exactly on 10. The zeros that follow therefore come from
  // the missing choice and the position past the end, not from too few stars.
  ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teamsWithStars({9}), {}));
  EXPECT_EQ(crack.selectedTeam(), nullptr) << "a fresh state has no team chosen";
  EXPECT_EQ(crack.cardRewardIndex(), 0) << "no team chosen";
  crack.selected_index = 1;
  crack.cur_pos = 11;
  EXPECT_EQ(crack.cardRewardIndex(), 0) << "past the last stage";
}

TEST(SpaceCrack, ARefillKeepsTheLastBattlesOutcome) {
  SpaceCrackData crack;
  crack.fight_result = 2;
  crack.play_again = true;
  crack.selected_index = 3;
  // Clearing and refilling renew the ladder only. The fight result, the replay wish and the chosen
  // team must outlast it, since they describe the battle just fought.
  crack.clear();
  ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teamsWithStars({3, 2}), {1}));
  EXPECT_EQ(crack.fight_result, 2);
  EXPECT_TRUE(crack.play_again);
  EXPECT_EQ(crack.selected_index, 3);
  EXPECT_EQ(crack.cur_pos, 3);
  crack.reward_rows = {{0, 1, 1}};
  // Unlike clear, reset drops the battle's outcome and the choice as well, and puts the position
  // back to 1.
  crack.reset();
  EXPECT_EQ(crack.fight_result, 0);
  EXPECT_FALSE(crack.play_again);
  EXPECT_EQ(crack.selected_index, 0);
  EXPECT_TRUE(crack.tollgate_info.empty());
  EXPECT_EQ(crack.cur_pos, 1);
  EXPECT_EQ(crack.reward_rows.size(), 1u) << "the bound table stays";
}

TEST(SpaceCrack, ScreenFigures) {
  using namespace app::space_crack;
  EXPECT_EQ(shownStage(4, 2), 3) << "the stage just won is drawn before its win plays";
  EXPECT_EQ(shownStage(4, 1), 4);
  struct Case {
    // Each star is 4 percent, so 25 stars fill the bar and more do not overfill it. The cards
    // follow at 10, 15 and 25 stars.
    int stars, percent, cards;
  } cases[] = {{0, 0, 0}, {9, 36, 0}, {10, 40, 1}, {14, 56, 1}, {15, 60, 2}, {24, 96, 2}, {25, 100, 3}, {30, 100, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(progressPercent(c.stars), c.percent) << c.stars;
    EXPECT_EQ(cardsEarned(c.stars), c.cards) << c.stars;
  }
  EXPECT_EQ(milestonePassed(9, 10), 10);
  EXPECT_EQ(milestonePassed(14, 16), 15);
  // A milestone already held before the battle is not reported again.
  EXPECT_EQ(milestonePassed(10, 12), 0);
  // Three cards stand a third of the width apart around the centre: 1200 / 3 = 400, with card 2 at
  // 0.
  EXPECT_DOUBLE_EQ(cardX(1, 1200), -400);
  EXPECT_DOUBLE_EQ(cardX(2, 1200), 0);
  EXPECT_NEAR(cardX(3, 1200), 400, 1e-9);
}

}  // namespace
