/*
 * Drives scroll, list and page views with synthetic touches and wheel notches sent through the
 * global event dispatcher, then checks container positions and reported events. The fixtures put a
 * view into the test's scene, and frames() lets timed motion such as springing back or page
 * turning run before a position is read. Positions are those of the inner container relative to
 * its view, so expected values follow from the two sizes. Drags and wheel turns act within the
 * dispatch call; animated scrolls need frames.
 */
#include "EngineFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Each touch uses the same id, 1, so a gesture has to end before the next begins unless a test
// loses the release on purpose.
void touch(TouchPhase phase, Vec2 at) { eventDispatcher().dispatchTouch(phase, 1, at); }

// Moves in quarters of the way, the last one landing on `to` itself, so the release adds no
// distance. No frame runs in between: an offset read right after shows the drag alone.
void drag(Vec2 from, Vec2 to) {
  touch(TouchPhase::Began, from);
  const int steps = 4;
  for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, lerp(from, to, float(i) / steps));
  touch(TouchPhase::Ended, to);
}

// A 300 x 200 vertical view at the scene's origin over 300 x 1000 of content.
class Scrolling : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = ScrollView::create();
    view->setContentSize({300, 200});
    view->setInnerContainerSize({300, 1000});
    view->addEventListener([this](ScrollView&, ScrollViewEvent e) { events.push_back(e); });
    scene->addChild(view);
  }
  // With 200 of view over 1000 of content this is 200 - 1000 = -800 at the top and 0 at the
  // bottom; dragging up raises it.
  float offset() const { return view->innerContainerPosition().y; }

  std::shared_ptr<ScrollView> view;
  std::vector<ScrollViewEvent> events;
};

TEST_F(Scrolling, StartsAtTheTopAndJumpsToEdgesAndPercents) {
  EXPECT_EQ(offset(), -800.0f);
  view->jumpToBottom();
  EXPECT_EQ(offset(), 0.0f);
  EXPECT_THAT(events, Contains(ScrollViewEvent::ScrollToBottom));
  // Percents count from the top: -800 + 0.25 * 800 = -600.
  view->jumpToPercentVertical(25);
  EXPECT_EQ(offset(), -600.0f);
  view->jumpToTop();
  EXPECT_EQ(offset(), -800.0f);
  view->setInnerContainerPosition({0, 500});  // clamped
  EXPECT_EQ(offset(), 0.0f);
}

TEST_F(Scrolling, InnerContainerIsNeverSmallerThanTheView) {
  // Both dimensions are raised to the view's own. Growing the view later must raise the container
  // again, here from 200 to 400 high.
  view->setInnerContainerSize({100, 50});
  EXPECT_EQ(view->innerContainerSize(), (Size{300, 200}));
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, 0}));
  view->setContentSize({300, 400});
  EXPECT_EQ(view->innerContainerSize(), (Size{300, 400}));
}

TEST_F(Scrolling, ScrollToBottomTakesItsTimeAndLandsExactly) {
  view->scrollToBottom(0.5f, true);
  // Read in the middle of the motion, to tell a timed scroll from a jump; the 20 further frames
  // carry it past its end.
  frames(15);
  EXPECT_GT(offset(), -800.0f);
  EXPECT_LT(offset(), 0.0f);
  frames(20);
  EXPECT_EQ(offset(), 0.0f);
  EXPECT_FALSE(view->isAutoScrolling());
  EXPECT_EQ(std::count(events.begin(), events.end(), ScrollViewEvent::AutoscrollEnded), 1);
}

TEST_F(Scrolling, DragMovesTheContentAndStopsAtTheEdgeWithoutBounce) {
  drag({150, 50}, {150, 150});
  EXPECT_EQ(offset(), -700.0f);
  // Five drags of 180 ask for 900 when 700 are left, so the clamp at 0 is certain to be met.
  for (int i = 0; i < 5; ++i) drag({150, 10}, {150, 190});
  EXPECT_EQ(offset(), 0.0f);
  EXPECT_THAT(events, Not(Contains(ScrollViewEvent::BounceBottom)));
}

