#include "EngineFixture.h"

#include "engine/action/Actions.h"

#include <gmock/gmock.h>

namespace {

using engine::Node;
using engine::Scheduler;
using engine::scheduler;
using enginetest::EngineTest;
using enginetest::kFrame;

TEST_F(EngineTest, IntervalTimerCountsAndCatchesUpOnLongFrames) {
  int calls = 0;
  scheduler().every(0.5f, [&](float) { ++calls; });
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(30);
  EXPECT_EQ(calls, 2);
  director().tick(1.0f);  // a long frame owes two calls
  EXPECT_EQ(calls, 4);
}

struct DelayCase {
  Scheduler::Options options;
  std::vector<int> callFrames;  // frames (1-based) on which the timer runs, within 60
};

class TimerShape : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TimerShape, RunsOnTheExpectedFrames) {
  std::vector<int> seen;
  int frame = 0;
  scheduler().schedule([&](float) { seen.push_back(frame); }, GetParam().options);
  for (frame = 1; frame <= 60; ++frame) director().tick(kFrame);
  EXPECT_EQ(seen, GetParam().callFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerShape,
    ::testing::Values(
        // one shot after a delay
        DelayCase{{.times = 1, .delay = 0.25f}, {15}},
        // delay first, then the interval
        DelayCase{{.interval = 0.25f, .times = 3, .delay = 0.5f}, {30, 45, 60}},
        // no delay: the first call waits one interval
        DelayCase{{.interval = 0.5f, .times = 5}, {30, 60}},
        // every frame, a limited number of times
        DelayCase{{.times = 3}, {1, 2, 3}},
        // never
        DelayCase{{.interval = 0.1f, .times = 0}, {}}));

TEST_F(EngineTest, LongDelaysAndActionsLandOnTheirFrame) {
  // Frame times summed in float fall short of 15 s by more than a rounding margin.
  int timerFrame = 0, actionFrame = 0, frame = 0;
  scheduler().once(60, [&](float) { timerFrame = frame; });
  auto node = Node::create();
  scene->addChild(node);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(20), engine::CallFunc::create([&] { actionFrame = frame; })));
  for (frame = 1; frame <= 3601; ++frame) director().tick(kFrame);
  EXPECT_EQ(timerFrame, 3600);
  EXPECT_EQ(actionFrame, 1200);
}

TEST_F(EngineTest, HandlesCancelAnyTimeAlsoInsideTheirCallback) {
  int onceCalls = 0;
  auto once = scheduler().once(0.1f, [&](float) { ++onceCalls; });
  frames(10);
  EXPECT_EQ(onceCalls, 1);
  EXPECT_FALSE(scheduler().isScheduled(once));
  scheduler().cancel(once);  // after it fired: harmless
  scheduler().cancel(once);
  scheduler().cancel({});

  int selfCalls = 0;
  engine::TimerHandle self;
  self = scheduler().everyFrame([&](float) {
    if (++selfCalls == 3) scheduler().cancel(self);
  });
  frames(10);
  EXPECT_EQ(selfCalls, 3);

  // Cancelling another timer from a callback stops it in the same frame.
  int victimCalls = 0;
  engine::TimerHandle victim;
  scheduler().everyFrame([&](float) { scheduler().cancel(victim); });
  victim = scheduler().everyFrame([&](float) { ++victimCalls; });
  frames(3);
  EXPECT_EQ(victimCalls, 0);
}

// Among many timers, cancelling some (before a tick and from a callback during one) stops just
// those: the others still run each frame in the order they were scheduled.
TEST_F(EngineTest, CancellingSomeTimersAmongManyKeepsTheOthersInOrder) {
  std::vector<int> calls;
  std::vector<engine::TimerHandle> handles;
  for (int i = 0; i < 64; ++i) handles.push_back(scheduler().everyFrame([&calls, i](float) { calls.push_back(i); }));
  scheduler().everyFrame([&](float) { scheduler().cancel(handles[40]); });  // runs after 0..63
  for (int i : {0, 17, 63}) scheduler().cancel(handles[static_cast<std::size_t>(i)]);
  frames(1);
  calls.clear();
  frames(1);
  std::vector<int> expected;
  for (int i = 1; i < 63; ++i)
    if (i != 17 && i != 40) expected.push_back(i);
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(scheduler().isScheduled(handles[40]));
  EXPECT_TRUE(scheduler().isScheduled(handles[41]));
}

