#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

// One bullet of a ranged hit. Straight bullets (kind 1) fly on the line to the target, lobbed
// ones (kind 2) arc 150 px above it, peaking half-way; kinds 3 and 4 fly the same way unseen.
// It turns along its velocity, lands after `seconds` of scaled time, runs `onLand` once and
// removes itself. A bullet of kind 1 or 2 shows the effect's "guiji" movement, or a small
// placeholder when the effect is not installed.
class BattleBulletNode : public engine::Node {
 public:
  enum Kind { kStraight = 1, kLobbed = 2, kUnseenToAll = 3, kUnseenToMain = 4 };
  static constexpr float kArcConstant = 600;  // the arc peaks at a quarter of it

  BattleBulletNode(engine::Vec2 from, engine::Vec2 to, int kind, float seconds, const std::string& effect,
                   float flipY, std::function<void()> onLand);

  void onEnter() override;
  // One frame of flight; public so that the path can be checked frame by frame.
  void fly(float dt);
  bool landed() const { return landed_; }

 private:
  void land();

  float spdX_ = 0, spdY_ = 0, exY_ = 0, g_ = 0, life_ = 0;
  bool landed_ = false;
  std::function<void()> onLand_;
};

}  // namespace app