TEST_F(Scrolling, WithBounceAPullPastTheTopSpringsBack) {
  view->setBounceEnabled(true);
  drag({150, 150}, {150, 50});  // pulls the top edge down past its place
  // Still displaced, because the spring back is an animation and no frame has run since the
  // release.
  EXPECT_LT(offset(), -800.0f);
  EXPECT_THAT(events, Contains(ScrollViewEvent::BounceTop));
  frames(30);
  EXPECT_EQ(offset(), -800.0f);
}

// The item gets the touch first and the view takes it over once it becomes a drag. The item must
// then see a cancel instead of an end, or a scroll that starts on a button would also click it.
TEST_F(Scrolling, TapReachesTheItemButADragIsTakenFromIt) {
  auto item = Button::create();
  item->setContentSize({100, 50});
  item->setPosition(150, 900);  // inner coordinates: shown at y 100 while at the top
  std::vector<std::string> log;
  item->addTouchEventListener([&](Widget&, TouchEventType t) {
    log.push_back(t == TouchEventType::Began ? "began" : t == TouchEventType::Ended ? "ended" : t == TouchEventType::Canceled ? "canceled" : "moved");
  });
  int clicks = 0;
  item->addClickEventListener([&](Widget&) { ++clicks; });
  view->addChild(item);

  touch(TouchPhase::Began, {150, 100});
  touch(TouchPhase::Ended, {150, 100});
  EXPECT_EQ(clicks, 1);
  // Cleared so that the first and last entries below belong to the drag and not to the tap.
  log.clear();

  // The cancel comes even though the content, already at its edge, cannot follow the finger.
  drag({150, 100}, {150, 40});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.front(), "began");
  EXPECT_EQ(log.back(), "canceled");
  EXPECT_EQ(offset(), -800.0f);  // already at the top: a downward drag stays there
  drag({150, 100}, {150, 160});
  EXPECT_EQ(offset(), -740.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, ANonSwallowingItemDoesNotMakeTheDragCountTwice) {
  auto item = Button::create();
  item->setContentSize({100, 50});
  item->setPosition(150, 900);
  item->setSwallowTouches(false);  // the view below takes the touch as well
  view->addChild(item);
  // Both the item and the view hear this touch. The 60 points must be applied once: -800 + 60 =
  // -740, where counting them twice would give -680.
  drag({150, 100}, {150, 160});
  EXPECT_EQ(offset(), -740.0f);
}

TEST_F(Scrolling, DragsStillWorkAfterAnItemsReleaseWasLost) {
  auto item = Button::create();
  item->setContentSize({100, 50});
  item->setPosition(150, 900);
  view->addChild(item);
  touch(TouchPhase::Began, {150, 100});
  touch(TouchPhase::Moved, {150, 130});
  eventDispatcher().setEnabled(false);  // input off before the finger lifts
  touch(TouchPhase::Ended, {150, 130});
  eventDispatcher().setEnabled(true);
  // Taken after the lost release, so whatever the first gesture moved is left out and the second
  // drag's 60 is measured alone. That drag reuses touch id 1, which the view has never seen
  // lifted.
  const float before = offset();
  drag({250, 20}, {250, 80});  // on the view itself, away from the item
  EXPECT_EQ(offset(), before + 60.0f);
}

TEST_F(Scrolling, ItemsScrolledOutOfTheViewCannotBeTapped) {
  auto item = Button::create();
  item->setContentSize({100, 50});
  item->setPosition(150, 100);  // inner coordinates: below the view while at the top
  int clicks = 0;
  item->addClickEventListener([&](Widget&) { ++clicks; });
  view->addChild(item);
  // Inner y 100 lies at 100 - 800 = -700 in the scene. The touch is exactly on the button, so what
  // must reject it is the view's own bounds.
  touch(TouchPhase::Began, {150, -700});
  touch(TouchPhase::Ended, {150, -700});
  EXPECT_EQ(clicks, 0);
}

// Positive notches turn away from the user and scroll towards the top; negative ones scroll
// towards the bottom.
void wheel(Vec2 at, float notchesUp) { eventDispatcher().dispatchWheel(at, {0, notchesUp}); }

