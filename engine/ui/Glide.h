#pragma once

#include <algorithm>

#include "engine/base/Vec2.h"

namespace engine {

// A timed move of a scrolling container from one offset to another, linear or slowing down
// towards the end; the last step lands exactly on the target.
class Glide {
 public:
  Glide() = default;
  Glide(Vec2 from, Vec2 to, float duration, bool attenuated)
      : from_(from), to_(to), duration_(duration), attenuated_(attenuated), active_(true) {}

  bool active() const { return active_; }
  Vec2 target() const { return to_; }
  void cancel() { active_ = false; }

  Vec2 advance(float dt) {
    elapsed_ += dt;
    if (duration_ <= 0.0f || elapsed_ >= duration_) {
      active_ = false;
      return to_;
    }
    float t = elapsed_ / duration_;
    if (attenuated_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    return lerp(from_, to_, t);
  }

 private:
  Vec2 from_, to_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  bool attenuated_ = false;
  bool active_ = false;
};

}  // namespace engine
