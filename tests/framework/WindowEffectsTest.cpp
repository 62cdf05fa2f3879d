/*
 * Checks the window effects, the touch lock they share, and helpers for hit tests, colours and
 * grey pictures. The lock counts holds and input is on only at zero, so overlapping effects can
 * each take and release their own. The effect tests tick the director to a chosen moment and then
 * compare the count with the event dispatcher's state. The node helpers are tested on loose nodes
 * without a scene.
 */
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

namespace {

using app::TouchLock;

class WindowEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    TouchLock::shared().AllenableTouch();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    // A failed test may leave holds behind; clearing them here keeps input on for whatever runs
    // next.
    TouchLock::shared().AllenableTouch();
    engine::Director::instance().reset();
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine::Director::instance().tick(1.f / 60);
  }
  bool inputOn() const { return engine::eventDispatcher().isEnabled(); }

  engine::ScenePtr scene;
};

TEST_F(WindowEffectsTest, TwoWindowsOpeningHoldInputUntilBothEnd) {
  auto a = engine::Node::create();
  auto b = engine::Node::create();
  scene->addChild(a);
  scene->addChild(b);
  app::windowShowEff(*a);
  seconds(0.1f);
  app::windowShowEff(*b);
  EXPECT_EQ(TouchLock::shared().count(), 2);
  EXPECT_FALSE(inputOn());
  // The first window is now 0.35 seconds into its effect and done, the second only 0.25 and still
  // opening. One hold is left, and a plain on/off switch would have let input through here.
  seconds(0.25f);
  EXPECT_EQ(TouchLock::shared().count(), 1);
  EXPECT_FALSE(inputOn());
  seconds(0.1f);
  EXPECT_EQ(TouchLock::shared().count(), 0);
  EXPECT_TRUE(inputOn());
  EXPECT_FLOAT_EQ(a->scaleX(), 1.f);
}

TEST_F(WindowEffectsTest, CloseRemovesThenCallsAndAWindowRemovedMidEffectUnlocks) {
  auto popup = engine::Node::create();
  auto panel = engine::Node::create();
  popup->addChild(panel);
  scene->addChild(popup);
  bool completed = false;
  // The effect plays on the panel, but the popup is what gets removed. The callback notes whether
  // the popup has already lost its parent, so it proves that removal comes before the call.
  app::windowEffCloseToRemove(*panel, popup, [&] { completed = popup->parent() == nullptr; });
  seconds(0.35f);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(inputOn());

  auto other = engine::Node::create();
  scene->addChild(other);
  app::windowShowEff(*other);
  EXPECT_FALSE(inputOn());
  other->removeFromParent();  // cut short: the lock must come back all the same
  // Dropping the last reference held here lets the node go before its effect has finished.
  other.reset();
  seconds(0.1f);
  EXPECT_EQ(TouchLock::shared().count(), 0);
  EXPECT_TRUE(inputOn());
}

TEST_F(WindowEffectsTest, AnUnmatchedEnableLeavesTheNextDisableWorking) {
  auto& lock = TouchLock::shared();
  // The count must stop at zero. If it fell to -1, the next disable would bring it to 0 and leave
  // input on.
  lock.enableTouch();
  EXPECT_EQ(lock.count(), 0);
  lock.disableTouch();
  EXPECT_FALSE(inputOn()) << "a release with nothing held must not let the next window's lock pass";
  lock.AllenableTouch();
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(lock.count(), 0);
}

TEST_F(WindowEffectsTest, AHoldLetGoByAResetLeavesLaterHoldsInPlace) {
  auto& lock = TouchLock::shared();
  auto early = lock.hold();
  // Clearing everything also ends holds that are still kept as objects, so the early one reports
  // that it no longer holds.
  lock.AllenableTouch();
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(early->held());
  auto later = lock.hold();
  // If this lowered the count again, it would take away the later hold, the only one left.
  early->release();
  EXPECT_FALSE(inputOn()) << "the early hold's end must not release the later one";
  later->release();
  EXPECT_TRUE(inputOn());
}

TEST(NodeTools, HitTestsCountEdgesAsInside) {
  // The box covers x from 10 to 110 and y from 20 to 70, so the first two points are its opposite
  // corners.
  const engine::Rect box{10, 20, 100, 50};
  EXPECT_TRUE(app::checkAABB({110, 70}, box));
  EXPECT_TRUE(app::checkAABB({10, 20}, box));
  EXPECT_FALSE(app::checkAABB({110.5f, 70}, box));
  // The width is spread to both sides of the box's own x: 10 minus half of 372 is -176, which is
  // still inside, and -177 is not.
  EXPECT_TRUE(app::checkAABBWH({-176, 20}, box, 372, 489));
  EXPECT_FALSE(app::checkAABBWH({-177, 20}, box, 372, 489));
}

TEST(NodeTools, ChangeColorSkipsTheScrollingNotice) {
  auto root = engine::Node::create();
  auto notice = engine::Node::create();
  // The notice is recognised by this name alone. Its whole subtree is passed over, so the inner
  // node keeps its colour too.
  notice->setName("FileNode_gundong");
  auto inner = engine::Node::create();
  notice->addChild(inner);
  auto plain = engine::Node::create();
  root->addChild(notice);
  root->addChild(plain);
  app::changeColor(*root, app::getgrayColor());
  EXPECT_EQ(plain->color(), app::getgrayColor());
  EXPECT_EQ(root->color(), app::getgrayColor());
  EXPECT_NE(notice->color(), app::getgrayColor());
  EXPECT_NE(inner->color(), app::getgrayColor());
}

TEST(NodeTools, GreyingSwitchesTheRendererOfPicturesAndTheBrightStateOfButtons) {
  auto image = engine::ImageView::create("a.png");
  auto sprite = engine::Sprite::create("b.png");
  auto button = engine::Button::create();
  // One list of base pointers runs the same checks on three kinds of node; setGray and grayState
  // have to find out the kind themselves.
  for (engine::Node* cell : std::initializer_list<engine::Node*>{image.get(), sprite.get(), button.get()}) {
    app::setGray(*cell, true);
    EXPECT_EQ(app::grayState(*cell), app::Define::scale9sprite_state::GRAY);
    app::setGray(*cell, false);
    EXPECT_EQ(app::grayState(*cell), app::Define::scale9sprite_state::NORMAL);
  }
  // Pictures and buttons keep the state differently, so after the loop each is asked directly if
  // it is back to normal.
  EXPECT_FALSE(image->isGrey());
  EXPECT_TRUE(button->isBright());
}

TEST(NodeTools, CheckBoxGreyCopyShowsTheCurrentPicture) {
  auto box = engine::CheckBox::create("box.png", "tick.png");
  box->setContentSize({40, 30});
  auto plain = app::createCheckBoxGraySprite(*box);
  EXPECT_EQ(plain->imageName(), "box.png");
  EXPECT_TRUE(plain->isGrey());
  // An unticked box has only its background picture, so the copy has no child.
  EXPECT_TRUE(plain->children().empty());
  box->setSelected(true);
  auto ticked = app::createCheckBoxGraySprite(*box);
  ASSERT_EQ(ticked->children().size(), 1u);
  // The tick is a child of the copy and must be grey itself. The reference cast throws if the
  // child is not a sprite, which fails the test.
  auto& tick = dynamic_cast<engine::Sprite&>(*ticked->children()[0]);
  EXPECT_EQ(tick.imageName(), "tick.png");
  EXPECT_TRUE(tick.isGrey());
  // The copy takes the size set on the box, 40 wide, and not that of its picture.
  EXPECT_EQ(ticked->contentSize().width, 40.f);
}

}  // namespace
