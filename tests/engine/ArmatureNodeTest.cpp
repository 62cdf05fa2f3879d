#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"

namespace {

using engine::AnimationCache;
using engine::ArmatureNode;
using engine::MovementEventType;
using engine::SkeletonNode;
using engine::Vec2;

const std::string kHero = "tests/engine/fixtures/anim/hero.json";

// Cache, log sink and once-only reports are shared by the whole process, so the fixture resets
// them around each test.
class ArmatureNodeTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AnimationCache::shared().clear();
    // Lets a message that an earlier test has already caused be logged again; without it the line
    // counts would depend on test order.
    engine::resetLogOnce();
    // Installed before the file is added, so a line logged while loading is caught too. The text
    // is copied because the view need not outlive the call.
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(AnimationCache::shared().addFile(kHero));
  }
  void TearDown() override {
    // The sink points at this fixture and must be gone before the fixture is destroyed.
    engine::setLogSink({});
    AnimationCache::shared().clear();
    EngineTest::TearDown();
  }

  std::shared_ptr<ArmatureNode> addHero() {
    auto hero = ArmatureNode::create("hero");
    scene->addChild(hero);
    return hero;
  }

  // Ticks until the armature reports a movement event; the tick count, or -1 after `limit`.
  int ticksUntilEvent(ArmatureNode& armature, int limit) {
    // `fired` keeps the tick of the first event only; `tick` itself has already moved on by the
    // time the loop ends.
    int fired = -1, tick = 0;
    armature.animation().setMovementListener([&](MovementEventType, const std::string&) {
      if (fired < 0) fired = tick;
    });
    for (tick = 1; tick <= limit && fired < 0; ++tick) frames(1);
    return fired;
  }

  std::vector<std::string> log;
};

TEST_F(ArmatureNodeTest, FollowsTheTimeScaleAndPausesWithItsNode) {
  auto hero = addHero();
  hero->animation().play("hit");  // 4 frames at 10 per second: 24 ticks of 1/60 s
  EXPECT_EQ(ticksUntilEvent(*hero, 100), 24);

  // At double time the 0.4 s of "hit" pass in 12 ticks instead of 24. The scale stays at 2 for the
  // pause check below.
  director().setTimeScale(2);
  hero->animation().play("hit");
  EXPECT_EQ(ticksUntilEvent(*hero, 100), 12);

  hero->animation().play("hit");
  scene->pauseSubtree();  // pausing the subtree holds the animation
  EXPECT_EQ(ticksUntilEvent(*hero, 30), -1);
  scene->resumeSubtree();
  // Still the full 12 ticks, so none of the 30 paused ones counted.
  EXPECT_EQ(ticksUntilEvent(*hero, 100), 12);
}

TEST_F(ArmatureNodeTest, ListenerMayRemoveTheArmature) {
  std::weak_ptr<ArmatureNode> watch;
  {
    auto hero = addHero();
    watch = hero;
    // Captures a raw pointer, since a shared_ptr held by the armature's own listener would keep
    // the armature alive for good and `watch` could not expire.
    hero->animation().setMovementListener([raw = hero.get()](MovementEventType type, const std::string&) {
      if (type == MovementEventType::Complete) raw->removeFromParent();
    });
    // The local pointer ends with this block, which leaves the scene as the owner. The removal at
    // tick 24 therefore drops the armature from inside its own update, and six more ticks run
    // after it.
    hero->animation().play("hit");
  }
  frames(30);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ArmatureNodeTest, BonesGiveWorldPositionsAndKeepWhatTheScreenSet) {
  auto hero = addHero();
  hero->setPosition(100, 50);
  hero->setScale(0.5f);
  hero->animation().play("pose");  // body turned 90 degrees clockwise and doubled
  frames(1);
  const auto hand = hero->boneWorldPosition("hand");
  ASSERT_TRUE(hand);
  // hand (10, 0) under body: turned to (0, -10), doubled to (0, -20), moved to (5, -13).
  EXPECT_NEAR(hand->x, 100 + 0.5f * 5, 1e-4);
  // The body's setup position is (5, 7), so 7 - 20 gives -13; halved by the node's scale and moved
  // by its position, the hand ends at (102.5, 43.5).
  EXPECT_NEAR(hand->y, 50 + 0.5f * -13, 1e-4);
  EXPECT_FALSE(hero->boneWorldPosition("tail"));
  EXPECT_EQ(hero->bone("tail"), nullptr);

  // "hit" fades the hand out and hides its display at frame 3; the screen's choices stay.
  engine::Bone* handBone = hero->bone("hand");
  ASSERT_TRUE(handBone);
  handBone->addDisplay(2, "anim/other_hand.png");
  handBone->changeDisplay(2);
  handBone->setOpacity(128);
  hero->animation().play("hit");
  frames(12);  // frame 2: the animated opacity is 85, times the bone's own 128
  // Looks for the picture on show by visibility, since the bone's other displays may be children
  // too.
  engine::Node* shown = nullptr;
  for (const auto& child : handBone->children())
    if (child->isVisible()) shown = child.get();
  ASSERT_TRUE(shown);
  // 85 * 128 / 255 is 42.7, rounded to 43: the animated opacity and the bone's own are multiplied,
  // and neither replaces the other.
  EXPECT_EQ(shown->displayedOpacity(), 43);
  hero->setColor({77, 77, 77});  // a grey tint reaches the pictures
  EXPECT_EQ(shown->displayedColor(), (engine::Color3B{77, 77, 77}));
  frames(8);
  // After 20 ticks "hit" is at frame 3, where it would hide the hand's display, but the display
  // chosen by hand still wins.
  EXPECT_EQ(handBone->displayIndex(), 2);
  EXPECT_EQ(hero->bone("body")->displayIndex(), 0);
}

