/*
 * Plays the timeline of a loaded layout and compares node properties, frame numbers and callbacks
 * with the keys in the fixture. SetUp puts the layout's tree into the scene, and frames() then
 * moves the playback on. Two callbacks record what the player reports: events as name@frame, and a
 * count of last frames reached. The later tests pause the tree, or let a callback remove it or
 * restart the player while it is running.
 */
#include "EngineFixture.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/TimelinePlayer.h"
#include "support/TestFolders.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using ::testing::ElementsAre;

const std::string kLayoutFixtures = testsupport::sourceDir() + "/tests/engine/fixtures/layouts";

// The main panel's timeline: Image_glow fades 0 -> 200 over frames 0..10 and jumps to (40, 20)
// at frame 10 after holding (0, 0); events "start" at 0, "half" at 5, "shown" at 10.
class TimelinePlayback : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    layout = loader.load("main_panel");
    ASSERT_TRUE(layout.ok()) << layout.error;
    scene->addChild(layout.root);
    timeline = layout.timeline;
    glow = layout.node("Image_glow");
    timeline->setFrameEventCallback([this](const FrameEventInfo& e) {
      events.push_back(e.name + "@" + std::to_string(e.frame));
    });
    timeline->setLastFrameCallback([this] { ++lastFrames; });
  }

  LayoutLoader loader{folderResolver(kLayoutFixtures)};
  LoadedLayout layout;
  std::shared_ptr<TimelinePlayer> timeline;
  // Points into the layout's tree without owning the node, so it is of use only while that tree
  // lives.
  Node* glow = nullptr;
  std::vector<std::string> events;
  int lastFrames = 0;
};

TEST_F(TimelinePlayback, PlaysANamedAnimationOnceFrameByFrame) {
  ASSERT_TRUE(timeline->play("show", false));
  // The event on the first frame fires inside play() itself, before any frame has passed.
  EXPECT_THAT(events, ElementsAre("start@0"));
  frames(5);
  EXPECT_EQ(timeline->currentFrame(), 5);
  EXPECT_EQ(glow->opacity(), 100);                 // halfway between the keys
  EXPECT_EQ(glow->position(), (Vec2{0, 0}));       // a constant key holds
  frames(5);
  EXPECT_EQ(timeline->currentFrame(), 10);
  EXPECT_EQ(glow->opacity(), 200);
  EXPECT_EQ(glow->position(), (Vec2{40, 20}));
  EXPECT_THAT(events, ElementsAre("start@0", "half@5", "shown@10"));
  EXPECT_EQ(lastFrames, 1);
  EXPECT_FALSE(timeline->isPlaying());
  frames(30);
  EXPECT_EQ(timeline->currentFrame(), 10);
  EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelinePlayback, LoopStartsAgainAndReportsEachPass) {
  timeline->play("show", true);
  // A pass takes 11 steps, because going from frame 10 back to 0 uses a step of its own. Step 10
  // reaches the end, step 11 shows frame 0, step 21 reaches the end again and step 22 is back at
  // 0.
  frames(22);  // 0..10, 0..10, then frame 0 again
  EXPECT_EQ(lastFrames, 2);
  EXPECT_EQ(timeline->currentFrame(), 0);
  EXPECT_THAT(events, ElementsAre("start@0", "half@5", "shown@10", "start@0", "half@5", "shown@10", "start@0"));
  EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelinePlayback, SpeedAndTimeScaleBothScaleThePace) {
  timeline->setTimeSpeed(2.0f);
  timeline->gotoFrameAndPlay(0, false);
  frames(2);
  EXPECT_EQ(timeline->currentFrame(), 4);
  director().setTimeScale(0.5f);
  // The two factors multiply: 2.0 * 0.5 is one timeline frame per step, so two steps lead from 4
  // to 6.
  frames(2);
  EXPECT_EQ(timeline->currentFrame(), 6);
}

TEST_F(TimelinePlayback, GotoFrameAndPauseShowsTheFrameWithoutEvents) {
  timeline->gotoFrameAndPause(5);
  // The pose is applied by the call itself, with no frame run in between. The event "half" sits on
  // this very frame and still stays silent.
  EXPECT_EQ(glow->opacity(), 100);
  frames(10);
  EXPECT_EQ(timeline->currentFrame(), 5);
  EXPECT_TRUE(events.empty());
  timeline->gotoFrameAndPause(999);  // past the end: the last frame
  EXPECT_EQ(timeline->currentFrame(), timeline->duration());
}

TEST_F(TimelinePlayback, HoldsWhileTheRootIsPausedAndResumes) {
  // "idle" covers frames 10 to 20, so playback begins at 10: three steps reach 13, the ten paused
  // ones count for nothing, and seven more reach 20.
  timeline->play("idle", false);
  frames(3);
  layout.root->pause();
  frames(10);
  EXPECT_EQ(timeline->currentFrame(), 13);
  layout.root->resume();
  frames(7);
  EXPECT_EQ(timeline->currentFrame(), 20);
  EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelinePlayback, UnknownAnimationChangesNothing) {
  EXPECT_FALSE(timeline->play("nope", true));
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_TRUE(timeline->hasAnimation("idle"));
  const auto idle = timeline->animationInfo("idle");
  ASSERT_TRUE(idle.has_value());
  EXPECT_EQ(idle->start, 10);
  EXPECT_EQ(idle->end, 20);
}

TEST_F(TimelinePlayback, LastFrameCallbackMayRemoveTheTree) {
  // The usual effect: play once, then take the whole layout away at its last frame.
  std::weak_ptr<Node> root = layout.root;
  // Set before the resets below, since they give up the test's own handles to the player. From
  // then on the callback drops the layout's reference to the root while the player is still in the
  // middle of its step.
  timeline->setLastFrameCallback([this] { layout.root->removeFromParent(); layout.root.reset(); });
  timeline.reset();
  layout.timeline.reset();
  timelineOf(*root.lock())->play("show", false);
  frames(12);
  EXPECT_TRUE(root.expired());
}

TEST_F(TimelinePlayback, CallbackMayRestartPlayback) {
  timeline->setFrameEventCallback([this](const FrameEventInfo& e) {
    events.push_back(e.name);
    // Restarts from within the event at frame 5, now limited to frames 0 to 2. The pass that was
    // cut short never reaches frame 10, so only the end of the short range counts as a last frame.
    if (e.name == "half") timeline->gotoFrameAndPlay(0, 2, false);
  });
  timeline->play("show", false);
  frames(10);
  EXPECT_THAT(events, ElementsAre("start", "half", "start"));
  EXPECT_EQ(timeline->currentFrame(), 2);
  EXPECT_EQ(lastFrames, 1);
}

}  // namespace
