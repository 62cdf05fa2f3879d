#pragma once

#include <functional>
#include <memory>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget;

// Something above a widget that wants to see the widget's touches too (a scroll view lets taps
// through to its cells but takes drags away from them).
class TouchInterceptor {
 public:
  virtual ~TouchInterceptor() = default;
  virtual void interceptTouch(TouchEventType type, Widget& sender, Vec2 world) = 0;
  // The mouse wheel turned over a widget inside; true when it took the wheel.
  virtual bool interceptWheel(Vec2 /*notches*/) { return false; }
};

// Base of every UI widget: touch handling, enabled and bright states, hit testing.
//
// A touch-enabled widget takes a touch that begins inside its content rectangle (and inside
// every clipping ancestor) while it is visible, enabled and on a running scene; a swallowing
// widget keeps that touch from the widgets below it. Its callback then sees Began, any Moved,
// and Ended (lifted anywhere) or Canceled. A click callback runs when the touch ends inside.
// Disabled widgets take no touches; a widget that is not bright only looks grey.
//
// The mouse wheel goes where a touch beginning under the pointer would: a widget that would take
// that touch hands the wheel to the scroll view it lies in (onWheel decides for the widget
// itself first); a swallowing widget keeps it from the widgets below even when nothing scrolls.
class Widget : public Node {
 public:
  using TouchCallback = std::function<void(Widget& sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Widget& sender)>;

  Widget();
  ~Widget() override;
  static std::shared_ptr<Widget> create() { return makePooled<Widget>(); }

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  // A widget that is not bright draws grey, with everything on it.
  bool drawsSubtreeGrey() const override { return !bright_; }
  // Pressed look (buttons, check boxes); set while a touch is held inside.
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  // Whether touches are also shown to a scroll view above (default true).
  void setPropagateTouchEvents(bool on) { propagate_ = on; }

  // One handler each; a new one replaces the old.
  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

  Vec2 touchBeganPosition() const { return beganAt_; }
  Vec2 touchMovePosition() const { return movedAt_; }
  Vec2 touchEndPosition() const { return endedAt_; }

  // Inside the content rectangle and not cut off by a clipping ancestor.
  virtual bool hitTest(Vec2 world) const;
  bool isClippedAway(Vec2 world) const;

  // The touch entry points, called by the touch dispatch (and by tests), in world points.
  // A finger that begins again while its last touch is still held here lost its release (input
  // was switched off meanwhile): the old touch is cancelled first, so the widget never sticks.
  bool touchBegan(Vec2 world, int touchId = 0);
  // Ends a held touch with Canceled.
  void cancelHeldTouch();
  // Ends a held touch with Canceled but keeps passing its moves and end to the scroll view
  // above, which has taken the touch over as a drag.
  void yieldTouchToInterceptor();
  void touchMoved(Vec2 world);
  void touchEnded(Vec2 world);
  void touchCancelled(Vec2 world);
  bool isTouchHeld() const { return held_; }
  // The wheel entry point, as the touch ones; true when the wheel goes no further.
  bool wheelTurned(Vec2 world, Vec2 notches);

  void onEnter() override;
  void onExit() override;

 protected:
  // Hooks for subclasses; the base updates the pressed look before calling them.
  virtual void onPressStateChanged() {}
  virtual void onBrightChanged() {}
  virtual void onEnabledChanged() {}
  virtual void onTouchBeganInside(Vec2 /*world*/) {}
  virtual void onTouchMovedTo(Vec2 /*world*/) {}
  // Touch lifted inside the widget (after the Ended event): buttons click, boxes toggle.
  virtual void onReleasedInside() {}
  virtual void onTouchFinished() {}
  // The wheel over this widget; true when it took the wheel.
  virtual bool onWheel(Vec2 /*notches*/) { return false; }

  void emit(TouchEventType type);
  // Hands the wheel to the scroll view this widget lies in; true when that took it.
  bool passWheelUp(Vec2 notches);

 private:
  void updateListener();
  void propagate(TouchEventType type, Vec2 world);

  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool propagate_ = true;
  bool held_ = false;
  bool yielded_ = false;
  int touchId_ = 0;
  Vec2 beganAt_, movedAt_, endedAt_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
  ListenerRegistration listener_;  // with the touch dispatch while touch enabled and running
};

using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace engine
