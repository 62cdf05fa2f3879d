#pragma once

#include <functional>
#include <memory>

#include "engine/ui/DragTracker.h"
#include "engine/ui/Glide.h"
#include "engine/ui/Panel.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

enum class ScrollViewEvent {
  ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling,
  BounceTop, BounceBottom, BounceLeft, BounceRight, ContainerMoved,
  ScrollingBegan, ScrollingEnded, AutoscrollEnded
};

// A clipped view onto a larger inner container that the user drags. The inner container is at
// least as large as the view; its position is the offset of its bottom-left corner in the view
// (0 = bottom or left edge shown, view - inner = top or right edge shown). A new view shows the
// top-left corner.
//
// Items belong to the inner container: addChild, removeChild, removeAllChildren, childByName,
// childByTag and children() of ScrollView act on it. Touches that begin on touchable items are
// shared with the view, which takes them over (cancelling the item's touch) once they turn into
// a drag. With bounce on, a drag may pull past an edge and springs back when released;
// otherwise the container stops at the edges. The mouse wheel over the view (or over its items)
// moves the container kWheelStep points per notch, stopping at the edges, and reports the move as
// a short drag does (began, scrolling, edges, ended); a view that scrolls one way only takes
// either wheel for that way.
class ScrollView : public Panel, public TouchInterceptor {
 public:
  using Callback = std::function<void(ScrollView& sender, ScrollViewEvent event)>;
  static constexpr float kBounceTime = 0.3f;
  static constexpr float kWheelStep = 60.0f;

  ScrollView();
  static std::shared_ptr<ScrollView> create() { return makePooled<ScrollView>(); }

  Panel& innerContainer() const { return *inner_; }
  void setInnerContainerSize(Size size);
  Size innerContainerSize() const { return inner_->contentSize(); }
  Vec2 innerContainerPosition() const { return inner_->position(); }
  // Moves the container (clamped to the edges) and reports the move.
  void setInnerContainerPosition(Vec2 position);

  void setDirection(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection direction() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setScrollingEnabled(bool on);
  bool isScrollingEnabled() const { return scrolling_; }
  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 = top (or left), 100 = bottom (or right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void scrollToTop(float time, bool attenuated);
  void scrollToBottom(float time, bool attenuated);
  void scrollToLeft(float time, bool attenuated);
  void scrollToRight(float time, bool attenuated);
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  void stopAutoScroll();
  bool isAutoScrolling() const { return glide_.active(); }

  // Lowest and highest container offsets.
  Vec2 minOffset() const;
  Vec2 maxOffset() const { return {0, 0}; }

  // The inner container's items.
  void addChild(NodePtr child) { inner_->addChild(std::move(child)); }
  void addChild(NodePtr child, int z) { inner_->addChild(std::move(child), z); }
  void addChild(NodePtr child, int z, int tag) { inner_->addChild(std::move(child), z, tag); }
  void addChild(NodePtr child, int z, std::string_view name) { inner_->addChild(std::move(child), z, name); }
  void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
  void removeChildByTag(int tag, bool cleanup = true) { inner_->removeChildByTag(tag, cleanup); }
  void removeChildByName(std::string_view name, bool cleanup = true) { inner_->removeChildByName(name, cleanup); }
  void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }
  Node* childByTag(int tag) const { return inner_->childByTag(tag); }
  Node* childByName(std::string_view name) const { return inner_->childByName(name); }
  const std::vector<NodePtr>& children() const { return inner_->children(); }
  std::size_t childCount() const { return inner_->childCount(); }

  // The wheel turned `notches` (x right, y up) over the view; false while scrolling is off.
  virtual bool scrollByWheel(Vec2 notches);

  void setContentSize(Size size) override;
  void interceptTouch(TouchEventType type, Widget& sender, Vec2 world) override;
  bool interceptWheel(Vec2 notches) override { return scrollByWheel(notches) || passWheelUp(notches); }

 protected:
  void onTouchBeganInside(Vec2 world) override;
  void onTouchMovedTo(Vec2 world) override;
  void onTouchFinished() override;
  bool onWheel(Vec2 notches) override { return scrollByWheel(notches); }

  // Drag handling shared by the view's own touches and those it intercepts.
  // A move turns into a drag past the threshold; a widget that held the touch then yields it.
  virtual void dragBegan(Vec2 world);
  void dragMovedTo(Vec2 world, Widget* heldBy);
  virtual void dragStep(Vec2 step);
  virtual void dragEnded();
  // Starts a timed move of the container; `after` runs when it lands.
  void glideTo(Vec2 target, float time, bool attenuated, std::function<void()> after = {});
  void emitEvent(ScrollViewEvent event);
  // Places the container without clamping and reports it.
  void placeInner(Vec2 position);
  Vec2 clampOffset(Vec2 position) const;
  DragTracker& drag() { return drag_; }

 private:
  void tickGlide(float dt);
  void reportEdges(Vec2 position);
  void bounceBack();

  std::shared_ptr<Panel> inner_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = false;
  bool scrolling_ = true;
  Callback callback_;
  DragTracker drag_;
  bool intercepting_ = false;  // the drag comes from an item's touch
  Glide glide_;
  std::function<void()> afterGlide_;
  TimerHandle glideTimer_;
};

}  // namespace engine
