/*
 * Checks the tips that appear while a finger rests on a registered widget. A test makes a target
 * in the scene, registers an item tip or a text tip on it, lets a moment pass and then sends touch
 * events, mostly through the engine's dispatcher. TipUIHelper::shownTip() gives the tip now
 * showing or null, and the tests follow that one value through press, move, lift, a second target
 * and the removal of a target. The layout test builds a text tip directly, with no target or
 * touch.
 */
#include "UiKitData.h"

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/TipUIHelper.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

using app::TipUIHelper;

class HoldTipsTest : public uikit::UiKitDataTest {
 protected:
  // The size of 60 x 60 matters to press(), which aims at the local point (30, 30), the middle of
  // the target.
  std::shared_ptr<engine::ImageView> target(engine::Vec2 at) {
    auto image = engine::ImageView::create();
    image->setContentSize({60, 60});
    image->setPosition(at);
    scene->addChild(image);
    return image;
  }
  // Sends the beginning of a touch and no end, so the finger counts as down and the tip can be
  // examined.
  static void press(const engine::Node& node) {
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, node.convertToWorldSpace({30, 30}));
  }
  // Takes a point and not a node, because a finger may be lifted far from where it went down.
  static void lift(engine::Vec2 at) { engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, at); }
  // An override replaces the base SetUp, so the base has to be called by hand.
  void SetUp() override {
    UiKitDataTest::SetUp();
    seconds(0.05f);
  }
};

TEST_F(HoldTipsTest, ATipLivesWhileTheFingerIsDown) {
  auto first = target({100, 100});
  auto second = target({800, 500});
  TipUIHelper::registTip(1, 10003, *first);
  TipUIHelper::registTip(2, 1101, *second);
  seconds(0.05f);
  press(*first);
  ASSERT_NE(TipUIHelper::shownTip(), nullptr);
  // An item tip for a target at (100, 100): up and right by half of (300 + 30) x (137 + 30).
  EXPECT_EQ(TipUIHelper::shownTip()->position(), (engine::Vec2{265, 183.5f}));
  EXPECT_EQ(TipUIHelper::shownTip()->findAs<engine::Text>("Text_name_N")->string(), tableText("st_prop", 10003));
  // The finger slides off the target but stays down, so the tip must survive; the lift, also
  // outside the target, must still close it.
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Moved, 1, {900, 600});
  ASSERT_NE(TipUIHelper::shownTip(), nullptr);
  lift({900, 600});  // lifted far away from the target
  EXPECT_EQ(TipUIHelper::shownTip(), nullptr);

  press(*second);  // upper right: below and to the left
  ASSERT_NE(TipUIHelper::shownTip(), nullptr);
  // The same rule of half sizes with the signs turned: 185 and 102 are half of 370 x 204, taken
  // off the target's position so that the tip stays on the screen.
  EXPECT_EQ(TipUIHelper::shownTip()->position(), (engine::Vec2{800 - 185, 500 - 102}));
  EXPECT_EQ(TipUIHelper::shownTip()->findAs<engine::Text>("Text_attribute_01_N")->string(), text("Attr_Name", "1") + "+30");
  // The target leaving the scene takes its tip along.
  second->removeFromParent();
  // No finger was lifted since the press, so the removal alone must have closed the tip.
  EXPECT_EQ(TipUIHelper::shownTip(), nullptr);
}