TEST_F(Scrolling, TheWheelMovesByStepsWithinTheEdgesAndReportsAsADragDoes) {
  view->setBounceEnabled(true);  // a drag could pull past an edge; the wheel stops at it
  wheel({150, 100}, -1);         // towards the user: what lies below comes up
  EXPECT_EQ(offset(), -800.0f + ScrollView::kWheelStep);
  EXPECT_THAT(events, ElementsAre(ScrollViewEvent::ScrollingBegan, ScrollViewEvent::Scrolling,
                                  ScrollViewEvent::ContainerMoved, ScrollViewEvent::ScrollingEnded));
  events.clear();
  wheel({150, 100}, 3);  // back up, and no further than the top
  EXPECT_EQ(offset(), -800.0f);
  EXPECT_THAT(events, Contains(ScrollViewEvent::ScrollToTop));
  events.clear();
  wheel({150, 100}, 1);  // at the top already: nothing moves, nothing is reported
  EXPECT_THAT(events, ElementsAre());
  // Ends at the bottom, where one notch up has room to move. The two checks that follow send such
  // a notch, so an unchanged offset shows that it was refused and not merely clamped.
  wheel({150, 100}, -100);
  EXPECT_EQ(offset(), 0.0f);
  wheel({150, 300}, 1);  // above the view
  EXPECT_EQ(offset(), 0.0f);
  view->setScrollingEnabled(false);
  wheel({150, 100}, 1);
  EXPECT_EQ(offset(), 0.0f);
}

TEST_F(Scrolling, TheWheelScrollsTheInnermostViewUnderThePointerAndNotWhatIsCovered) {
  // A sideways list at the view's top, holding a button under the pointer.
  auto strip = ListView::create();
  strip->setDirection(ScrollDirection::Horizontal);
  strip->setAnchorPoint({0, 0});
  strip->setContentSize({300, 100});
  strip->setPosition(0, 900);  // inner coordinates: shown at y 100..200 while at the top
  // Six cells of 100 make 600 of content in a strip 300 wide, which leaves it room to turn.
  for (int i = 0; i < 6; ++i) {
    auto cell = Button::create();
    cell->setContentSize({100, 100});
    strip->pushBackCustomItem(cell);
  }
  view->addChild(strip);
  wheel({150, 150}, -1);  // over a cell: the strip turns right, the view stays
  EXPECT_EQ(strip->innerContainerPosition().x, -ScrollView::kWheelStep);
  EXPECT_EQ(offset(), -800.0f);
  wheel({150, 50}, -1);  // below the strip: the view itself
  EXPECT_EQ(offset(), -800.0f + ScrollView::kWheelStep);

  auto cover = Panel::create();  // a popup's layer takes every touch, and so the wheel
  cover->setContentSize({1024, 640});
  cover->setTouchEnabled(true);
  scene->addChild(cover);
  wheel({150, 50}, -1);
  EXPECT_EQ(offset(), -800.0f + ScrollView::kWheelStep);
}

std::shared_ptr<Panel> row(float height) {
  auto p = Panel::create();
  p->setContentSize({100, height});
  return p;
}

// Item positions count from the container's bottom. The height is 40 + 60 + 30 plus two margins of
// 10, so 150: c sits at 0, b at 30 + 10 = 40 and a at 40 + 60 + 10 = 110. Removing a takes its
// margin along and leaves 60 + 10 + 30 = 100, with b still at 40.
TEST(ListViewItems, StackFromTheTopWithMarginsAndFollowChanges) {
  auto list = ListView::create();
  list->setContentSize({100, 100});
  list->setItemsMargin(10);
  auto a = row(40), b = row(60), c = row(30);
  list->pushBackCustomItem(a);
  list->pushBackCustomItem(c);
  list->insertCustomItem(b, 1);
  EXPECT_EQ(list->indexOf(b.get()), 1);
  EXPECT_EQ(list->innerContainerSize(), (Size{100, 150}));
  EXPECT_EQ(a->position().y, 110.0f);
  EXPECT_EQ(b->position().y, 40.0f);
  EXPECT_EQ(c->position().y, 0.0f);
  EXPECT_EQ(list->innerContainerPosition().y, -50.0f);  // the first item shows at the top

  list->removeItem(0);
  EXPECT_EQ(list->items().size(), 2u);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(list->innerContainerSize(), (Size{100, 100}));
  EXPECT_EQ(b->position().y, 40.0f);

  list->removeAllItems();
  EXPECT_TRUE(list->items().empty());
  EXPECT_EQ(list->item(0), nullptr);
  list->removeItem(5);  // nothing there: no harm
}

