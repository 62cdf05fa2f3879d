/*
 * Drives a registry of timer handles against the real engine scheduler, with time advanced by
 * hand. The tests create timers through engine::scheduler(), list their handles in a registry,
 * then tick the director and count callbacks. Together they separate two operations: clearing or
 * destroying a registry cancels the timers it lists, while removing a handle only forgets it.
 */
#include "app/base/GlobalSchedulerHelper.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace {

class GlobalSchedulerHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
  // Time moves only through these ticks, so 1.5 seconds is 90 frames of 1/60 and no test waits on
  // a real clock.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine::Director::instance().tick(1.f / 60.f);
  }
};

TEST_F(GlobalSchedulerHelperTest, ClearCancelsListedTimersAndToleratesFiredOnes) {
  app::GlobalSchedulerHelper registry;
  int fired = 0, ticks = 0;
  auto oneShot = engine::scheduler().once(0.5f, [&](float) { ++fired; });
  auto repeating = engine::scheduler().every(1.f, [&](float) { ++ticks; });
  registry.addOneHandler(oneShot);
  registry.addOneHandler(repeating);
  seconds(1.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(ticks, 1);
  registry.clearAllHandler();  // the one-shot already fired: cancelling it is harmless
  seconds(3.f);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(registry.handles().empty());
}

TEST_F(GlobalSchedulerHelperTest, RemoveTakesOnlyTheFirstEqualEntryAndLeavesTheTimerRunning) {
  app::GlobalSchedulerHelper registry;
  int ticks = 0;
  auto handle = engine::scheduler().every(1.f, [&](float) { ++ticks; });
  registry.addOneHandler(handle);
  registry.addOneHandler(handle);
  // A handle that was never listed must leave both entries in place, which the size of 1 after the
  // next removal confirms.
  registry.removeOneHandler(engine::TimerHandle{987654});
  registry.removeOneHandler(handle);
  EXPECT_EQ(registry.handles().size(), 1u);
  registry.removeOneHandler(handle);
  seconds(2.1f);
  EXPECT_EQ(ticks, 2);
  // The registry no longer lists this timer, so the test has to cancel it before ticks goes out of
  // scope.
  engine::scheduler().cancel(handle);
}

TEST_F(GlobalSchedulerHelperTest, ARegistryReplacedOnReloadCancelsItsTimers) {
  int ticks = 0;
  {
    app::GlobalSchedulerHelper previous;
    previous.addOneHandler(engine::scheduler().every(1.f, [&](float) { ++ticks; }));
  }
  seconds(2.f);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