TEST_F(HoldTipsTest, PressingAnotherTargetReplacesTheTip) {
  auto a = target({100, 100});
  auto b = target({300, 100});
  TipUIHelper::registTextTip(*a, "one", "two");
  TipUIHelper::registTip(static_cast<int>(app::Define::Reward_Type::RW_CHIP), 2001, *b);
  seconds(0.05f);
  press(*a);
  // A raw pointer, valid until the tip is replaced. It must not be followed after the second
  // target is touched.
  engine::Node* textTip = TipUIHelper::shownTip();
  ASSERT_NE(textTip, nullptr);
  // Two short texts: the background keeps its least height and is placed with its padded size.
  const engine::Size background = textTip->findByName("Image_baseMap_skill")->contentSize();
  EXPECT_EQ(background.width, 285);
  EXPECT_GE(background.height, 80);
  // Half of the padded width, (285 + 30) / 2 = 157.5, is added to the target's x, and half of the
  // padded height to its y.
  EXPECT_EQ(textTip->position(), (engine::Vec2{100 + 157.5f, 100 + (background.height + 30) / 2}));
  // A weak pointer watches the first tip without keeping it alive. Afterwards the tip may be
  // destroyed or merely detached, and the check accepts either.
  std::weak_ptr<engine::Node> first = textTip->sharedPtr();
  b->touchBegan(b->convertToWorldSpace({30, 30}));  // a second finger
  ASSERT_NE(TipUIHelper::shownTip(), nullptr);
  EXPECT_TRUE(first.expired() || first.lock()->parent() == nullptr);
  EXPECT_NE(TipUIHelper::shownTip()->findByName("Text_illustrate_N"), nullptr);
  // A pet chip gets the pet tip with the chip's description.
  expectNamesThePet(TipUIHelper::shownTip()->findAs<engine::Text>("Text_illustrate_N")->string(), 62);
}

// The frame's rim is about 12 wide: whatever the texts, both stay inside it, one above the other.
TEST_F(HoldTipsTest, TextTipKeepsBothTextsInsideTheFrameRim) {
  constexpr float kRim = 12;
  // Short and long texts are paired, and in two cases one side is empty, so that neither text can
  // rely on the other for its place.
  const struct {
    const char* first;
    const char* second;
  } cases[] = {
      {"one", "two"},
      {"Hold to read how this works.", "Second line in another colour."},
      {"A first text long enough to wrap over three lines of the tip, or nearly so, here.", ""},
      {"", "A second text long enough to wrap over two lines of the tip."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    engine::NodePtr tip = TipUIHelper::createTextTip(c.first, c.second);
    const engine::Size frame = tip->findByName("Image_baseMap_skill")->contentSize();
    auto* first = tip->findAs<engine::Text>("Text_skill_01_N");
    auto* second = tip->findAs<engine::Text>("Text_skill_02_N");
    ASSERT_TRUE(first && second);
    // The first hangs from its top-left corner, the second stands on its bottom-left one.
    const float firstTop = first->position().y, firstBottom = firstTop - first->textSize().height;
    const float secondBottom = second->position().y, secondTop = secondBottom + second->textSize().height;
    // Positions count from the middle of the frame, which puts its edges at plus and minus half
    // its size.
    EXPECT_LE(firstTop, frame.height / 2 - kRim);
    EXPECT_GE(secondBottom, -frame.height / 2 + kRim);
    EXPECT_LE(secondTop, firstBottom) << "the texts overlap";
    for (const engine::Text* text : {first, second}) {
      EXPECT_GE(text->position().x, -frame.width / 2 + kRim);
      EXPECT_LE(text->position().x + text->textSize().width, frame.width / 2 - kRim);
    }
  }
}

// A ball gets no tip, and registering it must leave the click handler set before in working order.
// A tip given as a function reads its text at the press: the value is 1 at registration and 7 at
// the press, so the tip says 7.
TEST_F(HoldTipsTest, BallsGetNoTipAndKeepTheirHandlerTextFunctionsReadAtPress) {
  auto ball = target({100, 100});
  int taps = 0;
  ball->setTouchEnabled(true);
  ball->addClickEventListener([&](engine::Widget&) { ++taps; });
  TipUIHelper::registTip(static_cast<int>(app::Define::Reward_Type::RW_PET_BALL), 501, *ball);
  seconds(0.05f);
  tap(*ball);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(TipUIHelper::shownTip(), nullptr);

  auto help = target({600, 100});
  int value = 1;
  // The lambda holds value by reference, so value must outlive every press on this target.
  TipUIHelper::registTextTip3(*help, [&] { return "value " + std::to_string(value); });
  seconds(0.05f);
  value = 7;
  press(*help);
  ASSERT_NE(TipUIHelper::shownTip(), nullptr);
  EXPECT_EQ(TipUIHelper::shownTip()->findAs<engine::Text>("Text_skill_01_N")->string(), "value 7");
}

}  // namespace