TEST_F(ArmatureNodeTest, FrozenCopyKeepsItsFrameWhileTheOriginalPlaysOn) {
  auto hero = addHero();
  hero->setPosition(30, 40);
  hero->animation().play("walk");
  frames(12);  // frame 2
  // Changed before the copy is taken, to show that the copy takes over the chosen display as well
  // as the position and frame.
  hero->bone("body")->changeDisplay(1);
  auto ghost = hero->frozenCopy();
  scene->addChild(ghost);
  frames(12);
  EXPECT_EQ(ghost->animation().currentFrame(), 2);
  EXPECT_EQ(hero->animation().currentFrame(), 4);
  EXPECT_TRUE(ghost->animation().isFrozen());
  EXPECT_EQ(ghost->position(), (Vec2{30, 40}));
  EXPECT_EQ(ghost->bone("body")->displayIndex(), 1);
  EXPECT_FALSE(ghost->animation().play("hit"));

  // Reused for a later frame of the same figure; a figure of another description is refused.
  EXPECT_TRUE(ghost->showFrozenFrameOf(*hero));
  // The hero moves on again while the ghost holds frame 4, the one it was given.
  frames(12);
  EXPECT_EQ(ghost->animation().currentFrame(), 4);
  EXPECT_TRUE(ghost->animation().isFrozen());
  auto coin = ArmatureNode::create("coin");
  EXPECT_FALSE(ghost->showFrozenFrameOf(*coin));
  // A refused call leaves the frame shown before in place.
  EXPECT_EQ(ghost->animation().currentFrame(), 4);
}

TEST_F(ArmatureNodeTest, CacheRegistersByNameAndStandsInForWhatIsMissing) {
  EXPECT_EQ(AnimationCache::shared().armatureNames(kHero), (std::vector<std::string>{"hero", "coin"}));
  EXPECT_TRUE(AnimationCache::shared().armature("coin"));
  // Removes the armatures registered from this file, so "coin" can no longer be found by name.
  AnimationCache::shared().removeFile(kHero);
  EXPECT_FALSE(AnimationCache::shared().armature("coin"));

  auto first = ArmatureNode::create("missing_effect");
  auto second = ArmatureNode::create("missing_effect");
  EXPECT_TRUE(first->isStandIn());
  // The count starts at setup, so loading the hero file and looking up the removed "coin" must not
  // log anything either.
  EXPECT_EQ(log.size(), 1u) << "a missing armature is reported once";
  EXPECT_FALSE(AnimationCache::shared().addFile("tests/engine/fixtures/anim/none.json"));
  EXPECT_EQ(log.size(), 2u);

  // The stand-in answers every call and completes after one second.
  scene->addChild(first);
  EXPECT_FALSE(first->animation().hasMovement("attack"));
  EXPECT_TRUE(first->animation().play("attack"));
  EXPECT_FALSE(first->bonePosition("yz"));
  std::string completed;
  first->animation().setMovementListener([&](MovementEventType, const std::string& name) { completed = name; });
  frames(59);
  EXPECT_EQ(completed, "");
  frames(1);
  EXPECT_EQ(completed, "attack");
}

TEST_F(ArmatureNodeTest, SkeletonScalesBonesAndHearsEveryPass) {
  auto pet = SkeletonNode::create(kHero, "tests/engine/fixtures/anim/hero.atlas", 1.5f);
  scene->addChild(pet);
  EXPECT_FALSE(pet->isStandIn());
  // The setup position (5, 7) times the scale of 1.5.
  EXPECT_EQ(pet->bonePosition("body"), (Vec2{7.5f, 10.5f}));

  // Both listeners write to one list, which also checks that the step comes before the end of its
  // pass. The complete listener is called after each pass of a looping animation, not just at a
  // final end.
  std::vector<std::string> heard;
  pet->setCompleteListener([&](const std::string& name) { heard.push_back("done " + name); });
  pet->setEventListener([&](const std::string& name, const std::string& event) { heard.push_back(name + " " + event); });
  ASSERT_TRUE(pet->setAnimation(0, "walk", true));  // 5 frames: one pass is 30 ticks
  frames(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"walk step", "done walk", "walk step", "done walk"}));
  EXPECT_FALSE(pet->setAnimation(0, "fly", true));

  // An after-image of a skeleton is a skeleton, frozen at the frame it was taken.
  auto ghost = pet->frozenCopy();
  EXPECT_TRUE(std::dynamic_pointer_cast<SkeletonNode>(ghost));
  EXPECT_EQ(ghost->bonePosition("body"), (Vec2{7.5f, 10.5f}));

  auto missing = SkeletonNode::create("battle/pet/none.json");
  EXPECT_TRUE(missing->isStandIn());
  EXPECT_TRUE(missing->setAnimation(0, "stand", true));
}

}  // namespace
