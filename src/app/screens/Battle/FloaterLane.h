#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace app {

// The numbers and words that float up from one fighter. They all start at one floor under the
// hit point and rise at one speed, so two that start close together in time would ride on each
// other for their whole flight (a skill's number shown at once beside a buff's, a critical word
// beside its number). When one starts, those still in its way are lifted just clear of it, the
// newest at the floor and the earlier ones stacked above, and keep rising from there.
//
// The floor and the rise are set so that a number, and a number lifted once over another, come
// to rest under the fighter's HP bar, clear of the bar's anger count.
class FloaterLane {
 public:
  static constexpr float kRiseSpeed = 50;  // pixels a second, for every floater
  static constexpr float kFloor = -32;     // the floaters' lower edge at their start, under the hit point
  static constexpr float kGap = 2;         // between two stacked floaters

  // Sets `floater` (a child of the fighter, anchored at its middle) on the floor at `hit` + `offset`
  // and lets it rise for `seconds`, then removes it.
  void launch(const std::shared_ptr<engine::Node>& floater, engine::Vec2 hit, float seconds, engine::Vec2 offset = {});

  // Those still rising.
  std::vector<std::shared_ptr<engine::Node>> floating() const;

 private:
  static void rise(engine::Node& floater, float seconds);
  static float remaining(const engine::Node& floater);

  std::vector<std::weak_ptr<engine::Node>> floaters_;
};

}  // namespace app
