/*
 * Changes a node's properties over progress t. onStart() reads the node's current value and
 * update() sets a value computed from that start, not from the last frame, so errors do not add
 * up. The relative kinds work out their end anew at each start, so repeating them carries on from
 * where the node stands.
 */
#include "engine/action/Tweens.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t tweenByte(std::uint8_t a, std::uint8_t b, float t) {
  // Overshooting easings pass the end: 200 to 255 at t = 1.1 gives 261, which would wrap to 5
  // unclamped.
  return std::uint8_t(std::clamp(std::lround(lerp(float(a), float(b), t)), 0L, 255L));
}

}  // namespace

void MoveTo::onStart() { start_ = target_->position(); }
void MoveTo::update(float t) { target_->setPosition(lerp(start_, end_, t)); }

void MoveBy::onStart() {
  MoveTo::onStart();
  end_ = start_ + delta_;
}

void JumpBy::onStart() { start_ = target_->position(); }

void JumpBy::update(float t) {
  if (t == 1) {
    target_->setPosition(start_ + delta_);
    return;
  }
  float phase = std::fmod(t * float(jumps_), 1.f);
  // A parabola that peaks at height_ mid-jump: with 2 jumps, t = 0.25 is phase 0.5.
  float lift = height_ * 4 * phase * (1 - phase);
  target_->setPosition(start_ + delta_ * t + Vec2{0, lift});
}

void JumpTo::onStart() {
  JumpBy::onStart();
  delta_ = end_ - start_;
}

void BezierTo::onStart() {
  start_ = target_->position();
  // path_ itself stays untouched, as BezierBy reads it as offsets at each start.
  absolute_ = path_;
}

void BezierTo::update(float t) {
  if (t == 1) {
    target_->setPosition(absolute_.end);
    return;
  }
  float u = 1 - t;
  Vec2 p = start_ * (u * u * u) + absolute_.control1 * (3 * u * u * t) + absolute_.control2 * (3 * u * t * t) +
           absolute_.end * (t * t * t);
  target_->setPosition(p);
}

void BezierBy::onStart() {
  BezierTo::onStart();
  absolute_ = {start_ + path_.control1, start_ + path_.control2, start_ + path_.end};
}

void ScaleTo::onStart() {
  startX_ = target_->scaleX();
  startY_ = target_->scaleY();
}

void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

void ScaleBy::onStart() {
  ScaleTo::onStart();
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

void RotateTo::onStart() {
  start_ = target_->rotation();
  // From 350 to 10 this turns 20 forward, not 340 back.
  change_ = std::remainder(end_ - start_, 360.f);  // within -180..180
}

void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : start_ + change_ * t); }

void RotateBy::onStart() {
  start_ = target_->rotation();
  // Not reduced to the shortest way, so 720 makes two full turns.
  change_ = delta_;
  end_ = start_ + delta_;
}

void FadeTo::onStart() { start_ = target_->opacity(); }
void FadeTo::update(float t) { target_->setOpacity(tweenByte(start_, end_, t)); }

void TintTo::onStart() { start_ = target_->color(); }

void TintTo::update(float t) {
  target_->setColor({tweenByte(start_.r, end_.r, t), tweenByte(start_.g, end_.g, t), tweenByte(start_.b, end_.b, t)});
}

void Blink::onStart() { wasVisible_ = target_->isVisible(); }

void Blink::update(float t) {
  if (t >= 1) {
    target_->setVisible(wasVisible_);
    return;
  }
  float slice = 1.f / float(times_);
  // Each slice is hidden first, then shown: with 2 blinks, hidden up to 0.25 and visible until
  // 0.5.
  target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
  // Stopped halfway through a blink, the node must not stay hidden.
  if (target_) target_->setVisible(wasVisible_);
  FiniteTimeAction::stop();
}

}  // namespace engine
