/*
 * Steps the engine frame by frame and checks what actions do to nodes, with 30 frames to half a
 * second. The fixture puts one node with known values into the running scene; a test gives it
 * actions, ticks the director and compares the node with numbers worked out from its start. The
 * first tests cover the timing of tweens and of the actions that combine them. The later ones
 * cover lifetime: stopping, removing or destroying nodes and actions, also from inside a callback.
 * The easing curves are tested last, as plain functions without a scene.
 */
#include "EngineFixture.h"

#include "engine/action/Actions.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace engine;
using enginetest::EngineTest;

// A node at (10, 20), scale 1, rotation 350, opacity 200, colour white, in the running scene.
class ActionTest : public EngineTest {
 protected:
  // The base set-up has to run first, since it provides the scene that the node joins. Rotation
  // 350 makes a turn to 10 cross the full circle, and opacity 200 tells a fade from the current
  // value apart from one that starts at 255.
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::create();
    node->setPosition(10, 20);
    node->setRotation(350);
    node->setOpacity(200);
    scene->addChild(node);
  }
  // Shared with the scene. Tests that need the node destroyed must give up this pointer as well as
  // take the node out of the scene.
  NodePtr node;
};

struct TweenCase {
  const char* name;
  // A function and not a finished action, so that a run gets a fresh one, built while the engine
  // is set up.
  std::function<FiniteActionPtr()> make;        // lasts 0.5 s
  std::function<void(const Node&)> checkMiddle;  // after 0.25 s
  std::function<void(const Node&)> checkEnd;     // after 0.5 s, exact values
};

void expectAt(const Node& n, Vec2 p) { EXPECT_EQ(n.position(), p); }

// Middle values follow from the start values. JumpBy peaks 40 above y 20, so 60. JumpTo makes two
// hops and has landed once at half time, so just the straight path counts: y 10, halfway from 20
// to 0. The two curves are the same one, given as points and as offsets; its middle y is (20 +
// 3*120 + 3*120 + 20) / 8 = 95. RotateTo goes from 350 up through 360 and is then stored as 10.
// FadeIn starts at 200, so its middle is 227.5.
const TweenCase kTweens[] = {
    {"MoveTo", [] { return MoveTo::create(0.5f, {110, 220}); },
     [](const Node& n) { EXPECT_NEAR(n.position().x, 60, 0.01); },
     [](const Node& n) { expectAt(n, {110, 220}); }},
    {"MoveBy", [] { return MoveBy::create(0.5f, {-10, 30}); },
     [](const Node& n) { EXPECT_NEAR(n.position().y, 35, 0.01); },
     [](const Node& n) { expectAt(n, {0, 50}); }},
    {"JumpBy", [] { return JumpBy::create(0.5f, {100, 0}, 40, 1); },
     [](const Node& n) { EXPECT_NEAR(n.position().y, 60, 0.01); },  // top of the arc
     [](const Node& n) { expectAt(n, {110, 20}); }},
    {"JumpTo", [] { return JumpTo::create(0.5f, {0, 0}, 40, 2); },
     [](const Node& n) { EXPECT_NEAR(n.position().y, 10, 0.01); },  // between two hops
     [](const Node& n) { expectAt(n, {0, 0}); }},
    {"BezierTo", [] { return BezierTo::create(0.5f, {{10, 120}, {110, 120}, {110, 20}}); },
     [](const Node& n) { EXPECT_NEAR(n.position().y, 95, 0.01); },
     [](const Node& n) { expectAt(n, {110, 20}); }},
    {"BezierBy", [] { return BezierBy::create(0.5f, {{0, 100}, {100, 100}, {100, 0}}); },
     [](const Node& n) { EXPECT_NEAR(n.position().x, 60, 0.01); },
     [](const Node& n) { expectAt(n, {110, 20}); }},
    {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.3f, 3); },
     [](const Node& n) { EXPECT_NEAR(n.scaleY(), 2, 0.001); },
     [](const Node& n) { EXPECT_EQ(n.scaleX(), 0.3f); EXPECT_EQ(n.scaleY(), 3.f); }},
    {"ScaleBy", [] { return ScaleBy::create(0.5f, 3); },
     [](const Node& n) { EXPECT_NEAR(n.scaleX(), 2, 0.001); },
     [](const Node& n) { EXPECT_EQ(n.scaleX(), 3.f); }},
    {"RotateTo the short way", [] { return RotateTo::create(0.5f, 10); },
     [](const Node& n) { EXPECT_NEAR(n.rotation(), 360, 0.01); },
     [](const Node& n) { EXPECT_EQ(n.rotation(), 10.f); }},
    {"RotateBy", [] { return RotateBy::create(0.5f, -90); },
     [](const Node& n) { EXPECT_NEAR(n.rotation(), 305, 0.01); },
     [](const Node& n) { EXPECT_EQ(n.rotation(), 260.f); }},
    {"FadeOut", [] { return FadeOut::create(0.5f); },
     [](const Node& n) { EXPECT_EQ(n.opacity(), 100); },
     [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
    {"FadeIn", [] { return FadeIn::create(0.5f); },
     [](const Node& n) { EXPECT_NEAR(n.opacity(), 228, 1); },
     [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
    {"TintTo", [] { return TintTo::create(0.5f, {77, 77, 77}); },
     [](const Node& n) { EXPECT_NEAR(n.color().g, 166, 1); },
     [](const Node& n) { EXPECT_EQ(n.color(), (Color3B{77, 77, 77})); }},
    {"Blink", [] { return Blink::create(0.5f, 5); },
     [](const Node&) {},
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"Eased scale overshoots and lands", [] { return Ease::create(EaseKind::BackOut, ScaleTo::create(0.5f, 2)); },
     [](const Node& n) { EXPECT_GT(n.scaleX(), 2); },
     [](const Node& n) { EXPECT_EQ(n.scaleX(), 2.f); }},
};

TEST_F(ActionTest, TweensPassTheMiddleAndEndExactlyOnTime) {
  for (const TweenCase& c : kTweens) {
    SCOPED_TRACE(c.name);
    // Called again for each row, so a tween starts from the fixture's values and not from where
    // the last one ended.
    SetUp();
    node->runAction(c.make());
    frames(15);
    c.checkMiddle(*node);
    // After 15 + 14 = 29 frames the action must still be running, and the 30th must end it. An
    // action that finishes one frame early or late fails on one of the two counts.
    frames(14);
    EXPECT_EQ(node->runningActionCount(), 1u);
    frames(1);
    c.checkEnd(*node);
    EXPECT_EQ(node->runningActionCount(), 0u);
  }
}

TEST_F(ActionTest, SequenceStartsEachPartFromWhereThePreviousEndedAndCallsOnce) {
  int calls = 0;
  int callFrame = 0, frame = 0;
  node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), CallFunc::create([&] { ++calls, callFrame = frame; }),
                                   MoveBy::create(0.25f, {0, 100})));
  // Ticked by hand because the callback notes the loop's frame number. The first move takes 0.25
  // s, which is 15 frames, and the call falls in the frame that ends it. Going on to frame 40,
  // past the end at 30, would show a second call.
  for (frame = 1; frame <= 40; ++frame) director().tick(enginetest::kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callFrame, 15);
  EXPECT_EQ(node->position(), (Vec2{110, 120}));
}

