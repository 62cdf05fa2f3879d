// The trial tower's rules: places and floors, what a tap and the sweep button answer, the sweep's
// ticks, the boxes and the reward grid.
#include "app/records/Strategy/TrialTowerData.h"

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace app::trial_tower;

// A floor holds twelve places and both numbers start at 1, so 12 closes floor 1 as {1, 12} and 13
// opens floor 2 as {2, 1}. After a battle the place just won is not counted yet, which keeps the
// page one step behind curPos.
TEST(TrialTower, PositionsFloorsAndFirstPage) {
  EXPECT_EQ(TrialTowerData::getTowerPosition(1), (TrialTowerData::Position{1, 1}));
  EXPECT_EQ(TrialTowerData::getTowerPosition(12), (TrialTowerData::Position{1, 12}));
  EXPECT_EQ(TrialTowerData::getTowerPosition(13), (TrialTowerData::Position{2, 1}));
  EXPECT_EQ(TrialTowerData::getTowerPosition(144), (TrialTowerData::Position{12, 12}));
  struct Case {
    int curPos;
    bool fromBattle;
    int page;
    int passed;
  } cases[] = {
      {0, false, 1, 0},  {11, false, 1, 11}, {12, false, 2, 12}, {144, false, 12, 144},
      {12, true, 1, 11},  // back from winning place 12: floor 1 still, place 12 drawn as not passed
      {13, true, 2, 12},  {0, true, 1, 0},   // a battle flag with nothing cleared stays on floor 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstPage(c.curPos, c.fromBattle), c.page) << c.curPos << " " << c.fromBattle;
    EXPECT_EQ(passedCount(c.curPos, c.fromBattle), c.passed) << c.curPos << " " << c.fromBattle;
  }
  EXPECT_EQ(pageAfter(12), 2);
  // After 143 comes place 144, still on floor 12. After 144 there is no floor 13, so the page
  // stays at 12.
  EXPECT_EQ(pageAfter(143), 12);
  EXPECT_EQ(pageAfter(144), 12);
}

// placeLook takes the floor, the place on it and the cleared count; the expected fields are boss,
// locked, selected. The place right after the cleared count is selected and those beyond it are
// locked.
TEST(TrialTower, PlacesOfAFloor) {
  // cur_pos 0: place 1 selected, the others locked; the bosses at 6 and 12.
  EXPECT_EQ(placeLook(1, 1, 0), (PlaceLook{false, false, true}));
  EXPECT_EQ(placeLook(1, 2, 0), (PlaceLook{false, true, false}));
  EXPECT_EQ(placeLook(1, 6, 0), (PlaceLook{true, true, false}));
  // cur_pos 11: place 12 of floor 1 selected.
  EXPECT_EQ(placeLook(1, 12, 11), (PlaceLook{true, false, true}));
  // Finished tower: nothing selected, nothing locked.
  for (int place = 1; place <= 12; ++place) EXPECT_EQ(placeLook(12, place, 144).selected, false);
  // The cleared count is taken within the page shown: 7 on floor 1 is past the half, 6 is not, and
  // 12 is zero places into floor 2.
  EXPECT_TRUE(contentAtRight(144, 12));
  EXPECT_TRUE(contentAtRight(7, 1));
  EXPECT_FALSE(contentAtRight(6, 1));
  EXPECT_FALSE(contentAtRight(12, 2));
}

TEST(TrialTower, TapAndSweepVerdicts) {
  EXPECT_EQ(judgeTap(true, 0, 1, 0), Tap::Sleeping);
  EXPECT_EQ(judgeTap(false, 1, 1, 0), Tap::DayOver) << "the first box ends the day's climb";
  EXPECT_EQ(judgeTap(false, 0, 5, 144), Tap::Passed);
  // With 12 places cleared, 13 is the next one and can be fought, while 14 has to wait for it.
  EXPECT_EQ(judgeTap(false, 0, 13, 12), Tap::Fight);
  EXPECT_EQ(judgeTap(false, 0, 14, 12), Tap::NotYet);
  EXPECT_EQ(judgeSweep(true, 0, 3, 0, true), Sweep::Sleeping);
  // Integer division drops an unfinished floor: a best climb of 35 gives 2 floors, ending at 24,
  // where the player already stands. A best climb of 36 gives 3, so floor 3 is left to sweep.
  EXPECT_EQ(judgeSweep(false, 24, 35 / 12, 0, true), Sweep::NothingToSweep);
  EXPECT_EQ(judgeSweep(false, 24, 36 / 12, 0, true), Sweep::Open);
  EXPECT_EQ(judgeSweep(false, 0, 3, 1, true), Sweep::DayOver);
  EXPECT_EQ(judgeSweep(false, 0, 3, 0, false), Sweep::NoTeam);
}

