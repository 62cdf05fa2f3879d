// The tutorial overlay holds input off while it waits to point, and once it is up lets go of
// every hold, its own and other windows'; when the control it is to point at leaves the screen
// during that wait, no overlay comes and input comes back. An overlay left
// untapped goes with its screen: no tap on the next screen reaches its callback. The wheel moves
// nothing beneath a forced step or a dialogue, and scrolls the screen beneath a free step.
#include "UiKitData.h"
#include "engine/CapturedLog.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TouchLock.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using app::NewGuildeLayer;
using app::TouchLock;

class TutorialOverlayLock : public uikit::UiKitDataTest {
 protected:
  void TearDown() override {
    NewGuildeLayer::close();
    UiKitDataTest::TearDown();
  }
  std::shared_ptr<engine::Button> control() {
    auto button = engine::Button::create();
    button->setContentSize({120, 60});
    button->setPosition(300, 200);
    scene->addChild(button);
    return button;
  }
};

TEST_F(TutorialOverlayLock, InputWaitsForThePointerAndComesBackWithIt) {
  auto button = control();
  int tapped = 0;
  NewGuildeLayer::show(button.get(), [&] { ++tapped; });
  EXPECT_EQ(TouchLock::shared().count(), 1) << "input is off while the overlay waits";
  seconds(NewGuildeLayer::kShowDelay + 0.1f);
  ASSERT_NE(NewGuildeLayer::current(), nullptr);
  EXPECT_EQ(TouchLock::shared().count(), 0);
  tap(*button);
  EXPECT_EQ(tapped, 1);
}

TEST_F(TutorialOverlayLock, AnOverlayUpLetsGoOfTheHoldsOfOtherWindows) {
  auto button = control();
  auto intro = TouchLock::shared().hold();  // a screen's opening still running
  int tapped = 0;
  NewGuildeLayer::show(button.get(), [&] { ++tapped; });
  seconds(NewGuildeLayer::kShowDelay + 0.1f);
  ASSERT_NE(NewGuildeLayer::current(), nullptr);
  EXPECT_EQ(TouchLock::shared().count(), 0);
  tap(*button);
  EXPECT_EQ(tapped, 1) << "the first tap on the hand lands";
  // The opening ends later, while a window's effect holds input: that hold stays.
  auto popup = TouchLock::shared().hold();
  intro.reset();
  EXPECT_FALSE(engine::eventDispatcher().isEnabled());
  popup.reset();
  EXPECT_TRUE(engine::eventDispatcher().isEnabled());

  auto held = TouchLock::shared().hold();
  NewGuildeLayer::showDialogue([&] { ++tapped; }, 0);
  EXPECT_EQ(TouchLock::shared().count(), 0) << "a dialogue lets go of every hold as well";
  EXPECT_FALSE(held->held());
}

// The hand and its touch box stand on the middle of what the control shows, whichever point
// of it is its anchor: a cell's touch panel anchored at its corner is tapped at its middle. The
// log names that point in window pixels (y down from the top of the 1024 x 640 window), for
// whoever drives the window from outside.
TEST_F(TutorialOverlayLock, TheHandStandsOnTheMiddleOfTheControl) {
  struct Case {
    const char* name;
    engine::Vec2 anchor;
    engine::Vec2 middle;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"anchored at its middle", {0.5f, 0.5f}, {300, 200}, "tutorial hand at 300,440 (window pixels), step 0"},
      {"anchored at its lower left corner", {0, 0}, {360, 230}, "tutorial hand at 360,410 (window pixels), step 0"},
      {"anchored at its top right corner", {1, 1}, {240, 170}, "tutorial hand at 240,470 (window pixels), step 0"}};
  ASSERT_EQ(engine::Director::instance().screen().frameSize, engine::Size(1024, 640));
  for (const Case& c : cases) {
    auto button = control();
    button->setAnchorPoint(c.anchor);
    int tapped = 0;
    CapturedLog log;
    NewGuildeLayer::show(button.get(), [&] { ++tapped; });
    seconds(NewGuildeLayer::kShowDelay + 0.1f);
    ASSERT_NE(NewGuildeLayer::current(), nullptr) << c.name;
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), c.logged), log.lines.end()) << c.name;
    const engine::Node* hand = NewGuildeLayer::current()->findByName("TX_yindao");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent()->convertToWorldSpace(hand->position()), c.middle) << c.name;
    const engine::Rect box = NewGuildeLayer::touchBox();
    EXPECT_EQ(engine::Vec2(box.midX(), box.midY()), c.middle) << c.name;
    tap(*button);
    EXPECT_EQ(tapped, 1) << c.name << ": a tap on the control's middle is the hand's";
    button->removeFromParent();
  }
}

