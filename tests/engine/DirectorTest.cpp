/*
 * Runs the director through fixed frames of 1/60 s and checks when scene changes take effect,
 * which events each scene hears and what is drawn meanwhile. Requests such as replaceScene or
 * popScene are only noted; the next tick carries them out, so the tests call frames() before
 * looking at the result. Logs shared between scenes show the order of events across them, and
 * take() empties the log so that each check sees only what came since the last one. The later
 * tests cover pausing, time scaling, hooks and ending.
 */
#include "EngineFixture.h"

#include "engine/action/Tweens.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

namespace {

using engine::Scene;
using engine::Transition;
using engine::TransitionKind;
using enginetest::EngineTest;
using enginetest::EventLog;
using ::testing::ElementsAre;

class SceneSwitch : public EngineTest {
 protected:
  void SetUp() override {
    // The base starts the old scene before the log is attached, so the old scene's first enter
    // events are not in the log and the tests begin with it empty.
    EngineTest::SetUp();
    log.attach(*scene, "old");
    next = Scene::create();
    log.attach(*next, "new");
  }
  EventLog log;
  engine::ScenePtr next;
};

TEST_F(SceneSwitch, ReplaceWithoutTransitionTakesEffectOnTheNextTick) {
  director().replaceScene(next);
  EXPECT_EQ(director().runningScene(), scene.get());  // the caller can still set it up
  EXPECT_TRUE(log.lines.empty());
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("old:leaving", "old:exit", "old:cleanup", "new:enter", "new:entered"));
  EXPECT_EQ(director().runningScene(), next.get());
  EXPECT_EQ(director().sceneCount(), 1u);
}

// At 1/60 s a frame, 0.5 s is 30 frames: the first starts the transition, 28 pass without an
// event, and the 30th ends it. Until then the old scene has only heard that it is leaving, and the
// new one has entered but not finished entering.
TEST_F(SceneSwitch, ReplaceWithTransitionFinishesAfterItsDuration) {
  director().replaceScene(next, Transition{TransitionKind::CrossFade, 0.5f});
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("old:leaving", "new:enter"));
  EXPECT_TRUE(director().inTransition());
  frames(28);
  EXPECT_TRUE(log.lines.empty());
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("old:exit", "old:cleanup", "new:entered"));
  EXPECT_FALSE(director().inTransition());
}

TEST_F(SceneSwitch, EveryTransitionKindDrawsBothScenesAndEnds) {
  auto renderer = std::make_unique<engine::NullRenderer>();
  // The raw pointer stays usable after the move, because moving a unique_ptr hands over ownership
  // without moving the renderer.
  auto* counts = renderer.get();
  director().setRenderer(std::move(renderer));
  scene->addChild(engine::Sprite::create("old.png"));
  for (auto kind : {TransitionKind::CrossFade, TransitionKind::SlideFromLeft, TransitionKind::SlideFromRight,
                    TransitionKind::SlideFromTop, TransitionKind::SlideFromBottom, TransitionKind::MoveFromLeft,
                    TransitionKind::MoveFromRight, TransitionKind::MoveFromTop, TransitionKind::MoveFromBottom}) {
    SCOPED_TRACE(int(kind));
    auto incoming = Scene::create();
    incoming->addChild(engine::Sprite::create("new.png"));
    director().replaceScene(incoming, Transition{kind, 0.2f});
    // The 0.2 s transition takes 12 frames. Six frames and the counted one reach frame 7, about
    // the middle; six more reach 13, just past the end.
    frames(6);
    counts->resetCounts();
    frames(1);
    // Each scene holds one sprite, so the image count equals the number of scenes drawn. Every
    // incoming scene is the outgoing one of the next round, which keeps this true throughout the
    // loop.
    EXPECT_EQ(counts->counts().images, 2u);  // both scenes on screen
    frames(6);
    EXPECT_EQ(director().runningScene(), incoming.get());
    EXPECT_FALSE(director().inTransition());
    EXPECT_TRUE(incoming->isRunning());
    counts->resetCounts();
    frames(1);
    EXPECT_EQ(counts->counts().images, 1u);
  }
  // A fade shows one scene at a time under a cover of its colour.
  director().replaceScene(Scene::create(), Transition{TransitionKind::Fade, 0.2f});
  // The counted frame is the fourth of 12, in the first half of the fade. The incoming scene has
  // no sprite, so the single image comes from the outgoing one, and the rectangle is the cover.
  frames(3);
  counts->resetCounts();
  frames(1);
  EXPECT_EQ(counts->counts().images, 1u);
  EXPECT_EQ(counts->counts().rects, 1u);
}