// The run advances one place per tick from curPos. Starting at 5 with two floors allowed, it sends
// at 6 for the rest of floor 1, at 13 for floor 2, and ends at 24.
TEST(TrialTower, SweepTicksSendOncePerFloorAndEndOnTheLastSweepableFloor) {
  struct Case {
    int curPos, hisPos;
    std::vector<int> sends;
    int lastTick;
  } cases[] = {{0, 36, {1, 13, 25}, 36}, {5, 24, {6, 13}, 24}};
  for (const Case& c : cases) {
    SweepRun run(c.curPos, c.hisPos / 12);
    int curPos = c.curPos;
    std::vector<int> sends;
    int ticks = 0;
    for (;;) {
      auto tick = run.tick(curPos);
      ++ticks;
      if (tick.send) {
        sends.push_back(run.position());
        // The server's answer: the floor swept to its end.
        curPos = tick.at.floor * 12;
      }
      if (tick.end) break;
      // Stops the loop with a failure if the run never reports its end.
      ASSERT_LT(ticks, 200);
    }
    EXPECT_EQ(sends, c.sends) << c.curPos;
    EXPECT_EQ(run.position(), c.lastTick);
  }
}

TEST(TrialTower, SweepKeepsTicksWhenAReplyIsRefused) {
  SweepRun run(0, 2);
  std::vector<int> sends;
  // 24 ticks walk both floors. The second request still goes out at 13, so sending depends on the
  // run's own position and not on a reply having moved cur_pos.
  for (int i = 0; i < 24; ++i)
    if (run.tick(0).send) sends.push_back(run.position());  // cur_pos never moves
  EXPECT_EQ(sends, (std::vector<int>{1, 13}));
}

TEST(TrialTower, MergedRewardsKeepTheFirstType) {
  std::vector<TowerReward> rewards;
  mergeRewards(rewards, {{5, 1, 3}, {1, 7, 100}});
  // Entries match on their first number: the counts 3 and 4 add up to 7, and the middle number
  // stays 1 although the later entry brings 9.
  mergeRewards(rewards, {{5, 9, 4}});
  EXPECT_EQ(rewards, (std::vector<TowerReward>{{5, 1, 7}, {1, 7, 100}}));
}

// The price depends on how many boxes were opened, not on which: the first is free, the second
// costs 50 at VIP 4, the third 150 at VIP 8.
TEST(TrialTower, BoxesMoveToTheNextPrice) {
  const BoxCosts costs{50, 4, 150, 8};
  auto none = boxInfoInit(0, 0, 0, costs);
  for (const auto& box : none) EXPECT_EQ(box, (TowerBox{box.pos, false, 0, 0, 1}));
  // Box 2 is opened as the first pick, so boxes 1 and 3 both move to the second price.
  updateBoxInfo(none, 2, 1, costs);
  EXPECT_EQ(none[1].isOpen, true);
  EXPECT_EQ(none[0], (TowerBox{1, false, 50, 4, 2}));
  EXPECT_EQ(none[2], (TowerBox{3, false, 50, 4, 2}));

  auto one = boxInfoInit(1, 0, 0, costs);
  EXPECT_TRUE(one[0].isOpen);
  EXPECT_EQ(one[1], (TowerBox{2, false, 50, 4, 2}));
  updateBoxInfo(one, 3, 2, costs);
  EXPECT_EQ(one[1], (TowerBox{2, false, 150, 8, 3}));
  auto all = boxInfoInit(1, 2, 3, costs);
  for (const auto& box : all) EXPECT_TRUE(box.isOpen);

  EXPECT_EQ(judgeBox(all[0], 10, 1000), BoxTap::AlreadyOpen);
  // This box was opened while free; with no VIP level and no diamonds it still answers
  // AlreadyOpen, not Free.
  EXPECT_EQ(judgeBox(none[1], 0, 0), BoxTap::AlreadyOpen);
  EXPECT_EQ(judgeBox(boxInfoInit(0, 0, 0, costs)[0], 0, 0), BoxTap::Free);
  const TowerBox second = boxInfoInit(1, 0, 0, costs)[1];  // 50 diamonds, VIP 4
  EXPECT_EQ(judgeBox(second, 3, 1000), BoxTap::VipTooLow);
  EXPECT_EQ(judgeBox(second, 4, 49), BoxTap::TooFewDiamonds);
  EXPECT_EQ(judgeBox(second, 4, 50), BoxTap::AskDiamonds) << "exactly the cost is enough";
}

