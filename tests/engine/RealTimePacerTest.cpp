// The pace of a frame loop without a window: frames keep real time only while asked to.
#include "engine/director/RealTimePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RealTimePacer, WaitsOutTheRestOfEachFrameOnlyWhileAsked) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  Clock::time_point now{};
  std::vector<Clock::duration> sleeps;
  engine::RealTimePacer pacer(
      16ms, [&] { return now; },
      [&](Clock::duration d) {
        sleeps.push_back(d);
        now += d;
      });
  const Clock::time_point start = now;
  pacer.endFrame(false);
  // Frames of 1 ms of work: unasked, they run on at once.
  for (int i = 0; i < 10; ++i) {
    now += 1ms;
    pacer.endFrame(false);
  }
  EXPECT_TRUE(sleeps.empty());
  EXPECT_EQ(now - start, 10ms);
  // Asked, each lasts its period: 60 frames take 60 periods of real time.
  for (int i = 0; i < 60; ++i) {
    now += 1ms;
    pacer.endFrame(true);
  }
  EXPECT_EQ(now - start, 10ms + 60 * 16ms);
  ASSERT_EQ(sleeps.size(), 60u);
  EXPECT_EQ(sleeps.front(), 15ms);
  // A frame that took longer than its period is not made up for with a shorter one.
  now += 40ms;
  pacer.endFrame(true);
  EXPECT_EQ(sleeps.size(), 60u);
  now += 1ms;
  pacer.endFrame(true);
  EXPECT_EQ(sleeps.back(), 15ms);
}

}  // namespace