TEST_F(SceneSwitch, LastRequestBeforeATickWinsAndTheDroppedSceneNeverEnters) {
  // The dropped scene gets its own log, so its silence can be checked apart from the events of the
  // two others.
  EventLog other;
  auto dropped = Scene::create();
  other.attach(*dropped, "dropped");
  director().replaceScene(dropped);
  director().replaceScene(next);
  frames(1);
  EXPECT_TRUE(other.lines.empty());
  EXPECT_EQ(director().runningScene(), next.get());

  // Replacing the running scene by itself changes nothing.
  log.take();
  director().replaceScene(next);
  frames(1);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(next->isRunning());
}

// The fade lasts 60 frames and is one frame old when the third scene is asked for. The next tick
// first finishes it, so "new" hears entered before it hears leaving, and only then does the third
// scene enter. No scene misses an event of its usual sequence.
TEST_F(SceneSwitch, ReplaceDuringATransitionCompletesTheFirstOne) {
  director().replaceScene(next, Transition{TransitionKind::Fade, 1});
  frames(1);
  log.take();
  auto third = Scene::create();
  log.attach(*third, "third");
  director().replaceScene(third);
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("old:exit", "old:cleanup", "new:entered", "new:leaving", "new:exit",
                                      "new:cleanup", "third:enter", "third:entered"));
}

// A pushed-over scene exits without cleanup, which is what lets its timers survive; the popped
// scene does get a cleanup.
TEST_F(SceneSwitch, PushKeepsTheSceneBelowAndPopBringsItBack) {
  int belowTimer = 0;
  auto holder = engine::Node::create();
  scene->addChild(holder);
  holder->scheduleUpdate([&](float) { ++belowTimer; });

  director().pushScene(next);
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("old:leaving", "old:exit", "new:enter", "new:entered"));
  EXPECT_EQ(director().sceneCount(), 2u);
  frames(3);
  EXPECT_EQ(belowTimer, 0);  // held while covered

  director().popScene();
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("new:leaving", "new:exit", "new:cleanup", "old:enter", "old:entered"));
  EXPECT_EQ(director().runningScene(), scene.get());
  EXPECT_EQ(belowTimer, 1);  // its timers survived the push and run from the frame it returns

  director().popScene();  // popping the last scene ends the director
  frames(1);
  EXPECT_TRUE(director().hasEnded());
  EXPECT_EQ(director().runningScene(), nullptr);
}

TEST_F(EngineTest, PauseHoldsTimersButNotFrameHooksOrDrawing) {
  auto renderer = std::make_unique<engine::NullRenderer>();
  auto* counts = renderer.get();
  director().setRenderer(std::move(renderer));
  // The timer goes through the scheduler, which pause holds, and the hook through the director's
  // frame hooks, which run on. Three paused frames give timer 0 and hook 3.
  int timer = 0, hook = 0;
  engine::scheduler().everyFrame([&](float) { ++timer; });
  engine::ScopedFrameHook polled(director().frameHooks(), [&](float) { ++hook; });

  director().pause();
  frames(3);
  EXPECT_EQ(timer, 0);
  EXPECT_EQ(hook, 3);
  EXPECT_EQ(counts->counts().frames, 3u);
  director().resume();
  frames(1);
  EXPECT_EQ(timer, 1);
}

