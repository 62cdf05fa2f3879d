// The arena's own rules: the reward tier and the tier to reach of a rank, the top-ten reach of
// a challenge, where the challenge list starts, and when a quick-challenge run stops.
#include "app/records/Arena/ArenaRules.h"

#include <gtest/gtest.h>

namespace {

using namespace app::arena_rules;
using app::ArenaTier;

std::vector<ArenaTier> bounded(std::initializer_list<int> bounds) {
  std::vector<ArenaTier> list;
  for (int b : bounds) list.push_back({b, b * 10, b});
  return list;
}

TEST(ArenaTiers, OwnTierAndTargetByRank) {
  struct Case {
    std::vector<ArenaTier> tiers;
    int rank;
    int own;     // 0: no tier
    int target;  // 0: no target
  } cases[] = {
      {bounded({1, 2, 3, 10, 50, 100}), 15, 50, 10},
      {bounded({1, 2, 3, 10, 50, 100}), 10, 10, 3},
      {bounded({1, 2, 3, 10, 50, 100}), 11, 50, 10},
      {bounded({1}), 1, 1, 0},
      {bounded({1, 2, 3}), 2, 2, 1},
      {bounded({1, 10, 100, 3000}), 5000, 0, 3000},
      {{}, 7, 0, 0},
  };
  for (const Case& c : cases) {
    const auto own = tierOf(c.tiers, c.rank);
    const auto target = targetOf(c.tiers, c.rank);
    EXPECT_EQ(own ? own->bound : 0, c.own) << "rank " << c.rank;
    EXPECT_EQ(target ? target->bound : 0, c.target) << "rank " << c.rank;
  }
  // A rank beyond every bound earns nothing.
  EXPECT_FALSE(tierOf(bounded({1, 10, 100, 3000}), 5000).has_value());
}

TEST(ArenaTiers, TopTenReach) {
  struct Case {
    int own, rival;
    bool allowed;
  } cases[] = {
      {12, 3, true}, {13, 3, false}, {19, 10, true}, {20, 10, false}, {500, 11, true}, {2, 1, true}, {11, 1, false}, {10, 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(mayChallenge(c.own, c.rival), c.allowed) << c.own << " -> " << c.rival;
}

TEST(ArenaTiers, ChallengeListStartsWithTheOwnRowSecond) {
  struct Case {
    int rows, own, first;
  } cases[] = {
      {10, 7, 6}, {10, 9, 7}, {10, 10, 7}, {10, 1, 1}, {10, 2, 1}, {4, 4, 1}, {3, 3, 1}, {5, 5, 2}, {0, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(firstShownRow(c.rows, c.own), c.first) << c.rows << " rows, own " << c.own;
}

TEST(ArenaQuickChallenge, RunStopsAndOffersVigorOnlyEarly) {
  struct Case {
    int results, left;
    bool levelled, stop, offer;
  } cases[] = {
      {1, 4, false, false, false},  // going on
      {5, 3, false, true, false},   // five results
      {3, 0, false, true, true},    // out of challenges after the third
      {4, 0, false, true, false},   // ...after the fourth: no offer
      {2, 3, true, true, false},    // a level-up stops without the offer
      {1, 0, true, true, false},
  };
  for (const Case& c : cases) {
    const QuickStop stop = quickStop(c.results, c.left, c.levelled);
    EXPECT_EQ(stop.stop, c.stop) << c.results << "/" << c.left << "/" << c.levelled;
    EXPECT_EQ(stop.offerVigor, c.offer) << c.results << "/" << c.left << "/" << c.levelled;
  }
}

}  // namespace
