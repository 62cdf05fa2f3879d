/*
 * Sends touches, keys, custom events and app notices through the event dispatcher and compares
 * what the listeners recorded with the expected order. A touch is first offered to listeners in
 * its Began phase; those whose began returns true have claimed it and hear its later phases. A
 * listener lasts only as long as its ListenerRegistration, so the tests hold the registrations in
 * locals even where they never use them again. Node listeners also depend on their node being in
 * the running scene and not paused.
 */
#include "EngineFixture.h"

#include "engine/event/EventDispatcher.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using enginetest::EngineTest;
using ::testing::ElementsAre;

// Listeners that write what they saw into one shared log.
class EventTest : public EngineTest {
 protected:
  EventDispatcher& events() { return eventDispatcher(); }

  // Builds handlers that log each phase under the given name. The claim flag becomes the return
  // value of began, and swallow decides whether a claim also keeps the touch from listeners
  // further on. The handlers write through this, so their registrations must end before the
  // fixture does.
  TouchHandlers recorder(const std::string& name, bool claim, bool swallow = false) {
    TouchHandlers h;
    h.swallow = swallow;
    h.began = [this, name, claim](const Touch&, EventControl&) {
      log.push_back(name + ":began");
      return claim;
    };
    h.moved = [this, name](const Touch&, EventControl&) { log.push_back(name + ":moved"); };
    h.ended = [this, name](const Touch&, EventControl&) { log.push_back(name + ":ended"); };
    h.cancelled = [this, name](const Touch&, EventControl&) { log.push_back(name + ":cancelled"); };
    return h;
  }
  NodePtr addNode(Node& parent, int z = 0) {
    auto n = Node::create();
    parent.addChild(n, z);
    return n;
  }
  // One whole touch. All three phases carry the same id, which is how the dispatcher ties a move
  // or release to its claimers.
  void tap(int id = 1) {
    events().dispatchTouch(TouchPhase::Began, id, {10, 10});
    events().dispatchTouch(TouchPhase::Moved, id, {12, 10});
    events().dispatchTouch(TouchPhase::Ended, id, {12, 10});
  }

  std::vector<std::string> log;
};

// The registrations are made in a mixed order to show that it does not matter. Fixed numbers below
// zero come first, lowest first (-2, -1), then nodes from front to back, then fixed numbers above
// zero. The child at -1 is drawn behind its parent and so comes after it, yet still before "back".
// Nobody claims, so the touch reaches all six.
TEST_F(EventTest, FixedNegativeThenFrontMostNodeThenFixedPositive) {
  auto back = addNode(*scene, 0);
  auto front = addNode(*scene, 5);
  auto frontChild = addNode(*front, -1);  // drawn before its parent
  auto regs = std::vector<ListenerRegistration>{};
  regs.push_back(events().addTouch(1, recorder("fixed+1", false)));
  regs.push_back(events().addTouch(*back, recorder("back", false)));
  regs.push_back(events().addTouch(*frontChild, recorder("frontChild", false)));
  regs.push_back(events().addTouch(*front, recorder("front", false)));
  regs.push_back(events().addTouch(-1, recorder("fixed-1", false)));
  regs.push_back(events().addTouch(-2, recorder("fixed-2", false)));

  events().dispatchTouch(TouchPhase::Began, 1, {0, 0});
  EXPECT_THAT(log, ElementsAre("fixed-2:began", "fixed-1:began", "front:began", "frontChild:began", "back:began",
                               "fixed+1:began"));
}

// The watcher claims first but does not swallow, so the popup still hears began. The popup's claim
// does swallow, so "below" is never asked and hears none of the later phases.
TEST_F(EventTest, SwallowingClaimStopsBeganAndOnlyClaimersFollow) {
  auto popup = addNode(*scene, 10);
  auto below = addNode(*scene, 0);
  auto watcher = events().addTouch(-1, recorder("watcher", true));  // claims without swallowing
  auto p = events().addTouch(*popup, recorder("popup", true, true));
  auto b = events().addTouch(*below, recorder("below", true));
  tap();
  EXPECT_THAT(log, ElementsAre("watcher:began", "popup:began", "watcher:moved", "popup:moved", "watcher:ended",
                               "popup:ended"));

  // Swallowing can be switched off at run time; a refusal in began keeps later moves away.
  log.clear();
  // With swallowing off, the popup's claim no longer ends the walk and "below" can claim too. The
  // refuser, first at -5, is asked once and then left out.
  p.setSwallow(false);
  TouchHandlers refuse = recorder("refuser", false);
  auto r = events().addTouch(-5, refuse);
  tap();
  EXPECT_THAT(log, ElementsAre("refuser:began", "watcher:began", "popup:began", "below:began", "watcher:moved",
                               "popup:moved", "below:moved", "watcher:ended", "popup:ended", "below:ended"));
}

