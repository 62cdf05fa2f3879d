// The server-clock rules of the strategy modes, on a clock the test sets (UTC+8).
#include "app/records/Strategy/StrategyClock.h"

#include <gtest/gtest.h>

namespace {

using namespace app::strategy_clock;

// 2026-12-28 00:00:00 server time (UTC+8), that is 16:00 UTC the day before.
constexpr std::int64_t kDayStart = 1798387200;
constexpr std::int64_t clockAt(int h, int m, int s) { return kDayStart + h * 3600 + m * 60 + s; }

TEST(StrategyClock, SleepingWindowOfTheTowerAndTheSpaceCrack) {
  struct Case {
    int h, m, s;
    bool sleeping;
  } cases[] = {{4, 54, 59, false}, {4, 55, 0, true}, {5, 0, 0, true}, {5, 4, 59, true}, {5, 5, 0, false},
               {16, 55, 0, false}, {0, 0, 0, false}, {23, 59, 59, false}};
  for (const Case& c : cases)
    EXPECT_EQ(isSleepingTime(clockAt(c.h, c.m, c.s)), c.sleeping) << c.h << ":" << c.m << ":" << c.s;
}

TEST(StrategyClock, ServerZoneWhateverTheEpoch) {
  EXPECT_EQ(hourOf(clockAt(20, 59, 58)), 20);
  EXPECT_EQ(minuteOf(clockAt(20, 59, 58)), 59);
  // 00:00 UTC is 08:00 on the server.
  EXPECT_EQ(hourOf(kDayStart), 0);
  EXPECT_EQ(hourOf(kDayStart + 8 * 3600 - 8 * 3600 + 86400 - 8 * 3600), 16);
  EXPECT_EQ(hourOf(kDayStart + 8 * 3600), 8);
}

TEST(StrategyClock, RemainsCloseAtNinePm) {
  EXPECT_EQ(secondsToRemainsClose(clockAt(20, 59, 58)), 2);
  EXPECT_EQ(secondsToRemainsClose(clockAt(21, 0, 0)), 0);
  EXPECT_EQ(secondsToRemainsClose(clockAt(23, 0, 0)), 0);
  EXPECT_EQ(secondsToRemainsClose(clockAt(0, 0, 0)), 21 * 3600);
  EXPECT_FALSE(atOrAfterNinePm(clockAt(20, 59, 59)));
  EXPECT_TRUE(atOrAfterNinePm(clockAt(21, 0, 0)));
}

}  // namespace