TEST_F(ActionTest, RepeatSpawnAndRepeatForever) {
  std::vector<int> callFrames;
  int frame = 0;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { callFrames.push_back(frame); })), 3));
  auto other = Node::create();
  scene->addChild(other);
  other->runAction(Spawn::create(MoveTo::create(0.5f, {50, 50}), FadeTo::create(0.25f, 0)));
  auto spinner = Node::create();
  scene->addChild(spinner);
  spinner->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));

  // At frame 15 the fade of 0.25 s is over and the move of 0.5 s is half done, so the Spawn still
  // counts as one running action.
  for (frame = 1; frame <= 15; ++frame) director().tick(enginetest::kFrame);
  EXPECT_EQ(other->opacity(), 0);  // the shorter part ended first
  EXPECT_EQ(other->runningActionCount(), 1u);
  // Goes on from frame 16, where the first loop left the counter. 0.1 s is 6 frames, so the calls
  // come at 6, 12 and 18 and then stop. In 60 frames the spinner makes two turns of 90 degrees.
  for (; frame <= 60; ++frame) director().tick(enginetest::kFrame);
  EXPECT_EQ(callFrames, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(other->position(), (Vec2{50, 50}));
  EXPECT_NEAR(spinner->rotation(), 180, 0.01);
  EXPECT_EQ(spinner->runningActionCount(), 1u);
}

TEST_F(ActionTest, RepeatOfInstantActionsAndForeverOfNothingDoNotHang) {
  int calls = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  // An instant action uses up none of the frame's time, so a loop that repeats until that time is
  // spent would not return.
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  frames(2);
  EXPECT_EQ(calls, 3 + 2);  // the endless one runs once per frame
}

TEST_F(ActionTest, TimeScaleAndPauseGovernActions) {
  // At double speed 15 frames cover 0.5 s of the 1 s move, which puts x halfway from 10 to 0. The
  // 30 paused frames are not made up for afterwards: the move still needs its other 15.
  director().setTimeScale(2);
  node->runAction(MoveTo::create(1, {0, 0}));
  frames(15);
  node->pause();
  frames(30);
  EXPECT_NEAR(node->position().x, 5, 0.01);
  node->resume();
  frames(15);
  EXPECT_EQ(node->position(), (Vec2{0, 0}));
}