TEST(ListViewItems, JumpToItemShowsItAtTheTopAsFarAsTheListGoes) {
  auto list = ListView::create();
  list->setContentSize({100, 100});
  for (int i = 0; i < 10; ++i) list->pushBackCustomItem(row(50));
  list->jumpToItem(4);
  // The content is 500 high, so the top is at 100 - 500 = -400. Four rows of 50 lie above item 4,
  // giving -400 + 200 = -200. Item 9 would need -400 + 450 = 50, which is clamped to 0.
  EXPECT_EQ(list->innerContainerPosition().y, -200.0f);
  list->jumpToItem(9);  // the last rows cannot reach the top
  EXPECT_EQ(list->innerContainerPosition().y, 0.0f);
}

// Three pages, each as wide as the view, so page n shows at container x = -300 * n. `turns` counts
// page events, which lets the tests tell a real page change from a drag that springs back.
class Paging : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pages = PageView::create();
    pages->setContentSize({300, 200});
    for (int i = 0; i < 3; ++i) pages->addPage(Panel::create());
    pages->addPageEventListener([this](PageView&, PageViewEvent) { ++turns; });
    scene->addChild(pages);
  }
  std::shared_ptr<PageView> pages;
  int turns = 0;
};

TEST_F(Paging, DragTurnsPagesAndShortDragsSpringBack) {
  // The panels were added without a size; the view gives them its own.
  EXPECT_EQ(pages->page(1)->contentSize(), (Size{300, 200}));
  // 150 of 300 points is enough to turn the page, while the 20 of the next drag is not and must
  // raise no event.
  drag({250, 100}, {100, 100});
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_EQ(pages->innerContainerPosition().x, -300.0f);
  EXPECT_EQ(turns, 1);

  drag({150, 100}, {130, 100});  // too short
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_EQ(pages->innerContainerPosition().x, -300.0f);
  EXPECT_EQ(turns, 1);

  pages->scrollToPage(2);
  frames(30);
  EXPECT_EQ(turns, 2);
  drag({100, 100}, {290, 100});
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
}

TEST_F(Paging, TheWheelTurnsOnePagePerNotch) {
  wheel({150, 100}, -1);
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_EQ(pages->innerContainerPosition().x, -300.0f);
  EXPECT_EQ(turns, 1);
  // From page 1 only one page is left, so five notches make a single turn and a single event.
  wheel({150, 100}, -5);  // no page past the last
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 2u);
  EXPECT_EQ(turns, 2);
  wheel({150, 100}, 1);
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_EQ(turns, 3);
}

TEST_F(Paging, PartsOfANotchAddUpToAPage) {
  for (int i = 0; i < 3; ++i) wheel({150, 100}, -0.3f);  // a touchpad's small steps
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 0u);
  wheel({150, 100}, -0.3f);
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  wheel({150, 100}, -0.5f);
  wheel({150, 100}, 0.6f);  // the other way: what was gathered the first way is dropped
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  wheel({150, 100}, 0.5f);
  frames(30);
  EXPECT_EQ(pages->currentPageIndex(), 0u);
}

TEST_F(Paging, RemovingPagesKeepsTheCurrentIndexValid) {
  pages->setCurrentPageIndex(2);
  pages->removePage(2);
  // Removing the current last page moves the index to its predecessor, and the container follows
  // without any frame running. Neither this nor setting the index reports a page event, hence 0
  // turns at the end.
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_EQ(pages->innerContainerPosition().x, -300.0f);
  pages->removeAllPages();
  EXPECT_EQ(pages->currentPageIndex(), 0u);
  EXPECT_EQ(turns, 0);
}

}  // namespace