// A measured frame of 5 s (a stall): the timers marked real-time count it all, the others,
// scaled by the battle speed or not, and the actions at most a quarter of a second; a timer
// armed before the frame's tick (by input or a reply) counts none of it.
TEST_F(EngineTest, AMeasuredFrameGivesRealTimeTimersAllOfItAndTheRestAQuarterSecond) {
  director().setTimeScale(2);
  // Starting at -1 tells a timer that ran with a step of 0 from one that never ran.
  float real = 0, scaled = 0, unscaled = 0, armedInFrame = -1;
  engine::scheduler().schedule([&](float dt) { real += dt; }, {.realTime = true});
  engine::scheduler().schedule([&](float dt) { scaled += dt; }, {});
  engine::scheduler().schedule([&](float dt) { unscaled += dt; }, {.scaled = false});
  int countdown = 0;
  engine::scheduler().everySecond([&](float) { ++countdown; });
  // Marks the start of the frame: timers scheduled above it receive the frame's time, while the
  // one scheduled below it receives 0.
  engine::scheduler().beginFrame();
  engine::scheduler().schedule([&](float dt) { armedInFrame = dt; }, {.times = 1, .realTime = true});
  auto mover = engine::Node::create();
  scene->addChild(mover);
  mover->runAction(engine::MoveBy::create(10, {100, 0}));
  // The 5 s are cut to 0.25 s for everything not marked real-time, then doubled by the time scale
  // where it applies: scaled gets 0.5 and unscaled 0.25. The one-second countdown still fires five
  // times. The move covers 0.5 of its 10 s, so 100 * 0.5 / 10 = 5.
  director().tickMeasured(5);
  EXPECT_FLOAT_EQ(real, 5);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 0.25f);
  EXPECT_EQ(countdown, 5);
  EXPECT_EQ(armedInFrame, 0);
  EXPECT_NEAR(mover->position().x, 5, 1e-3);  // a quarter second at twice the speed of 10 s
}

TEST_F(EngineTest, FrameHookRemovedByItsScopeOrFromInsideStopsRunning) {
  int a = 0, b = 0;
  // The hook captures self by reference, because its id is known only once add has returned; by
  // the first frame the id is in place.
  engine::FrameHooks::Id self = 0;
  self = director().frameHooks().add([&](float) {
    ++a;
    director().frameHooks().remove(self);
  });
  {
    engine::ScopedFrameHook scoped(director().frameHooks(), [&](float) { ++b; });
    // The first hook removes itself during frame one, so a stays 1. The scoped one sees both
    // frames and goes at the end of the block, so the two frames after it leave b at 2.
    frames(2);
  }
  frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  int purged = 0;
  {
    engine::ScopedPurgeHook cache(director().purgeHooks(), [&] { ++purged; });
    director().purgeCachedData();
  }
  director().purgeCachedData();
  EXPECT_EQ(purged, 1);
}

TEST_F(EngineTest, EndLeavesEveryScene) {
  EventLog log;
  log.attach(*scene, "only");
  director().end();
  frames(1);
  EXPECT_THAT(log.take(), ElementsAre("only:leaving", "only:exit", "only:cleanup"));
  EXPECT_TRUE(director().hasEnded());
}

TEST(TransitionNames, KnownNamesMapAndUnknownSwitchAtOnce) {
  EXPECT_EQ(Transition::kindNamed("fade"), TransitionKind::Fade);
  EXPECT_EQ(Transition::kindNamed("slideInR"), TransitionKind::SlideFromRight);
  EXPECT_EQ(Transition::kindNamed("sparkles"), TransitionKind::None);
  // A duration of 0 counts as no animation even when a kind is set.
  EXPECT_FALSE((Transition{TransitionKind::Fade, 0}.animated()));
}

}  // namespace
