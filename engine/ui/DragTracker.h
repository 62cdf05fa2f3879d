#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// Tells a tap from a drag: a touch becomes a drag once it has moved further than the threshold
// from where it began. Shared by the views that scroll.
class DragTracker {
 public:
  static constexpr float kThreshold = 10.0f;

  void begin(Vec2 at) {
    start_ = last_ = at;
    active_ = true;
    dragging_ = false;
  }
  // Returns the step since the last point once dragging, else zero.
  Vec2 move(Vec2 at) {
    if (!active_) return {};
    if (!dragging_ && at.distance(start_) > kThreshold) dragging_ = true;
    if (!dragging_) return {};
    const Vec2 step = at - last_;
    last_ = at;
    return step;
  }
  void end() { active_ = dragging_ = false; }

  bool active() const { return active_; }
  bool dragging() const { return dragging_; }
  Vec2 start() const { return start_; }
  Vec2 totalMove() const { return last_ - start_; }

 private:
  Vec2 start_, last_;
  bool active_ = false;
  bool dragging_ = false;
};

}  // namespace engine
