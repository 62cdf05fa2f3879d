// The world boss's own rules: its clock text, its bars, a tap on the challenge button, and the
// reward band of a place on the damage board.
#include "app/records/WorldBoss/WorldBossRules.h"

#include <gtest/gtest.h>

namespace {

using namespace app::world_boss_rules;

// Checks the world boss rules as pure functions, with tables of cases that sit on the edges: zero
// and negative times, empty totals, used-up fights and places just inside or outside a band.
TEST(WorldBossRules, ClockAndBars) {
  EXPECT_EQ(clock(0), "00:00:00");
  EXPECT_EQ(clock(-5), "00:00:00");
  EXPECT_EQ(clock(3661), "01:01:01");
  EXPECT_EQ(clock(90000), "25:00:00") << "hours are not wrapped at 24";
  EXPECT_DOUBLE_EQ(hpPercent(5000, 2), 25.0) << "5000 of 2 x 10000";
  EXPECT_DOUBLE_EQ(conjurePercent(300, 1000), 30.0);
  // A total of zero gives an empty bar instead of a division by zero.
  EXPECT_DOUBLE_EQ(hpPercent(5000, 0), 0.0);
  EXPECT_DOUBLE_EQ(conjurePercent(300, 0), 0.0);
}

TEST(WorldBossRules, ChallengeTaps) {
  // The cool-down is judged before the fights, so {true, 3} is still Cooling. Three used fights
  // are the limit, and an unknown count is treated as none left.
  struct Case {
    bool cooling;
    std::optional<int> used;
    Tap tap;
  } cases[] = {
      {true, 0, Tap::Cooling}, {false, 0, Tap::Fight}, {false, 2, Tap::Fight},
      {false, 3, Tap::NoFightsLeft}, {false, std::nullopt, Tap::NoFightsLeft}, {true, 3, Tap::Cooling},
  };
  for (const Case& c : cases) EXPECT_EQ(onChallenge(c.cooling, c.used), c.tap) << c.cooling << " " << c.used.value_or(-1);
}

TEST(WorldBossRules, BandOfAPlace) {
  std::vector<Band> bands(3);
  bands[0].worst = 1;
  bands[1].worst = 3;
  bands[2].worst = 10;
  struct Case {
    int rank;
    // Both are band indexes from 0. The target is the next better band, or the same one at the
    // top: place 4 is in band 2 and aims at 1. Places 0 and 50 are in no band and aim at the last.
    std::optional<std::size_t> current, target;
  } cases[] = {
      {0, std::nullopt, 2}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 1}, {10, 2, 1}, {50, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    const Standing s = standingOf(bands, c.rank);
    EXPECT_EQ(s.current, c.current) << "rank " << c.rank;
    EXPECT_EQ(s.target, c.target) << "rank " << c.rank;
  }
  // Without bands there is no last one to aim at.
  EXPECT_FALSE(standingOf({}, 3).target.has_value());
}

}  // namespace