TEST_F(EventTest, StopPropagationEndsTheWalkWithoutClaiming) {
  auto node = addNode(*scene);
  TouchHandlers stopper = recorder("stopper", false);
  // Stopping the walk is separate from claiming: returning false means the stopper hears no move
  // or release, and the node behind it is not even offered the touch.
  stopper.began = [this](const Touch&, EventControl& c) {
    log.push_back("stopper:began");
    c.stopPropagation();
    return false;
  };
  auto s = events().addTouch(-2, stopper);
  auto n = events().addTouch(*node, recorder("node", true));
  tap();
  EXPECT_THAT(log, ElementsAre("stopper:began"));
}

TEST_F(EventTest, GlobalSwitchTransitionsAndInactiveNodesHoldTouchesBack) {
  auto node = addNode(*scene);
  auto reg = events().addTouch(*node, recorder("node", true));
  events().setEnabled(false);
  tap();
  EXPECT_TRUE(log.empty());
  events().setEnabled(true);

  node->pause();
  tap();
  EXPECT_TRUE(log.empty());
  node->resume();

  // This node never joins a scene, so its listener must stay silent in both taps that follow.
  auto offStage = Node::create();
  auto offReg = events().addTouch(*offStage, recorder("offStage", true));
  director().replaceScene(Scene::create(), {TransitionKind::Fade, 0.5f});
  frames(1);
  tap();
  EXPECT_TRUE(log.empty());  // during the transition

  // The fade of 0.5 s takes 30 frames. With the one that started it, 31 have run, so the
  // transition is over and its hold on touches no longer explains the silence.
  frames(30);
  tap();
  EXPECT_TRUE(log.empty());  // the node left with the old scene
}

// Both nodes have the same z, and the one added later is in front, so "other" is asked first. The
// button learns of its loss at the next phase sent, here the move, and gets cancelled in its
// place. After that it is no longer a claimer, so the release reaches only "other". The local
// pointer keeps the button alive: it has left the scene but is not destroyed.
TEST_F(EventTest, ClaimerWhoseNodeLeftHearsCancelledOnceInsteadOfTheRelease) {
  auto button = addNode(*scene);
  auto other = addNode(*scene);
  auto b = events().addTouch(*button, recorder("button", true));
  auto o = events().addTouch(*other, recorder("other", true));
  events().dispatchTouch(TouchPhase::Began, 1, {5, 5});
  button->removeFromParent(false);  // the screen went away while the finger was down
  events().dispatchTouch(TouchPhase::Moved, 1, {6, 5});
  events().dispatchTouch(TouchPhase::Ended, 1, {6, 5});
  EXPECT_THAT(log, ElementsAre("other:began", "button:began", "other:moved", "button:cancelled", "other:ended"));
}

TEST_F(EventTest, RegistrationEndsWithItsScopeAndWithItsNode) {
  {
    auto fixed = events().addTouch(-1, recorder("scoped", true));
    // The only tap that anybody hears: the listener ends with this block, and the later tap finds
    // neither it nor a node.
    tap();
  }
  auto node = addNode(*scene);
  auto reg = events().addTouch(*node, recorder("node", true));
  node->removeFromParent();
  node.reset();  // node destroyed while its registration lives on
  tap();
  EXPECT_THAT(log, ElementsAre("scoped:began", "scoped:moved", "scoped:ended"));
  reg.reset();
  EXPECT_FALSE(reg.active());
}

TEST_F(EventTest, ListenerRemovedInsideAHandlerIsNotCalledAgain) {
  // Declared ahead of the handler that resets it, which captures it by reference; it gets its real
  // registration only after the first listener is added.
  ListenerRegistration second;
  TouchHandlers first = recorder("first", true);
  first.began = [&](const Touch&, EventControl&) {
    log.push_back("first:began");
    // Ends the second listener while the same Began is still being delivered. The walk must
    // notice, so "second" does not hear even this touch.
    second.reset();
    return true;
  };
  auto a = events().addTouch(-2, first);
  second = events().addTouch(-1, recorder("second", true));
  tap();
  EXPECT_THAT(log, ElementsAre("first:began", "first:moved", "first:ended"));
}