TEST_F(ActionTest, TagsFindAndStopOneAction) {
  Action* move = node->runAction(MoveTo::create(1, {0, 0}));
  move->setTag(7);
  node->runAction(FadeOut::create(1));
  EXPECT_EQ(node->actionByTag(7), move);
  frames(30);
  // After 30 of 60 frames just the move is stopped. The fade shares the node and still runs to 0.
  node->stopActionByTag(7);
  EXPECT_EQ(node->actionByTag(7), nullptr);
  Vec2 stoppedAt = node->position();
  frames(30);
  EXPECT_EQ(node->position(), stoppedAt);
  EXPECT_EQ(node->opacity(), 0);
  node->runAction(FadeIn::create(1));
  // Stopped before a frame has passed, so the fade-in has not changed the opacity.
  node->stopAllActions();
  frames(5);
  EXPECT_EQ(node->opacity(), 0);
}

// Every node's live actions in the order they started; ended and stopped ones are gone.
TEST_F(ActionTest, LiveActionsListEachNodesUnfinishedActionsInStartOrder) {
  auto other = Node::create();
  scene->addChild(other);
  node->runAction(MoveBy::create(0.1f, {1, 0}));
  Action* wait = other->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([] {})));
  // Stopped in the same statement that starts it, so it must not appear in the list. The MoveBy
  // above ends by itself after 6 of the 10 frames.
  node->stopAction(node->runAction(FadeOut::create(1)));
  Action* spin = node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  frames(10);

  using Live = std::pair<const Node*, const Action*>;
  // Other's wait comes first although node was given actions earlier: the order is that of the
  // actions still alive, across the nodes. The pairs are compared by address.
  EXPECT_THAT(director().actions().liveActions(),
              ::testing::ElementsAre(Live{other.get(), wait}, Live{node.get(), spin}));
}

// Each node keeps its own actions and timers: stopping one node's never touches another's.
TEST_F(ActionTest, StoppingOneNodesActionsAndTimersLeavesTheOthersRunning) {
  auto other = Node::create();
  scene->addChild(other);
  for (int tag : {1, 2, 3}) node->runAction(RepeatForever::create(RotateBy::create(1, 90)))->setTag(tag);
  // Carries the same tag as one of node's actions, so a search by tag that went beyond its own
  // node would stop this one too.
  other->runAction(RepeatForever::create(RotateBy::create(1, 90)))->setTag(2);
  int nodeTicks = 0, otherTicks = 0;
  node->scheduleUpdate([&](float) { ++nodeTicks; });
  other->scheduleUpdate([&](float) { ++otherTicks; });

  node->stopActionByTag(2);  // the middle one of three
  EXPECT_EQ(node->runningActionCount(), 2u);
  EXPECT_NE(node->actionByTag(1), nullptr);
  EXPECT_NE(node->actionByTag(3), nullptr);
  node->stopAction(node->actionByTag(3));  // the last one
  EXPECT_EQ(node->runningActionCount(), 1u);
  ASSERT_NE(other->actionByTag(2), nullptr);

  frames(2);
  // The test still holds the node, so it lives on and can be asked afterwards. Leaving the scene
  // ends both its last action and its update timer.
  node->removeFromParent();  // with clean-up
  EXPECT_EQ(node->runningActionCount(), 0u);
  const int nodeTicksBefore = nodeTicks, otherTicksBefore = otherTicks;
  frames(3);
  EXPECT_EQ(other->runningActionCount(), 1u);
  // Shows that the timer did run before the removal. Without this, an equal count afterwards would
  // prove nothing.
  EXPECT_GT(nodeTicksBefore, 0);
  EXPECT_EQ(nodeTicks, nodeTicksBefore);
  EXPECT_EQ(otherTicks, otherTicksBefore + 3);
  node->runAction(FadeOut::create(1))->setTag(9);  // a cleaned node can start again
  EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndNothingAfterItRuns) {
  std::weak_ptr<Node> watch = node;
  int after = 0;
  node->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; }),
                                   MoveBy::create(0.1f, {5, 5})));
  // RemoveSelf now destroys the node in the middle of its own sequence, after the 6 frames of the
  // fade. The step has to survive that and must not go on to the callback or the move.
  node.reset();  // the scene is the only owner
  frames(10);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ActionTest, CallbackMayStopItsOwnSequenceOrDestroyAnotherNode) {
  auto victim = Node::create();
  scene->addChild(victim);
  victim->runAction(MoveBy::create(1, {10, 0}));
  node->runAction(Sequence::create(CallFunc::create([&] {
                                     // The sequence is stopped while its own callback is running,
                                     // so the action has to live until the callback returns. The
                                     // victim goes in the same step, and its pointer is given up
                                     // last because it is needed for the removal.
                                     node->stopAllActions();
                                     victim->removeFromParent();
                                     victim.reset();
                                   }),
                                   MoveBy::create(0.1f, {100, 0})));
  frames(10);
  // The move after the callback did not start, so the node stands at its fixture position.
  EXPECT_EQ(node->position(), (Vec2{10, 20}));
}