TEST_F(TutorialOverlayLock, AControlThatLeavesDuringTheWaitGivesInputBackWithoutAnOverlay) {
  struct Case {
    const char* how;
    bool cleanup;  // removed for good, or taken off to be put back later
    bool keep;     // the screen still holds the control
  } cases[] = {{"removed and dropped", true, false}, {"taken off and kept", false, true}, {"removed but kept", true, true}};
  for (const Case& c : cases) {
    auto button = control();
    int tapped = 0;
    NewGuildeLayer::show(button.get(), [&] { ++tapped; });
    ASSERT_EQ(TouchLock::shared().count(), 1) << c.how;
    scene->removeChild(button.get(), c.cleanup);
    if (!c.keep) button.reset();
    seconds(NewGuildeLayer::kShowDelay + 0.5f);
    EXPECT_EQ(NewGuildeLayer::current(), nullptr) << c.how << ": nothing to point at";
    EXPECT_EQ(TouchLock::shared().count(), 0) << c.how << ": input comes back";
    if (button) {
      // Put back later, the control gets no stale pointer either.
      scene->addChild(button);
      seconds(NewGuildeLayer::kShowDelay + 0.5f);
      EXPECT_EQ(NewGuildeLayer::current(), nullptr) << c.how;
      EXPECT_EQ(TouchLock::shared().count(), 0) << c.how;
      scene->removeChild(button.get());
    }
    EXPECT_EQ(tapped, 0) << c.how;
    TouchLock::shared().AllenableTouch();
  }
}

// A forced hand only on what a player can tap: a hidden control (itself or through a parent), a
// disabled one or one whose middle lies off the screen gets no overlay; the warning names the
// step and the control, the step becomes 0 on this client only (the server keeps its save) and
// input comes back. A tappable control at the screen's edge still gets its hand.
TEST_F(TutorialOverlayLock, AControlAPlayerCannotTapGetsNoHandAndTheStepStops) {
  struct Case {
    const char* what;
    std::function<void(engine::Button&, engine::Node& parent)> spoil;
    bool refused;
  };
  const Case cases[] = {
      {"hidden", [](engine::Button& b, engine::Node&) { b.setVisible(false); }, true},
      {"hidden by its parent", [](engine::Button&, engine::Node& p) { p.setVisible(false); }, true},
      {"disabled", [](engine::Button& b, engine::Node&) { b.setEnabled(false); }, true},
      {"touch flag off but enabled", [](engine::Button& b, engine::Node&) { b.setTouchEnabled(false); }, false},
      {"off the right edge", [](engine::Button& b, engine::Node&) { b.setPosition(1530, 190); }, true},
      {"below the bottom", [](engine::Button& b, engine::Node&) { b.setPosition(300, -40); }, true},
      {"at the right edge, middle inside", [](engine::Button& b, engine::Node&) { b.setPosition(1020, 190); }, false},
  };
  NewGuildeLayer::install(model.get(), nullptr);
  for (const Case& c : cases) {
    model->roleData().player_info().guide = 67;  // a forced step of the tutorial's table
    auto parent = engine::Panel::create();
    scene->addChild(parent);
    auto button = engine::Button::create();
    button->setName("Button_target");
    button->setContentSize({120, 60});
    button->setPosition(300, 200);
    parent->addChild(button);
    c.spoil(*button, *parent);
    CapturedLog log;
    NewGuildeLayer::show(button.get(), [] {});
    seconds(NewGuildeLayer::kShowDelay + 0.1f);
    const bool warned = std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
      return line.starts_with("tutorial target refused: step 67, Button_target");
    });
    EXPECT_EQ(NewGuildeLayer::current() == nullptr, c.refused) << c.what;
    EXPECT_EQ(warned, c.refused) << c.what;
    EXPECT_EQ(model->roleData().player_info().guide, c.refused ? 0 : 67) << c.what;
    EXPECT_EQ(NewGuildeLayer::stoppedUntilLogin(), c.refused) << c.what << ": no later stretch before the next login";
    NewGuildeLayer::install(model.get(), nullptr);  // as the next login's client does
    EXPECT_EQ(TouchLock::shared().count(), 0) << c.what << ": input comes back";
    NewGuildeLayer::close();
    parent->removeFromParent();
  }
  NewGuildeLayer::install(nullptr, nullptr);
}

