// The raider event's own rules: the heavy attack's cost and the coloured periods by server
// hour, the point rewards of a reward class with their order and claim states, and the tiers of
// the two raider boards.
#include "app/records/Rockets/RocketsRules.h"

#include "app/records/DataCenter/ConfigData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace rules = app::rockets_rules;

// Checks the raider rules as plain function calls, with no client or server running. The hour
// rules need no data, while the reward and tier tests each build a ConfigData from the small JSON
// tables in fixture(). Those tables are made so that order, reward class, hidden bands and missing
// partners each change a result, so a changed row there has to be matched in the expected ids.
TEST(RocketsRules, HoursDecideTheHeavyAttacksCostAndThePeriods) {
  // The hours sit on both sides of each edge: the heavy attack costs 1 from 12 to 15 and 2 again
  // at 16, and points double from 18 to 21 but not at 17 or 22.
  struct Case {
    int hour, heavyCost;
    bool doubled;
  } cases[] = {{0, 2, false}, {11, 2, false}, {12, 1, false}, {15, 1, false}, {16, 2, false},
               {17, 2, false}, {18, 2, true},  {21, 2, true},  {22, 2, false}, {23, 2, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rules::heavyAttackCost(c.hour), c.heavyCost) << c.hour;
    EXPECT_EQ(rules::doublePointHours(c.hour), c.doubled) << c.hour;
  }
}

app::ConfigData fixture() {
  // Ids 5, 3, 4 stand out of order on purpose, so that the expected 3, 4, 5 proves the rows are
  // sorted. The levels 33, 38 and 93 put the rows into three classes.
  const std::string strikeRewards = R"([
    {"config_id": 5, "level_min": 33, "points": 300, "reward_id": 1},
    {"config_id": 3, "level_min": 33, "points": 100, "reward_id": 1},
    {"config_id": 4, "level_min": 33, "points": 200, "reward_id": 1},
    {"config_id": 9, "level_min": 38, "points": 10, "reward_id": 1},
    {"config_id": 20, "level_min": 93, "points": 10, "reward_id": 1}
  ])";
  // RewardMax holds the better place and RewardMin the worse one, so row 2 covers places 2 to 5.
  // Row 3 is switched off by IsShow, and board 108 has a single band.
  const std::string rank = R"([
    {"config_id": 1, "RankClass": 107, "RankName": "a", "IsShow": 1, "RewardMax": 1, "RewardMin": 1, "RewardId": 1},
    {"config_id": 2, "RankClass": 107, "RankName": "a", "IsShow": 1, "RewardMax": 2, "RewardMin": 5, "RewardId": 2},
    {"config_id": 3, "RankClass": 107, "RankName": "a", "IsShow": 0, "RewardMax": 6, "RewardMin": 9, "RewardId": 2},
    {"config_id": 4, "RankClass": 108, "RankName": "b", "IsShow": 1, "RewardMax": 1, "RewardMin": 1, "RewardId": 2}
  ])";
  // Reward 1 has two entries, so that the tier test can tell the first, 500, from the second, 9.
  const std::string reward = R"([
    {"reward_id": 1, "reward_type": 1, "item_id": 2, "number": 500},
    {"reward_id": 1, "reward_type": 1, "item_id": 1, "number": 9},
    {"reward_id": 2, "reward_type": 1, "item_id": 13, "number": 300}
  ])";
  app::ConfigData config;
  // Stands in for file reading by matching the end of the path. Other tables get an empty array,
  // which still parses.
  config.init([&](const std::string& path) -> std::optional<std::string> {
    if (path.find("st_strike_reward.json") != std::string::npos) return strikeRewards;
    if (path.find("st_rank.json") != std::string::npos) return rank;
    if (path.find("st_reward.json") != std::string::npos) return reward;
    return std::string("[]");
  });
  return config;
}

TEST(RocketsRules, ARewardClassNamesItsRowsByTheirLowestLevel) {
  const app::ConfigData config = fixture();
  // The expected rows fit a lowest level of 33 + 5 x (class - 1): class 2 gives 38 and class 13
  // gives 93. Classes 14 and 0 would give 98 and 28, which no row has, so their lists are empty.
  struct Case {
    int rewardClass;
    std::vector<int> ids;
  } cases[] = {{1, {3, 4, 5}}, {2, {9}}, {13, {20}}, {14, {}}, {0, {}}};
  for (const Case& c : cases) {
    std::vector<int> ids;
    for (const auto& row : rules::pointRewards(config, c.rewardClass, {})) ids.push_back(row.config_id);
    EXPECT_EQ(ids, c.ids) << "class " << c.rewardClass;
  }
}

TEST(RocketsRules, ClaimedRowsGoLastAndOnlyReachedOnesAreLive) {
  const app::ConfigData config = fixture();
  // Points 150: the 100 row is live, 200 and 300 are not.
  auto rows = rules::pointRewards(config, 1, {});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rules::reachable(rows[0], 150));
  EXPECT_FALSE(rules::reachable(rows[1], 150));
  EXPECT_TRUE(rules::anyReachable(rows, 150));
  // 250 points reach the rows of 100 and 200, ids 3 and 4, but not the one of 300.
  EXPECT_EQ(rules::claimAll(rows, 250), (std::vector<int>{3, 4}));
  // Claiming the 100 row moves it to the end; an id of another class does not count as done.
  rows = rules::pointRewards(config, 1, {3, 9});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].config_id, 4);
  EXPECT_EQ(rows[2].config_id, 3);
  EXPECT_TRUE(rows[2].claimed);
  // 1000 points are far above the row's 100, so the claim is the only thing that can make it
  // unreachable.
  EXPECT_FALSE(rules::reachable(rows[2], 1000)) << "claimed rows are not claimable again";
  // Two ids were passed as claimed, but 9 is a row of class 2, so one counts here.
  EXPECT_EQ(rules::claimedCount(rows), 1);
  // The lowest unclaimed row now needs 200 points.
  EXPECT_FALSE(rules::anyReachable(rows, 150)) << "the red point goes off";
}

TEST(RocketsRules, TiersPairThePointsBoardsBandsWithTheDamageBoardsRewards) {
  const app::ConfigData config = fixture();
  const auto tiers = rules::tiers(config);
  ASSERT_EQ(tiers.size(), 2u) << "the unlisted band is left out";
  EXPECT_EQ(tiers[0].best, 1);
  EXPECT_EQ(tiers[0].worst, 1);
  // Either side of a tier may be empty, so both are checked before they are read.
  ASSERT_TRUE(tiers[0].points && tiers[0].damage);
  EXPECT_EQ(tiers[0].points->number, 500) << "the first entry of the points board's reward";
  EXPECT_EQ(tiers[0].damage->item, 13);
  EXPECT_EQ(tiers[1].best, 2);
  EXPECT_EQ(tiers[1].worst, 5);
  // Places 2 to 5 still form a tier, with the points reward alone.
  EXPECT_FALSE(tiers[1].damage) << "the damage board lists one band only";
}

}  // namespace
