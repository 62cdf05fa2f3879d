// The home screen's world-boss countdown on the frame clock.
#include "app/records/Home/WorldBossCountdown.h"

#include <gtest/gtest.h>

namespace {

using app::WorldBossCountdown;
constexpr float kFrame = 1.0f / 60.0f;

// Runs frames until the next tick.
void nextSecond(WorldBossCountdown& countdown) {
  for (int frame = 0; frame < 120 && !countdown.advance(kFrame); ++frame) {
  }
}

TEST(WorldBossCountdown, OpensInsideTheEightHoursBeforeTheFight) {
  WorldBossCountdown noon(WorldBossCountdown::secondsLeft(12, 0, 0));
  EXPECT_EQ(noon.left(), 28799);
  EXPECT_TRUE(noon.shownAtStart());
  EXPECT_TRUE(noon.advance(kFrame));  // the first frame ticks at once
  EXPECT_EQ(noon.state(), WorldBossCountdown::Open);
  EXPECT_EQ(noon.text(), "07:59:58");

  WorldBossCountdown early(WorldBossCountdown::secondsLeft(11, 59, 58));
  EXPECT_FALSE(early.shownAtStart());
  EXPECT_TRUE(early.advance(kFrame));
  EXPECT_EQ(early.state(), WorldBossCountdown::NotOpen);  // 28800 is not inside the window
  EXPECT_FALSE(early.advance(kFrame));  // the next tick waits a full second
  nextSecond(early);
  EXPECT_EQ(early.state(), WorldBossCountdown::Open);
  EXPECT_EQ(early.text(), "07:59:59");
}

TEST(WorldBossCountdown, OverOnceTheFightHasBegunAndOnlyOnFightDays) {
  WorldBossCountdown late(WorldBossCountdown::secondsLeft(20, 0, 0));
  EXPECT_EQ(late.left(), -1);
  EXPECT_FALSE(late.shownAtStart());
  EXPECT_TRUE(late.advance(kFrame));
  EXPECT_EQ(late.state(), WorldBossCountdown::Over);
  nextSecond(late);
  EXPECT_EQ(late.left(), -2);  // nothing counts after the end
  const bool days[] = {false, true, false, true, false, true, false, false};
  for (int weekday = 1; weekday <= 7; ++weekday) EXPECT_EQ(WorldBossCountdown::fightDay(weekday), days[weekday]) << weekday;
}

TEST(WorldBossCountdown, ALongFrameCountsEveryWholeSecondAndKeepsTheRest) {
  WorldBossCountdown countdown(WorldBossCountdown::secondsLeft(12, 0, 0));
  ASSERT_TRUE(countdown.advance(kFrame));
  EXPECT_EQ(countdown.left(), 28798);
  // A stall of five and a half seconds: five seconds off, and half a second kept toward the next.
  EXPECT_TRUE(countdown.advance(5.5f));
  EXPECT_EQ(countdown.left(), 28793);
  EXPECT_FALSE(countdown.advance(0.4f));
  EXPECT_TRUE(countdown.advance(0.2f));
  EXPECT_EQ(countdown.left(), 28792);
}

}  // namespace
