/*
 * Checks the older stages' rules, and the answers DyTollgate gives them, over a handful of made-up
 * table rows, with no screen and no server. The fixture binds one DyTollgate to these tables and
 * to the role data. A test writes stage records, gold damage or energy straight into those objects
 * and then compares what the rules return. The week plan, list offset and grid tests need no
 * records, since their results come from the tables or from plain numbers.
 */
#include "app/records/OlderStages/OlderStageRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"

#include "app/DataFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace rules = app::older_stages;
using app::DyTollgate;

// A normal lair, a hidden lair of two stages, a legend chapter of three lairs, the gold row and
// three career rows given out of order, and gold tiers out of order.
const std::map<std::string, std::string>& tables() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::map<std::string, std::string> files{
      {"st_chapter.json", R"([{"config_id": 10001, "enter_level": 1}, {"config_id": 20001, "enter_level": 1}])"},
      {"st_lair.json", R"([
        {"config_id": 10001, "chapter_id": 10001, "start_tollgate": 1001, "tollgate_num": 1},
        {"config_id": 20001, "chapter_id": 20001, "start_tollgate": 2001, "tollgate_num": 1},
        {"config_id": 21001, "chapter_id": 20001, "start_tollgate": 2101, "tollgate_num": 2},
        {"config_id": 31001, "chapter_id": 30001, "start_tollgate": 3001, "tollgate_num": 2},
        {"config_id": 31002, "chapter_id": 30001, "start_tollgate": 3003, "tollgate_num": 1},
        {"config_id": 31003, "chapter_id": 30001, "start_tollgate": 3004, "tollgate_num": 1}])"},
      {"st_tollgate.json", R"([
        {"config_id": 1001, "tollgate_type": 1, "energy": 6, "battle_times": 5},
        {"config_id": 2001, "tollgate_type": 2, "energy": 10},
        {"config_id": 2101, "tollgate_type": 3, "energy": 12, "pre_tollgate_id": 2001},
        {"config_id": 2102, "tollgate_type": 3, "energy": 12},
        {"config_id": 3001, "tollgate_type": 12, "energy": 6}, {"config_id": 3002, "tollgate_type": 12, "energy": 6},
        {"config_id": 3003, "tollgate_type": 12, "energy": 6}, {"config_id": 3004, "tollgate_type": 12, "energy": 6}])"},
      {"st_limit_gate.json", R"([
        {"gate_type": 10, "open_time": 68},
        {"gate_type": 3, "tollgate_id1": 48001, "open_time": 127},
        {"gate_type": 4, "open_time": 9},
        {"gate_type": 11, "open_time": 127},
        {"gate_type": 6, "open_time": 36}])"},
      {"st_gold_reward.json", R"([
        {"config_id": 3, "mark": 4, "hurt": 900, "gold_number": 30},
        {"config_id": 1, "mark": 1, "hurt": 100, "gold_number": 10},
        {"config_id": 2, "mark": 2, "hurt": 500, "gold_number": 20}])"},
      {"st_const_data.json", R"([{"key": "max_elite_times", "value": "3"}])"},
  };
  return files;
}

class OlderStageRulesTest : public ::testing::Test {
 protected:
  // The tollgate is bound only once the model exists, since it is given the model's role data.
  OlderStageRulesTest() {
    model = std::make_unique<app::DyDataManager>(config);
    tollgate.bind(config, model->roleData());
    player().level = 30;
  }
  app::PlayerInfo& player() { return model->roleData().player_info(); }
  // Replaces a stage's stars and counts instead of adding to them, so a second call for the same
  // stage leaves nothing of the first in them. The rewarded flag is not touched.
  void record(int stage, int stars, int times = 0, int resets = 0) {
    auto& r = tollgate.tollgate_data[stage];
    r.id = stage;
    r.star.clear();
    for (int i = 1; i <= stars; ++i) r.star.push_back({i, false});
    r.times = times;
    r.reset_times = resets;
  }

  // The order of declaration matters: the model is built from config and the tollgate is bound to
  // both. Members are destroyed in reverse, so the tollgate goes first and config last.
  app::ConfigData config = app::test::configWith(tables());
  std::unique_ptr<app::DyDataManager> model;
  DyTollgate tollgate;
};

// Bit n - 1 of open_time stands for day n, with Monday as 1: 68 is 64 + 4, bits 6 and 2, which
// gives days 7 and 3.
TEST_F(OlderStageRulesTest, WeekPlanReadsTheWeekdayMasksInTableOrder) {
  const auto plan = rules::buildWeekPlan(config);
  EXPECT_EQ(plan.goldStage, 48001);
  // 68 = Wednesday and Sunday, 9 = Monday and Thursday, 36 = Wednesday and Saturday.
  EXPECT_EQ(plan.typesOfDay.at(3), (std::vector<int>{10, 6})) << "rows in the order the table gives them";
  EXPECT_EQ(plan.typesOfDay.at(1), (std::vector<int>{4}));
  // Both rows with mask 127 include Tuesday, but neither is a career row, so the day has no key at
  // all instead of an empty list.
  EXPECT_EQ(plan.typesOfDay.count(2), 0u);
  EXPECT_EQ(plan.daysOfType.at(10), (std::vector<int>{3, 7}));
  EXPECT_EQ(plan.daysOfType.at(4), (std::vector<int>{1, 4}));
  EXPECT_EQ(plan.daysOfType.count(11), 0u) << "types outside the career range are left out";
  EXPECT_EQ(plan.daysOfType.count(3), 0u) << "the gold row is no career stage";
}