TEST_F(EventTest, TouchCarriesStartAndPreviousLocationsAndALostReleaseCancels) {
  std::vector<Touch> seen;
  TouchHandlers h;
  // The comma operator records the touch and then returns true; without that claim the moves would
  // not arrive.
  h.began = [&](const Touch& t, EventControl&) { return seen.push_back(t), true; };
  h.moved = [&](const Touch& t, EventControl&) { seen.push_back(t); };
  auto reg = events().addTouch(0, h);
  events().dispatchTouch(TouchPhase::Began, 3, {1, 1});
  events().dispatchTouch(TouchPhase::Moved, 3, {5, 1});
  events().dispatchTouch(TouchPhase::Moved, 3, {9, 2});
  events().dispatchTouch(TouchPhase::Moved, 4, {0, 0});  // never began: ignored
  ASSERT_EQ(seen.size(), 3u);
  int cancelled = 0;
  h.cancelled = [&](const Touch&, EventControl&) { ++cancelled; };
  auto again = events().addTouch(-1, h);
  events().dispatchTouch(TouchPhase::Began, 5, {1, 1});
  // A second Began with an id still down means the release went missing, so the old touch is
  // cancelled before the new one starts.
  events().dispatchTouch(TouchPhase::Began, 5, {2, 2});  // its release was lost
  EXPECT_EQ(cancelled, 1);
  // Entry 2 is the second move: it started at (1,1), was last at (5,1) and is now at (9,2).
  EXPECT_EQ(seen[2].startLocation, (Vec2{1, 1}));
  EXPECT_EQ(seen[2].previousLocation, (Vec2{5, 1}));
  EXPECT_EQ(seen[2].location, (Vec2{9, 2}));
}

TEST_F(EventTest, KeysCustomEventsAndAppNotices) {
  std::vector<std::string> keys;
  auto node = addNode(*scene);
  KeyHandlers stopping, plain;
  stopping.pressed = [&](KeyCode k, EventControl& c) {
    keys.push_back(k == KeyCode::Back ? "node:back" : "node:other");
    // The node is asked before the fixed listener at 1, so stopping here keeps "fixed" out of the
    // list.
    c.stopPropagation();
  };
  plain.pressed = [&](KeyCode, EventControl&) { keys.push_back("fixed"); };
  auto k1 = events().addKey(*node, stopping);
  auto k2 = events().addKey(1, plain);
  events().dispatchKey(KeyCode::Back, true);
  events().dispatchKey(KeyCode::Back, false);
  EXPECT_THAT(keys, ElementsAre("node:back"));

  std::vector<int> payloads;
  // The listener numbered 2 is added first yet runs second, as the payloads show: 7 from number 1,
  // then 70 from this one. The any_cast throws unless the payload is exactly an int.
  auto late = events().addCustom("Message_AddNewMail", [&](const CustomEvent& e) { payloads.push_back(std::any_cast<int>(e.payload) * 10); }, 2);
  auto early = events().addCustom("Message_AddNewMail", [&](const CustomEvent& e) { payloads.push_back(std::any_cast<int>(e.payload)); }, 1);
  events().dispatchCustom("Message_AddNewMail", 7);
  events().dispatchCustom("Message_Other", 8);
  events().setEnabled(false);
  // Sent while the dispatcher is off, so neither 9 nor 90 appears; it is dropped, not held until
  // later.
  events().dispatchCustom("Message_AddNewMail", 9);
  events().setEnabled(true);
  EXPECT_THAT(payloads, ElementsAre(7, 70));

  std::vector<AppEvent> notices;
  auto app = events().addApp([&](AppEvent e) { notices.push_back(e); });
  events().setEnabled(false);  // app notices ignore the switch
  events().notifyApp(AppEvent::EnterBackground);
  // A repeat of the state the app is already in is not passed on, so four notices give two.
  events().notifyApp(AppEvent::EnterBackground);
  events().notifyApp(AppEvent::EnterForeground);
  events().notifyApp(AppEvent::EnterForeground);
  EXPECT_THAT(notices, ElementsAre(AppEvent::EnterBackground, AppEvent::EnterForeground));
}

}  // namespace
