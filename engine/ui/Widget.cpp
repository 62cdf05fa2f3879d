/*
 * Turns dispatched touches and wheel turns into a widget's pressed look, callbacks and clicks. The
 * listener is registered while the widget is touch enabled and running, and its handlers call the
 * touch entry points. One touch is tracked at a time: held_ means the widget owns it, yielded_
 * that it merely forwards the rest to an interceptor above. For a held touch, the widget's own
 * hooks and callback run before the interceptor is told.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/ChildClipper.h"

namespace engine {
namespace {

bool visibleUpTheTree(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

}  // namespace

Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  // A widget's tint reaches what it holds, as its grey does.
  setCascadeColorEnabled(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Cancel before updateListener() drops the listener, as no release can arrive through it
  // afterwards.
  if (!enabled && held_) cancelHeldTouch();
  updateListener();
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  listener_.setSwallow(swallow);
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled && held_) cancelHeldTouch();
  onEnabledChanged();
}

void Widget::setBright(bool bright) {
  if (bright_ == bright) return;
  bright_ = bright;
  onBrightChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

// The world point is converted anew for each clipper, whose rectangle lies in its own node space.
// The walk starts at the parent, so a widget's own clipping does not count.
bool Widget::isClippedAway(Vec2 world) const {
  for (const Node* n = parent(); n; n = n->parent()) {
    const auto* clipper = dynamic_cast<const ChildClipper*>(n);
    if (clipper && clipper->clipsChildren() && !clipper->childClipRect().contains(n->convertToNodeSpace(world))) {
      return true;
    }
  }
  return false;
}

bool Widget::hitTest(Vec2 world) const {
  const Rect local{{0, 0}, contentSize()};
  return local.contains(convertToNodeSpace(world)) && !isClippedAway(world);
}

bool Widget::touchBegan(Vec2 world, int touchId) {
  // A callback may release the last owner of this widget; the local reference keeps it alive until
  // return.
  auto keep = weak_from_this().lock();
  // For a yielded touch only the flag needs clearing, since cancelHeldTouch() does nothing unless
  // held_ is set. With touch 0 held, a new touch 0 cancels the old one and may start afresh, while
  // touch 1 is refused below.
  if ((held_ || yielded_) && touchId == touchId_) {
    yielded_ = false;
    cancelHeldTouch();
  }
  if (!touchEnabled_ || !enabled_ || held_ || yielded_ || !visibleUpTheTree(*this) || !hitTest(world)) return false;
  held_ = true;
  touchId_ = touchId;
  beganAt_ = movedAt_ = endedAt_ = world;
  setHighlighted(true);
  onTouchBeganInside(world);
  emit(TouchEventType::Began);
  // The callback may have cancelled the touch, for instance by disabling the widget; then no Began
  // goes up.
  if (held_) propagate(TouchEventType::Began, world);
  return true;
}

void Widget::touchMoved(Vec2 world) {
  if (yielded_) {
    propagate(TouchEventType::Moved, world);
    return;
  }
  if (!held_) return;
  auto keep = weak_from_this().lock();
  movedAt_ = world;
  setHighlighted(hitTest(world));
  onTouchMovedTo(world);
  emit(TouchEventType::Moved);
  if (held_) propagate(TouchEventType::Moved, world);
}

void Widget::touchEnded(Vec2 world) {
  if (yielded_) {
    yielded_ = false;
    propagate(TouchEventType::Ended, world);
    return;
  }
  if (!held_) return;
  auto keep = weak_from_this().lock();
  // Cleared before the callbacks, so that disabling the widget from one of them does not also send
  // Canceled.
  held_ = false;
  endedAt_ = world;
  // Read before the highlight is cleared: a touch whose last move was inside still clicks when
  // lifted just outside. Otherwise the callback gets Canceled, though the interceptor is told
  // Ended.
  const bool inside = highlighted_ || hitTest(world);
  setHighlighted(false);
  onTouchFinished();
  if (inside) {
    emit(TouchEventType::Ended);
    onReleasedInside();
    if (clickCallback_) {
      auto click = clickCallback_;  // the callback may replace itself
      click(*this);
    }
  } else {
    emit(TouchEventType::Canceled);
  }
  propagate(TouchEventType::Ended, world);
}

void Widget::touchCancelled(Vec2 world) {
  if (yielded_) {
    yielded_ = false;
    propagate(TouchEventType::Canceled, world);
    return;
  }
  if (!held_) return;
  endedAt_ = world;
  cancelHeldTouch();
  propagate(TouchEventType::Canceled, world);
}

void Widget::cancelHeldTouch() {
  if (!held_) return;
  auto keep = weak_from_this().lock();
  held_ = false;
  setHighlighted(false);
  onTouchFinished();
  emit(TouchEventType::Canceled);
}

void Widget::yieldTouchToInterceptor() {
  if (!held_) return;
  cancelHeldTouch();
  yielded_ = true;
}

void Widget::emit(TouchEventType type) {
  if (!touchCallback_) return;
  auto callback = touchCallback_;  // the callback may replace itself
  callback(*this, type);
}

void Widget::propagate(TouchEventType type, Vec2 world) {
  if (!propagate_) return;
  for (Node* n = parent(); n; n = n->parent()) {
    if (auto* interceptor = dynamic_cast<TouchInterceptor*>(n)) {
      interceptor->interceptTouch(type, *this, world);
      return;
    }
  }
}

bool Widget::wheelTurned(Vec2 world, Vec2 notches) {
  if (!touchEnabled_ || !enabled_ || !visibleUpTheTree(*this) || !hitTest(world)) return false;
  auto keep = weak_from_this().lock();
  if (onWheel(notches)) return true;
  if (propagate_ && passWheelUp(notches)) return true;
  return swallow_;
}

// The nearest interceptor decides alone: its false ends the search, even with another one further
// up.
bool Widget::passWheelUp(Vec2 notches) {
  for (Node* n = parent(); n; n = n->parent()) {
    if (auto* interceptor = dynamic_cast<TouchInterceptor*>(n)) return interceptor->interceptWheel(notches);
  }
  return false;
}

void Widget::onEnter() {
  Node::onEnter();
  updateListener();
}

void Widget::onExit() {
  if (held_) cancelHeldTouch();
  listener_.reset();
  Node::onExit();
}

void Widget::updateListener() {
  if (!touchEnabled_ || !isRunning()) {
    listener_.reset();
    return;
  }
  if (listener_.active()) return;
  TouchHandlers handlers;
  // Only began passes an id, so the later handlers rely on receiving just the touch that was
  // taken. Each captures a raw this, so the registration must not outlive the widget.
  handlers.began = [this](const Touch& t, EventControl&) { return touchBegan(t.location, t.id); };
  handlers.moved = [this](const Touch& t, EventControl&) { touchMoved(t.location); };
  handlers.ended = [this](const Touch& t, EventControl&) { touchEnded(t.location); };
  handlers.cancelled = [this](const Touch& t, EventControl&) { touchCancelled(t.location); };
  handlers.wheel = [this](Vec2 at, Vec2 notches) { return wheelTurned(at, notches); };
  handlers.swallow = swallow_;
  listener_ = eventDispatcher().addTouch(*this, std::move(handlers));
}

}  // namespace engine