// The expected offsets agree with -(index - 1 - leftSlot) * inner / count, held between view -
// inner and 0. Entry 2 of 4 in 610 would stand at -152.5 and stops at -150; entry 10 of 10 in 1770
// would stand at -1416 and stops at 1024 - 1770 = -746.
TEST_F(OlderStageRulesTest, ListOffsetsKeepTheEntryAtItsSlotWithoutPassingTheEnds) {
  struct Case {
    int index, count;
    float inner, view;
    int leftSlot;
    float x;
  };
  for (const Case c : {
           // the difficulty list: 610 wide in a 460 view, the chosen one at the left edge
           Case{1, 4, 610, 460, 0, 0}, Case{2, 4, 610, 460, 0, -150}, Case{4, 4, 610, 460, 0, -150},
           Case{2, 4, 1000, 460, 0, -250},
           // the lair strip: the highest open lair second from the left
           Case{1, 10, 1770, 1024, 1, 0}, Case{2, 10, 1770, 1024, 1, 0}, Case{3, 10, 1770, 1024, 1, -177},
           Case{10, 10, 1770, 1024, 1, -746},
           // a list narrower than its view never scrolls
           Case{3, 3, 531, 1024, 1, 0}, Case{0, 0, 0, 1024, 1, 0}}) {
    EXPECT_FLOAT_EQ(rules::listOffsetFor(c.index, c.count, c.inner, c.view, c.leftSlot), c.x)
        << "entry " << c.index << " of " << c.count << ", inner " << c.inner;
  }
}

TEST_F(OlderStageRulesTest, GridFillsFromTheTop) {
  // Two rows of 108 need only 216, so the view's 300 is kept as the height; four rows need 432 and
  // exceed it.
  EXPECT_FLOAT_EQ(rules::innerHeightFor(2, 108, 300), 300) << "two rows in a taller view";
  EXPECT_FLOAT_EQ(rules::innerHeightFor(4, 108, 300), 432);
  struct Case {
    int i;
    float x, y;
  };
  // Entries count from 1 and y from the bottom: entry 7 in five columns has its centre at 108 + 54
  // = 162 across and 300 - 108 - 54 = 138 up.
  for (const Case c : {Case{1, 54, 246}, Case{5, 486, 246}, Case{6, 54, 138}, Case{7, 162, 138}}) {
    const auto place = rules::gridPlace(c.i, 5, 108, 300);
    EXPECT_FLOAT_EQ(place.x, c.x) << c.i;
    EXPECT_FLOAT_EQ(place.y, c.y) << c.i;
  }
}

TEST_F(OlderStageRulesTest, GoldTiersByThresholdAndTheStrictRedPoint) {
  const auto tiers = rules::goldTiers(config, 500, 0);
  ASSERT_EQ(tiers.size(), 3u);
  EXPECT_EQ(tiers[0].hurt, 100);
  EXPECT_EQ(tiers[2].hurt, 900) << "listed by ascending threshold";
  EXPECT_TRUE(tiers[0].claimable);
  EXPECT_TRUE(tiers[1].claimable) << "a total equal to the threshold reaches it";
  EXPECT_FALSE(tiers[2].claimable);
  // The red point compares strictly, unlike the tier list: 500 damage lights it for the 100 tier
  // only. Once mark 1 is claimed, the 500 tier is still claimable but the point is out.
  tollgate.gold_gate_hurt = 500;
  EXPECT_TRUE(tollgate.canGetGoldReward()) << "100 < 500";
  tollgate.gold_gate_reward = 1;
  EXPECT_FALSE(tollgate.canGetGoldReward()) << "the 500 tier alone raises no red point";
  const auto claimed = rules::goldTiers(config, 500, 1);
  EXPECT_TRUE(claimed[0].claimed);
  EXPECT_FALSE(claimed[0].claimable);
  EXPECT_TRUE(claimed[1].claimable);
  // One gold for each 20 points of damage, so 300 gives 15; a negative total is held at 0.
  EXPECT_EQ(rules::goldForHurt(300), 15);
  EXPECT_EQ(rules::goldForHurt(-5), 0);
}