TEST_F(ActionTest, ClonesRunIndependentlyAndActionsWaitForTheStage) {
  auto pattern = Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 10}));
  auto offStage = Node::create();
  offStage->runAction(pattern->clone());
  // The pattern itself is not run; both nodes get copies. Progress is kept in the copy, so node's
  // finished run leaves the other clone at its start, and that one needs its full 30 frames once
  // its node is on stage.
  node->runAction(pattern->clone());
  frames(30);
  EXPECT_EQ(node->position(), (Vec2{20, 30}));
  EXPECT_EQ(offStage->position(), (Vec2{0, 0}));  // not in a running scene: held
  scene->addChild(offStage);
  frames(30);
  EXPECT_EQ(offStage->position(), (Vec2{10, 10}));
}

// Outside a step a stopped action is destroyed at once; what it held may be a node with
// actions of its own, whose destruction comes back into the manager (checked under the sanitizers).
TEST_F(ActionTest, StoppedActionGoesAtOnceWithTheNodesItHeld) {
  auto held = Node::create();
  held->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  std::weak_ptr<Node> watch = held;
  // The callback captures held by value, so after the reset below this action is the node's one
  // owner. The node was not put into a scene, but it has an action of its own in the manager.
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([held] {}))));
  held.reset();
  frames(2);
  EXPECT_FALSE(watch.expired());
  // Destroying the action destroys the held node, which in turn takes its own action out of the
  // manager while the manager is still busy with the first removal.
  node->stopAllActions();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(node->runningActionCount(), 0u);
  frames(2);
}

TEST_F(ActionTest, NodeDestroyedWhileItsActionRunsTakesTheActionAlong) {
  {
    auto doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    frames(2);
    // The scene gives up the node here and the local pointer goes at the closing brace, so the
    // node is gone before the next frame.
    doomed->removeFromParent();
  }
  frames(2);  // nothing left to step (checked under the sanitizers)
}

struct EaseCase {
  EaseKind kind;
  // The check is two-way: a curve marked true must leave the range somewhere, and one marked false
  // must stay inside it at the points tried.
  bool overshoots;  // leaves 0..1 somewhere in between
};

TEST(Easing, EveryKindStartsAtZeroEndsAtOneAndOnlyBackAndElasticOvershoot) {
  const EaseCase cases[] = {
      {EaseKind::BackIn, true},          {EaseKind::BackOut, true},         {EaseKind::BackInOut, true},
      {EaseKind::SineIn, false},         {EaseKind::SineOut, false},        {EaseKind::SineInOut, false},
      {EaseKind::ExponentialIn, false},  {EaseKind::ExponentialOut, false}, {EaseKind::ExponentialInOut, false},
      {EaseKind::ElasticIn, true},       {EaseKind::ElasticOut, true},      {EaseKind::ElasticInOut, true},
      {EaseKind::BounceIn, false},       {EaseKind::BounceOut, false},      {EaseKind::BounceInOut, false},
      {EaseKind::RateIn, false},         {EaseKind::RateOut, false},        {EaseKind::RateInOut, false},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(int(c.kind));
    // Compared exactly, since a tween takes its end value from the curve's end. The 99 points in
    // between get a tolerance of 1e-4 for rounding.
    EXPECT_EQ(ease(c.kind, 0), 0.f);
    EXPECT_EQ(ease(c.kind, 1), 1.f);
    bool outside = false;
    for (int i = 1; i < 100; ++i) {
      float v = ease(c.kind, i / 100.f);
      outside = outside || v < -1e-4f || v > 1 + 1e-4f;
    }
    EXPECT_EQ(outside, c.overshoots);
  }
  EXPECT_NEAR(ease(EaseKind::SineInOut, 0.5f), 0.5f, 1e-6);
  // The third argument is the rate. RateIn raises the time to it, 0.5 cubed being 0.125, and
  // RateOut takes the root, so 0.25 with rate 2 gives 0.5.
  EXPECT_NEAR(ease(EaseKind::RateIn, 0.5f, 3), 0.125f, 1e-6);
  EXPECT_NEAR(ease(EaseKind::RateOut, 0.25f, 2), 0.5f, 1e-6);
  // The first bounce touches 1 at 1/2.75 of the time: 7.5625 * (1/2.75)^2 = 1. The tiny step back
  // keeps the point on that first arc.
  EXPECT_NEAR(ease(EaseKind::BounceOut, 1 / 2.75f - 1e-7f), 1, 1e-4);
  EXPECT_LT(ease(EaseKind::BackIn, 0.2f), 0);
}

}  // namespace
