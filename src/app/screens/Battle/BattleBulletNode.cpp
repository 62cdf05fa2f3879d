/*
 * Carries a bullet to its target in a given time. The constructor turns that time into speeds,
 * entering the scene starts the updates, and fly moves and turns the bullet until its life runs
 * out and land finishes it.
 */
#include "app/screens/Battle/BattleBulletNode.h"

#include "app/screens/Battle/BattleArt.h"

#include "engine/anim/ArmatureNode.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {
constexpr float kPlaceholderSize = 20;
constexpr float kLanded = 1e-4f;
}

BattleBulletNode::BattleBulletNode(engine::Vec2 from, engine::Vec2 to, int kind, float seconds,
                                   const std::string& effect, float flipY, std::function<void()> onLand)
    : onLand_(std::move(onLand)) {
  setName("bullet");
  setPosition(from);
  setScaleY(flipY);
  if (kind == kStraight || kind == kLobbed) {
    auto picture = battleEffect(effect);
    if (picture->isStandIn()) {
      addChild(pictureOr("battle/skilleffs/" + effect + "/bullet.png", {kPlaceholderSize, kPlaceholderSize * 0.6f},
                         {255, 230, 90}));
      children().back()->setAnchorPoint({0.5f, 0.5f});
    } else {
      picture->animation().play("guiji");
      addChild(picture);
    }
  }
  life_ = seconds;
  // Avoids dividing by zero: the speeds stay 0 and the first update lands the bullet where it
  // started.
  if (seconds <= 0) return;
  if (kind == kLobbed) {
    // For 2 seconds g_ is 300 and spdY_ is 300, so the arc is 150 px above the line after 1 second
    // and back on it after 2.
    g_ = 2 * kArcConstant / (seconds * seconds);
    spdY_ = seconds * g_ / 2;
  }
  spdX_ = (to.x - from.x) / seconds;
  exY_ = (to.y - from.y) / seconds;
}

void BattleBulletNode::onEnter() {
  Node::onEnter();
  scheduleUpdate([this](float dt) { fly(dt); });
}

void BattleBulletNode::fly(float dt) {
  if (landed_) return;
  // Frame times add up with rounding: what is left below a tenth of a millisecond is no flight.
  if (life_ <= kLanded) {
    land();
    return;
  }
  engine::Vec2 at = position();
  at.x += spdX_ * dt;
  at.y += spdY_ * dt - g_ * dt * dt / 2 + exY_ * dt;
  setPosition(at);
  // Rotation is clockwise: the forward axis follows the velocity at the start of the frame.
  setRotation(-std::atan2(spdY_ + exY_, spdX_) * 180 / std::numbers::pi_v<float>);
  spdY_ -= g_ * dt;
  life_ -= dt;
  if (life_ < kLanded) land();
}

void BattleBulletNode::land() {
  landed_ = true;
  // The callback or the removal may drop the last owner, so this pointer keeps the bullet alive.
  auto keep = sharedPtr();
  if (auto then = std::move(onLand_)) then();
  removeFromParent();
}

}  // namespace app