TEST_F(OlderStageRulesTest, LegendLairsOpenOneAfterAnotherWithTheirChests) {
  const std::vector<int> lairs = tollgate.getLegendLairs();
  ASSERT_EQ(lairs, (std::vector<int>{31001, 31002, 31003}));
  EXPECT_EQ(rules::highestOpenLair(tollgate, lairs), 1) << "the first lair is always open";
  EXPECT_EQ(rules::lairChest(tollgate, 31001), rules::LairChest::None);
  // Lair 31001 starts at 3001 and has two stages, so its boss is the last one, 3002. Three stars
  // on the first stage open nothing, while a single star on the boss opens the next lair and makes
  // the chest claimable.
  record(3001, 3);
  EXPECT_EQ(rules::highestOpenLair(tollgate, lairs), 1) << "the lair's boss is not won yet";
  record(3002, 1);
  EXPECT_EQ(rules::highestOpenLair(tollgate, lairs), 2);
  EXPECT_EQ(rules::lairChest(tollgate, 31001), rules::LairChest::Claimable);
  // The claim is kept on the boss stage's record, not under the lair's id.
  tollgate.tollgate_data[3002].rewarded = true;
  EXPECT_EQ(rules::lairChest(tollgate, 31001), rules::LairChest::Claimed);
  EXPECT_EQ(rules::lairChest(tollgate, 31002), rules::LairChest::None);
}

TEST_F(OlderStageRulesTest, DialogButtonsByStageKindStarsAndHiddenTries) {
  struct Case {
    const char* what;
    int stage, stars, times, resets;
    bool bright, one, ten, play, reset, tries;
    int left;
  };
  // Tries left are max_elite_times * (resets + 1) - plays: 3 * 2 - 5 = 1 after one reset and five
  // plays, and 3 - 4 = -1 when overplayed, which is not raised to 0. The limit holds for the last
  // stage of the hidden lair, so 2101 stays playable after nine plays.
  for (const Case c : {
           Case{"normal, two stars", 1001, 2, 0, 0, false, true, true, true, false, false, 0},
           Case{"normal, three stars", 1001, 3, 0, 0, true, true, true, true, false, false, 0},
           Case{"legend", 3001, 3, 0, 0, true, false, false, true, false, false, 0},
           Case{"hidden, other stage", 2101, 3, 9, 0, true, true, false, true, false, false, 0},
           Case{"hidden last, one reset, six plays", 2102, 3, 6, 1, true, true, false, false, true, true, 0},
           Case{"hidden last, one reset, five plays", 2102, 3, 5, 1, true, true, false, true, false, true, 1},
           Case{"hidden last, overplayed", 2102, 3, 4, 0, true, true, false, false, true, true, -1}}) {
    record(c.stage, c.stars, c.times, c.resets);
    const auto b = rules::infoButtons(tollgate, config, c.stage);
    EXPECT_EQ(b.sweepBright, c.bright) << c.what;
    EXPECT_EQ(b.sweepOneShown, c.one) << c.what;
    EXPECT_EQ(b.sweepTenShown, c.ten) << c.what;
    EXPECT_EQ(b.playEnabled, c.play) << c.what;
    EXPECT_EQ(b.resetShown, c.reset) << c.what;
    EXPECT_EQ(b.showsTries, c.tries) << c.what;
    // Rows without tries carry a 0 that means nothing, so the number is compared only where tries
    // are shown.
    if (c.tries) { EXPECT_EQ(b.triesLeft, c.left) << c.what; }
  }
}

// Several refusals can apply at once, and the first in order is returned: two stars with ten runs
// at level 8 names the level, and at level 12, which is enough, the stars.
TEST_F(OlderStageRulesTest, SweepChecksLevelThenStarsThenEnergyAndTheLegendLimit) {
  using R = rules::SweepRefusal;
  struct Case {
    const char* what;
    int stage, stars, runs, level;
    std::int64_t energy;
    int legendPlays;
    R refusal;
  };
  for (const Case c : {
           Case{"two stars, once", 1001, 2, 1, 30, 50, 0, R::NeedsThreeStars},
           Case{"two stars, ten at level 8", 1001, 2, 10, 8, 50, 0, R::TenNeedsLevel},
           Case{"two stars, ten at level 12", 1001, 2, 10, 12, 50, 0, R::NeedsThreeStars},
           Case{"three stars, once, 50 energy", 1001, 3, 1, 30, 50, 0, R::Ok},
           Case{"three stars, ten needs 60 energy", 1001, 3, 10, 30, 50, 0, R::NotEnoughEnergy},
           Case{"legend, four plays", 3003, 3, 1, 30, 50, 4, R::Ok},
           Case{"legend, five plays", 3003, 3, 1, 30, 50, 5, R::LegendLimit},
           Case{"unknown stage", 9999, 3, 1, 30, 50, 0, R::NoStage}}) {
    // Plays left on 3001 by an earlier case would count toward the legend limit of the next, so
    // each case starts without records.
    tollgate.tollgate_data.clear();
    record(c.stage, c.stars);
    // The plays go on another legend stage than the one swept, so the limit of five has to add up
    // plays across stages.
    if (c.legendPlays > 0) record(3001, 3, c.legendPlays);
    player().energy = c.energy;
    // The level is passed in, while energy is read from the player. Stage 9999 has a three-star
    // record but no table row, and is refused for that.
    EXPECT_EQ(rules::sweepRefusal(tollgate, c.stage, c.runs, c.level), c.refusal) << c.what;
  }
}

}  // namespace