TEST_F(EngineTest, TimerScheduledInsideACallbackStartsNextFrame) {
  std::vector<std::string> order;
  scheduler().once(0, [&](float) {
    order.push_back("outer");
    scheduler().once(0, [&](float) { order.push_back("inner"); });
  });
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(EngineTest, TimeScaleSpeedsScaledTimersOnly) {
  director().setTimeScale(2);
  int scaled = 0, unscaled = 0;
  float seenDt = 0;
  scheduler().every(0.5f, [&](float) { ++scaled; });
  scheduler().schedule([&](float) { ++unscaled; }, {.interval = 0.5f, .scaled = false});
  scheduler().everyFrame([&](float dt) { seenDt = dt; });
  frames(60);
  EXPECT_EQ(scaled, 4);
  EXPECT_EQ(unscaled, 2);
  EXPECT_FLOAT_EQ(seenDt, 2 * kFrame);
  director().setTimeScale(-1);
  EXPECT_EQ(director().timeScale(), 0);
}

TEST_F(EngineTest, NodeTimersHoldWhileTheirSubtreeIsPausedOrOffStage) {
  auto layer = Node::create();
  auto hero = Node::create();
  auto caster = Node::create();
  layer->addChild(hero);
  layer->addChild(caster);
  int calls = 0, casterCalls = 0;
  hero->scheduleUpdate([&](float) { ++calls; });
  caster->scheduleUpdate([&](float) { ++casterCalls; });

  frames(2);
  EXPECT_EQ(calls, 0);  // not in a running scene yet
  scene->addChild(layer);
  frames(2);
  EXPECT_EQ(calls, 2);
  layer->pauseSubtree();
  caster->resume();  // one node of the frozen subtree goes on
  frames(5);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(casterCalls, 7);
  layer->resumeSubtree();
  frames(1);
  EXPECT_EQ(calls, 3);
  layer->removeFromParent(false);  // off stage, kept
  frames(1);
  EXPECT_EQ(calls, 3);
  scene->addChild(layer);
  frames(1);
  EXPECT_EQ(calls, 4);
}

TEST_F(EngineTest, NodeTimersDieWithTheNodeEvenWhenItRemovesItself) {
  int calls = 0;
  {
    auto doomed = Node::create();
    scene->addChild(doomed);
    doomed->scheduleUpdate([&calls, raw = doomed.get()](float) {
      ++calls;
      raw->removeFromParent();  // drops the last owner from inside its own timer
    });
  }
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->childCount(), 0u);
}

// A node can be bound to timers of more than one scheduler: cleaning it up cancels them all, and
// neither the node nor the scheduler may leave the other pointing at freed memory, whichever
// goes first (the sanitizer build catches a dangling link).
TEST_F(EngineTest, NodeTimersOfEverySchedulerEndWithTheNodeWhicheverGoesFirst) {
  int shared = 0, local = 0;
  auto node = Node::create();
  scene->addChild(node);
  {
    Scheduler own;
    own.everyFrame([&](float) { ++local; }, node.get());
    node->scheduleUpdate([&](float) { ++shared; });
    frames(1);
    own.tick(kFrame);
    node->cleanup();
    frames(1);
    own.tick(kFrame);
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(local, 1);
    own.everyFrame([&](float) { ++local; }, node.get());
  }  // the scheduler goes first: the node keeps no link into it
  node->removeFromParent();
  node.reset();

  auto doomed = Node::create();
  scene->addChild(doomed);
  Scheduler own;
  own.everyFrame([&](float) { ++local; }, doomed.get());
  doomed->removeFromParent();
  doomed.reset();  // the node goes first: its timer dies with it
  own.tick(kFrame);
  EXPECT_EQ(local, 1);
}

TEST_F(EngineTest, ScopedTimerCancelsWhenItGoesAway) {
  int calls = 0;
  {
    engine::ScopedTimer timer(scheduler().everyFrame([&](float) { ++calls; }));
    frames(2);
  }
  frames(2);
  EXPECT_EQ(calls, 2);
}

}  // namespace

// What is left of each timer, for a caller that waits for a screen to finish what it started:
// fired and cancelled timers are gone, the others tell their node, calls left and when and after
// what wait they are due.
TEST_F(EngineTest, LiveTimersTellTheirNodeCallsLeftAndNextDue) {
  auto row = Node::create();
  scene->addChild(row);
  scheduler().once(0.5f, [](float) {}, row.get());
  scheduler().schedule([](float) {}, {.interval = 0.25f, .times = 3});
  scheduler().every(1.0f, [](float) {}, row.get());
  scheduler().cancel(scheduler().once(0.1f, [](float) {}));
  scheduler().once(0.1f, [](float) {});
  frames(15);

  const auto live = scheduler().liveTimers();
  ASSERT_EQ(live.size(), 3u);
  EXPECT_EQ(live[0].target, row.get());
  EXPECT_EQ(live[0].callsLeft, 1u);
  EXPECT_NEAR(live[0].secondsToNext, 0.25, 1e-4);
  EXPECT_FLOAT_EQ(live[0].wait, 0.5);
  EXPECT_EQ(live[1].target, nullptr);
  EXPECT_EQ(live[1].callsLeft, 2u);
  EXPECT_NEAR(live[1].secondsToNext, 0.25, 1e-4);
  EXPECT_FLOAT_EQ(live[1].wait, 0.25);
  EXPECT_EQ(live[2].callsLeft, Scheduler::kForever);
}
