/*
 * Sends touches through the event dispatcher to buttons, panels, check boxes, text fields and
 * sliders, and checks who receives them and in what order. The fixture places one button and
 * writes its touch events and clicks to a shared log, which most tests compare as a whole
 * sequence. Touches use a single finger id, so a new press follows on from whatever the last one
 * left behind. Some tests change the scene around the button, such as a panel below it or a
 * clipping parent, and others add a widget of their own.
 */
#include "EngineFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/render/ImageCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using ::testing::ElementsAre;

const char* name(TouchEventType type) {
  switch (type) {
    case TouchEventType::Began: return "began";
    case TouchEventType::Moved: return "moved";
    case TouchEventType::Ended: return "ended";
    case TouchEventType::Canceled: return "canceled";
  }
  // Reached only by a value outside the enumerators. With no default in the switch, compilers can
  // still warn when a new enumerator is not handled.
  return "";
}

// A 100 x 40 button centred at (200, 100) on the running scene, fed through the touch dispatch.
class WidgetTouch : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Gives the button its 100 x 40 size by name, so that it spans x 150 to 250 and y 80 to 120.
    ImageCatalog::shared().registerSize("btn.png", {100, 40});
    button = Button::create("btn.png", "btn_down.png");
    button->setPosition(200, 100);
    record(*button, "button");
    button->addClickEventListener([this](Widget&) { log.push_back("click"); });
    scene->addChild(button);
  }
  void TearDown() override {
    // The catalog is shared by the whole process, so the registered size would otherwise carry
    // over into later tests.
    ImageCatalog::shared().clear();
    EngineTest::TearDown();
  }
  void record(Widget& widget, std::string who) {
    // The name is captured by value because the listener outlives this call.
    widget.addTouchEventListener([this, who](Widget&, TouchEventType t) { log.push_back(who + ":" + name(t)); });
  }
  static void touch(TouchPhase phase, Vec2 at) { eventDispatcher().dispatchTouch(phase, 1, at); }
  void tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
  }

  std::shared_ptr<Button> button;
  std::vector<std::string> log;
};

TEST_F(WidgetTouch, ButtonActsWhenTheTouchEndsOnIt) {
  touch(TouchPhase::Began, {180, 110});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->currentImage(), "btn_down.png");
  EXPECT_FLOAT_EQ(button->currentZoom(), 1.1f);
  touch(TouchPhase::Moved, {185, 105});
  touch(TouchPhase::Ended, {185, 105});
  // A click comes in addition to the touch events and after "ended", so a handler for the click
  // runs once the touch handler is done.
  EXPECT_THAT(log, ElementsAre("button:began", "button:moved", "button:ended", "click"));
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->currentImage(), "btn.png");
}

TEST_F(WidgetTouch, LiftedOutsideIsCancelledWithoutClick) {
  touch(TouchPhase::Began, {200, 100});
  // Far outside the button, yet it still gets the move: a touch stays with the widget that took it
  // at its start. Where the finger lifts only decides between "ended" with a click and "canceled"
  // without one.
  touch(TouchPhase::Moved, {400, 400});
  EXPECT_FALSE(button->isHighlighted());  // the pressed look follows the finger
  touch(TouchPhase::Ended, {400, 400});
  EXPECT_THAT(log, ElementsAre("button:began", "button:moved", "button:canceled"));
}

TEST_F(WidgetTouch, WhoTakesTheTouch) {
  struct Case {
    const char* what;
    std::function<void(Button&)> change;
    Vec2 at;
    bool taken;
  };
  // The edge belongs to the button: (250, 120) is its corner and is taken, while x = 251 is not.
  // Scaled by 2 about its centre it spans x 100 to 300 and y 60 to 140, which takes in (290, 130).
  const Case cases[] = {
      {"inside", [](Button&) {}, {151, 81}, true},
      {"on the edge", [](Button&) {}, {250, 120}, true},
      {"outside", [](Button&) {}, {251, 100}, false},
      {"disabled", [](Button& b) { b.setEnabled(false); }, {200, 100}, false},
      {"not bright still takes taps", [](Button& b) { b.setBright(false); }, {200, 100}, true},
      {"touch off", [](Button& b) { b.setTouchEnabled(false); }, {200, 100}, false},
      {"hidden parent", [](Button& b) { b.parent()->setVisible(false); }, {200, 100}, false},
      {"scaled up", [](Button& b) { b.setScale(2); }, {290, 130}, true},
  };
  for (const auto& c : cases) {
    // Every case gets a new button, because the changes would otherwise add up. The scene is shown
    // again for the same reason: it is the parent that the "hidden parent" case hides. These
    // buttons have no click listener, so the log holds touch events alone.
    button->removeFromParent();
    scene->setVisible(true);
    button = Button::create("btn.png");
    button->setPosition(200, 100);
    record(*button, "button");
    scene->addChild(button);
    log.clear();
    c.change(*button);
    tap(c.at);
    EXPECT_EQ(!log.empty(), c.taken) << c.what;
  }
}

