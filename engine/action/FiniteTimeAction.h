#pragma once

#include "engine/scene/Action.h"

#include <memory>

namespace engine {

// An action with a duration, driven by its progress t: update(0) is the start, update(1) the
// exact end. Composites and easings drive their parts through update(), so every finite action
// can be put in a sequence, a spawn, a repeat or an easing.
class FiniteTimeAction : public Action {
 public:
  explicit FiniteTimeAction(float duration);

  float duration() const { return duration_; }
  // Seconds run since its start, when it is stepped by the action manager or a repeat-forever;
  // parts of a sequence, a spawn, a repeat or an easing are driven through update() and keep 0.
  double elapsed() const { return elapsed_; }

  void start(Node* target) override;
  void step(float dt) override { advance(dt); }
  bool isDone() const override { return done_; }

  // Moves on by dt seconds and returns the part of dt left over once the action has ended.
  float advance(float dt);
  // Applies progress t: 0..1, beyond either end for overshooting easings, exactly 1 at the end.
  virtual void update(float t) = 0;

  std::unique_ptr<FiniteTimeAction> cloneFinite() const;

 protected:
  // Reads the start values from the target (called by start).
  virtual void onStart() {}

 private:
  float duration_;
  // Frame times are summed in double: a float sum of 1/60 drifts by a frame within seconds.
  double elapsed_ = 0;
  bool done_ = false;
};

using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

// clone() for actions whose copy constructor makes a fresh copy.
template <class T, class Base = FiniteTimeAction>
class Cloneable : public Base {
 public:
  using Base::Base;
  ActionPtr clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace engine