TEST_F(TutorialOverlayLock, AnOverlayLeftUntappedGoesWithItsScreen) {
  int tapped = 0;
  NewGuildeLayer::showDialogue([&] { ++tapped; }, 0);
  ASSERT_NE(NewGuildeLayer::current(), nullptr);
  engine::Director::instance().replaceScene(engine::Scene::create());
  seconds(0.1f);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {512, 320});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {512, 320});
  EXPECT_EQ(tapped, 0) << "the screen it belonged to is gone";
}

// The hand points at a row of a list that the wheel could scroll (a pet list, the campaign's map).
TEST_F(TutorialOverlayLock, TheWheelMovesNothingUnderAForcedStepOrADialogue) {
  struct Case {
    const char* name;
    double step;  // 10 is a forced step of the tutorial's table, 138 a free one
    bool dialogue;
    bool scrolls;
  } cases[] = {{"forced step", 10, false, false}, {"dialogue", 10, true, false}, {"free step", 138, false, true}};
  NewGuildeLayer::install(model.get(), nullptr);
  for (const Case& c : cases) {
    model->roleData().player_info().guide = c.step;
    auto list = engine::ListView::create();
    list->setContentSize({300, 300});
    list->setPosition(200, 100);
    list->setAnchorPoint({0, 0});
    for (int i = 0; i < 10; ++i) {
      auto row = engine::Panel::create();
      row->setContentSize({300, 100});
      list->pushBackCustomItem(row);
    }
    auto button = engine::Button::create();
    button->setContentSize({120, 60});
    button->setPosition(150, 50);
    list->items().front()->addChild(button);
    scene->addChild(list);
    seconds(0.1f);
    const float top = list->innerContainerPosition().y;
    if (c.dialogue) NewGuildeLayer::showDialogue([] {}, 0);
    else NewGuildeLayer::show(button.get(), [] {});
    seconds(NewGuildeLayer::kShowDelay + 0.1f);
    ASSERT_NE(NewGuildeLayer::current(), nullptr) << c.name;
    const engine::Vec2 hand = button->convertToWorldSpace({60, 30});
    for (engine::Vec2 at : {hand, engine::Vec2{350, 350}}) {  // inside the hand's box, and beside it
      for (int notch = 0; notch < 5; ++notch) engine::eventDispatcher().dispatchWheel(at, {0, -1});
    }
    if (c.scrolls) EXPECT_GT(list->innerContainerPosition().y, top) << c.name;
    else EXPECT_EQ(list->innerContainerPosition().y, top) << c.name;
    EXPECT_NE(NewGuildeLayer::current(), nullptr) << c.name << ": the wheel does not end the tutorial";
    EXPECT_EQ(model->roleData().player_info().guide, c.step) << c.name;
    NewGuildeLayer::close();
    list->removeFromParent();
  }
  NewGuildeLayer::install(nullptr, nullptr);
}

}  // namespace