TEST(TrialTower, RewardGridOfSevenEntries) {
  // Three columns of 200 put the centres at x 100, 300 and 500. Seven entries need three rows, and
  // y counts up from the bottom, so the first row's centre is 450 - 75 = 375.
  const Grid grid = rewardGrid(7, 600, 150);
  EXPECT_EQ(grid.rows, 3);
  EXPECT_DOUBLE_EQ(grid.firstRowY, 3 * 150 - 75);
  EXPECT_DOUBLE_EQ(grid.contentHeight, 450);
  EXPECT_DOUBLE_EQ(rewardCell(grid, 1).x, 100);
  EXPECT_DOUBLE_EQ(rewardCell(grid, 3).x, 500);
  EXPECT_DOUBLE_EQ(rewardCell(grid, 7).x, 100);
  EXPECT_DOUBLE_EQ(rewardCell(grid, 7).y, 375 - 2 * 150);
  EXPECT_DOUBLE_EQ(rewardScrollOffset(grid, 7), 0);
  // The offset is measured from the last row: entry 7 lies in it and gives 0, entry 1 is two rows
  // of 150 higher and gives -300.
  EXPECT_DOUBLE_EQ(rewardScrollOffset(grid, 1), -300);
  // One row fits: its centre is half a cell under the top.
  const Grid small = rewardGrid(2, 600, 150);
  EXPECT_DOUBLE_EQ(small.firstRowY, 75);
  EXPECT_EQ(rewardGrid(0, 600, 150).rows, 0);
}

// setTeamData stores the pets sorted by slot whatever order they came in, and getTeamData gives
// back an equal team.
TEST(TrialTower, TeamAndRedPoint) {
  TrialTowerData tower;
  EXPECT_TRUE(tower.getTeamData().heroes.empty());
  Team_Data team;
  team.master = 2;
  team.link = 5;
  team.heroes = {{5, 1003}, {2, 1001}};
  tower.setTeamData(team);
  ASSERT_EQ(tower.team_data.tower_hero_data.size(), 2u);
  EXPECT_EQ(tower.team_data.tower_hero_data[0].hero_pos, 2) << "slot order";
  EXPECT_EQ(tower.getTeamData(), team);
  EXPECT_TRUE(tower.hasTeam());
  tower.setTeamData(Team_Data{{}, 2, 1});
  EXPECT_FALSE(tower.hasTeam()) << "a master without a pet is no lineup";

  tower.received = true;
  tower.cur_pos = 11;
  // The red point needs a whole floor cleared, so 11 is one place short, and it goes out once the
  // first box is taken.
  EXPECT_FALSE(tower.checkRedPoint());
  tower.cur_pos = 12;
  EXPECT_TRUE(tower.checkRedPoint());
  tower.give_reward1 = 1;
  EXPECT_FALSE(tower.checkRedPoint());
  EXPECT_EQ(tower.getHeroHpAnger(42).hp, 100) << "a pet not fought yet is whole";
}

}  // namespace