TEST_F(WidgetTouch, SwallowingDecidesWhetherTheWidgetBelowSeesTheTouch) {
  auto below = Panel::create();
  below->setContentSize({1024, 640});
  below->setTouchEnabled(true);
  record(*below, "panel");
  // The lower z order puts the panel beneath the button, so the button is asked first.
  scene->addChild(below, -1);

  tap({200, 100});
  EXPECT_THAT(log, ElementsAre("button:began", "button:ended", "click"));
  log.clear();
  button->setSwallowTouches(false);
  tap({200, 100});
  // Each phase runs through the widgets from top to bottom. The click belongs to the button's
  // turn, so it comes before the panel hears of the release.
  EXPECT_THAT(log, ElementsAre("button:began", "panel:began", "button:ended", "click", "panel:ended"));
}

TEST_F(WidgetTouch, ClippedAwayPartsOfAWidgetTakeNoTouch) {
  auto clip = ClippingNode::create();
  // The clip node stays at the origin, so the region is in scene coordinates: x 150 to 200. The
  // tap at 240 is on the button but outside the region, the one at 160 is inside both.
  clip->setClippingRegion({150, 80, 50, 40});  // the button's left half
  button->removeFromParent();
  clip->addChild(button);
  scene->addChild(clip);
  tap({240, 100});
  EXPECT_TRUE(log.empty());
  tap({160, 100});
  EXPECT_THAT(log, ElementsAre("button:began", "button:ended", "click"));
}

TEST_F(WidgetTouch, AReleaseLostWhileInputWasOffDoesNotLeaveTheButtonStuck) {
  touch(TouchPhase::Began, {200, 100});
  eventDispatcher().setEnabled(false);  // a touch lock comes on while the finger is down
  touch(TouchPhase::Ended, {200, 100});
  eventDispatcher().setEnabled(true);
  // The dispatcher dropped the release, so the button still believes it is pressed. The next press
  // with the same finger id first cancels the old touch and then starts a new one, and the lost
  // touch never gives a click.
  EXPECT_TRUE(button->isHighlighted());
  tap({200, 100});
  EXPECT_THAT(log, ElementsAre("button:began", "button:canceled", "button:began", "button:ended", "click"));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTouch, HandlerMayRemoveTheButton) {
  // Takes the place of the fixture's click listener, so "click" is logged once. It gives up both
  // the scene's and the test's reference while the button is still calling it.
  button->addClickEventListener([this](Widget& w) {
    log.push_back("click");
    w.removeFromParent();
    button.reset();
  });
  tap({200, 100});
  EXPECT_THAT(log, ElementsAre("button:began", "button:ended", "click"));
  tap({200, 100});
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(WidgetTouch, CheckBoxFlipsOnTapAndStaysQuietWhenSetInCode) {
  auto box = CheckBox::create("box.png", "tick.png");
  box->setContentSize({40, 40});
  box->setPosition(500, 300);
  std::vector<CheckBoxEvent> events;
  box->addEventListener([&](CheckBox&, CheckBoxEvent e) { events.push_back(e); });
  scene->addChild(box);

  tap({500, 300});
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(box->currentCross(), "tick.png");
  tap({500, 300});
  EXPECT_FALSE(box->isSelected());
  // Only taps report: this call changes the state but adds no third event to the list.
  box->setSelected(true);
  EXPECT_THAT(events, ElementsAre(CheckBoxEvent::Selected, CheckBoxEvent::Unselected));
}

TEST_F(WidgetTouch, TappingATextFieldGivesItTheKeyboard) {
  auto field = TextField::create("name", "", 20);
  field->setContentSize({200, 30});
  field->setPosition(500, 500);
  std::vector<TextFieldEvent> events;
  field->addEventListener([&](TextField&, TextFieldEvent e) { events.push_back(e); });
  scene->addChild(field);
  tap({500, 500});
  EXPECT_TRUE(field->isAttached());
  // The test still holds the field, so it is leaving the scene, and not destruction, that detaches
  // it.
  field->removeFromParent();  // leaving the screen closes the keyboard
  EXPECT_EQ(TextField::attachedField(), nullptr);
  EXPECT_THAT(events, ElementsAre(TextFieldEvent::AttachWithIme, TextFieldEvent::DetachWithIme));
}

TEST_F(WidgetTouch, SliderFollowsTheFingerWithinItsRange) {
  auto slider = Slider::create();
  slider->setContentSize({200, 20});
  slider->setAnchorPoint({0, 0});
  slider->setPosition(100, 500);
  std::vector<float> seen;
  slider->addEventListener([&](Slider& s, SliderEvent) { seen.push_back(s.percent()); });
  scene->addChild(slider);

  touch(TouchPhase::Began, {150, 510});
  touch(TouchPhase::Moved, {250, 510});
  touch(TouchPhase::Moved, {900, 510});  // past the end: held at 100
  touch(TouchPhase::Ended, {900, 510});
  // The slider spans x 100 to 300, so percent = (x - 100) / 200 * 100: 150 gives 25 and 250 gives
  // 75. The press already reports a value, and the release at the same spot adds none.
  EXPECT_THAT(seen, ElementsAre(25.0f, 75.0f, 100.0f));
}

}  // namespace
