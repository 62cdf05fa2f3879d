/*
 * Moves an inner panel behind a clipped view and reports what happens through one callback. The
 * container's offset runs from minOffset up to 0 on each axis; as y grows upwards, y 0 shows the
 * bottom of the content and the lowest y its top. Jumps, glides, drags and the wheel all go
 * through placeInner, which sends the events. Touches arrive either on the view itself or through
 * interceptTouch from an item inside it, and intercepting_ decides which of the two drives the
 * drag.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace engine {
namespace {

// A direction that is neither Horizontal nor Vertical passes both tests, so it moves on both axes.
bool movesVertically(ScrollDirection d) { return d != ScrollDirection::Horizontal; }
bool movesHorizontally(ScrollDirection d) { return d != ScrollDirection::Vertical; }

}  // namespace

ScrollView::ScrollView() : inner_(Panel::create()) {
  setClippingEnabled(true);
  setTouchEnabled(true);
  Panel::addChild(inner_);
}

Vec2 ScrollView::minOffset() const {
  const Size view = contentSize();
  const Size inner = inner_->contentSize();
  // A view 300 high over content 1000 high gives -700. The cap at 0 covers content smaller than
  // the view and keeps the low bound from passing the high one in clampOffset.
  return {std::min(view.width - inner.width, 0.0f), std::min(view.height - inner.height, 0.0f)};
}

Vec2 ScrollView::clampOffset(Vec2 p) const {
  const Vec2 low = minOffset();
  return {std::clamp(p.x, low.x, 0.0f), std::clamp(p.y, low.y, 0.0f)};
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  // Passing the container its own size back makes it grow to at least the new view and clamps its
  // offset again.
  setInnerContainerSize(inner_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  const Size view = contentSize();
  const Size old = inner_->contentSize();
  // With a view 300 high and content 1000 high at y -700, the top is at 300; growing the content
  // to 1200 gives y -900, which still shows the top.
  const float top = inner_->position().y + old.height;  // keeps the part shown at the top
  const Size grown{std::max(size.width, view.width), std::max(size.height, view.height)};
  inner_->setContentSize(grown);
  // Sets the position directly, so a change of size sends no scroll events.
  inner_->setPosition(clampOffset({inner_->position().x, top - grown.height}));
}

void ScrollView::setInnerContainerPosition(Vec2 position) { placeInner(clampOffset(position)); }

void ScrollView::setScrollingEnabled(bool on) {
  scrolling_ = on;
  // Ends the drag without a ScrollingEnded event.
  if (!on) drag_.end();
}

void ScrollView::placeInner(Vec2 position) {
  // The container moves before the events go out, so listeners read the new position.
  inner_->setPosition(position);
  emitEvent(ScrollViewEvent::Scrolling);
  emitEvent(ScrollViewEvent::ContainerMoved);
  reportEdges(position);
}

void ScrollView::reportEdges(Vec2 p) {
  // Edges are reported on every placement at or beyond them, not just on arrival. Content that
  // fits the view has a low bound of 0, so it reports both ends at once.
  const Vec2 low = minOffset();
  if (movesVertically(direction_)) {
    if (p.y <= low.y) emitEvent(ScrollViewEvent::ScrollToTop);
    if (p.y >= 0.0f) emitEvent(ScrollViewEvent::ScrollToBottom);
  }
  if (movesHorizontally(direction_)) {
    if (p.x >= 0.0f) emitEvent(ScrollViewEvent::ScrollToLeft);
    if (p.x <= low.x) emitEvent(ScrollViewEvent::ScrollToRight);
  }
}

void ScrollView::emitEvent(ScrollViewEvent event) {
  if (!callback_) return;
  // Calls a copy, so a listener may replace callback_ while it runs.
  auto callback = callback_;
  callback(*this, event);
}

void ScrollView::jumpToTop() { stopAutoScroll(); placeInner({inner_->position().x, minOffset().y}); }
void ScrollView::jumpToBottom() { stopAutoScroll(); placeInner({inner_->position().x, 0.0f}); }
void ScrollView::jumpToLeft() { stopAutoScroll(); placeInner({0.0f, inner_->position().y}); }
void ScrollView::jumpToRight() { stopAutoScroll(); placeInner({minOffset().x, inner_->position().y}); }

void ScrollView::jumpToPercentVertical(float percent) {
  stopAutoScroll();
  const float low = minOffset().y;
  // 0 percent is the top: with a low bound of -700, 25 percent gives -525 and 100 percent gives 0.
  // The horizontal form has no such reversal, because x 0 is already the left end.
  placeInner({inner_->position().x, low - low * std::clamp(percent, 0.0f, 100.0f) / 100.0f});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  placeInner({minOffset().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f, inner_->position().y});
}

void ScrollView::scrollToTop(float time, bool attenuated) {
  glideTo({inner_->position().x, minOffset().y}, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
  glideTo({inner_->position().x, 0.0f}, time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
  glideTo({0.0f, inner_->position().y}, time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
  glideTo({minOffset().x, inner_->position().y}, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  const float low = minOffset().y;
  glideTo({inner_->position().x, low - low * std::clamp(percent, 0.0f, 100.0f) / 100.0f}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  glideTo({minOffset().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f, inner_->position().y}, time, attenuated);
}

void ScrollView::glideTo(Vec2 target, float time, bool attenuated, std::function<void()> after) {
  // Must come before the new callback is stored, because it clears afterGlide_. The callback of a
  // glide cut short this way is never called.
  stopAutoScroll();
  glide_ = Glide(inner_->position(), target, time, attenuated);
  afterGlide_ = std::move(after);
  // A time of 0 or less is ticked right here, with no timer scheduled.
  if (time <= 0.0f) {
    tickGlide(0.0f);
    return;
  }
  Scheduler::Options options;
  options.scaled = false;  // interface motion keeps its pace whatever the game speed
  glideTimer_ = schedule([this](float dt) { tickGlide(dt); }, options);
}

void ScrollView::stopAutoScroll() {
  glide_.cancel();
  afterGlide_ = nullptr;
  unschedule(glideTimer_);
  glideTimer_ = {};
}

void ScrollView::tickGlide(float dt) {
  if (!glide_.active()) return;
  // A listener called below may release the last reference to this view, so it is held until the
  // tick is over.
  auto keep = weak_from_this().lock();
  placeInner(glide_.advance(dt));
  if (glide_.active()) return;
  unschedule(glideTimer_);
  glideTimer_ = {};
  // Taken out of the member first, because a listener or the callback itself may start another
  // glide and store a new one there.
  auto after = std::move(afterGlide_);
  afterGlide_ = nullptr;
  emitEvent(ScrollViewEvent::AutoscrollEnded);
  if (after) after();
}

void ScrollView::dragBegan(Vec2 world) {
  if (!scrolling_) return;
  // A touch catches a view that is still gliding, and the glide's callback is dropped with it.
  stopAutoScroll();
  drag_.begin(world);
}

void ScrollView::dragStep(Vec2 step) {
  if (!scrolling_) return;
  if (!movesHorizontally(direction_)) step.x = 0.0f;
  if (!movesVertically(direction_)) step.y = 0.0f;
  const Vec2 from = inner_->position();
  Vec2 to = from + step;
  if (bounce_) {
    // Past an edge the container follows the finger at half speed.
    if (!(clampOffset(to) == to)) to = from + step * 0.5f;
  } else {
    to = clampOffset(to);
  }
  // Against an edge without bounce nothing moves, so no Scrolling event is sent.
  if (to == from) return;
  placeInner(to);
}

void ScrollView::dragEnded() {
  // A touch can finish twice, first through interceptTouch and then through onTouchFinished; the
  // second call finds no active drag and stops here.
  if (!drag_.active()) return;
  const bool dragged = drag_.dragging();
  drag_.end();
  if (!dragged) return;
  emitEvent(ScrollViewEvent::ScrollingEnded);
  bounceBack();
}

void ScrollView::bounceBack() {
  const Vec2 p = inner_->position();
  const Vec2 target = clampOffset(p);
  if (target == p) return;
  // An offset below the range means the content was pulled down past its top, leaving a gap there;
  // the other three tests follow the same logic.
  if (p.y < target.y) emitEvent(ScrollViewEvent::BounceTop);
  if (p.y > target.y) emitEvent(ScrollViewEvent::BounceBottom);
  if (p.x > target.x) emitEvent(ScrollViewEvent::BounceLeft);
  if (p.x < target.x) emitEvent(ScrollViewEvent::BounceRight);
  glideTo(target, kBounceTime, true);
}

bool ScrollView::scrollByWheel(Vec2 notches) {
  if (!scrolling_) return false;
  // Turning the wheel up shows what lies above, as a finger drawn down does; for a view that
  // moves sideways only, down goes right.
  Vec2 step{-notches.x * kWheelStep, -notches.y * kWheelStep};
  if (direction_ == ScrollDirection::Horizontal) step = {-(notches.x != 0.0f ? notches.x : -notches.y) * kWheelStep, 0.0f};
  if (direction_ == ScrollDirection::Vertical) step.x = 0.0f;
  // Stopped before the position is read, so a running glide cannot move the container on after the
  // wheel step.
  stopAutoScroll();
  const Vec2 from = inner_->position();
  // The wheel stops at the edges even with bounce on, and true is returned there although nothing
  // moved.
  const Vec2 to = clampOffset(from + step);
  if (to == from) return true;
  emitEvent(ScrollViewEvent::ScrollingBegan);
  placeInner(to);
  emitEvent(ScrollViewEvent::ScrollingEnded);
  return true;
}

void ScrollView::dragMovedTo(Vec2 world, Widget* heldBy) {
  const bool wasDragging = drag_.dragging();
  const Vec2 step = drag_.move(world);
  if (!drag_.dragging()) return;
  // Runs once per drag, on the move that turns the touch into one: the item holding the touch is
  // told to give it up, and later moves only scroll.
  if (!wasDragging) {
    emitEvent(ScrollViewEvent::ScrollingBegan);
    if (heldBy) heldBy->yieldTouchToInterceptor();
  }
  dragStep(step);
}

// An item that does not swallow lets the view take the same touch itself; the drag then
// follows the item's reports only, so it does not move twice.
void ScrollView::onTouchBeganInside(Vec2 world) {
  // The item reports first; a touch of its own starting elsewhere means the item's last touch
  // lost its end (input was off), so the view stops following the item.
  if (intercepting_ && drag_.active() && world == drag_.start()) return;
  intercepting_ = false;
  dragBegan(world);
}
void ScrollView::onTouchMovedTo(Vec2 world) {
  if (!intercepting_) dragMovedTo(world, nullptr);
}
void ScrollView::onTouchFinished() {
  if (!intercepting_) dragEnded();
}

void ScrollView::interceptTouch(TouchEventType type, Widget& sender, Vec2 world) {
  switch (type) {
    case TouchEventType::Began:
      // While this is set, the view's own move and finish handlers do nothing, so a touch seen by
      // both is applied once.
      intercepting_ = true;
      dragBegan(world);
      break;
    case TouchEventType::Moved: dragMovedTo(world, &sender); break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      intercepting_ = false;
      dragEnded();
      break;
  }
}

}  // namespace engine
