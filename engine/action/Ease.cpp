/*
 * Bends the progress it is given through ease() and passes it to the inner action, sharing its
 * duration; without an inner action it lasts 0 s and changes nothing.
 */
#include "engine/action/Ease.h"

namespace engine {

Ease::Ease(EaseKind kind, FiniteActionPtr inner, float parameter)
    : FiniteTimeAction(inner ? inner->duration() : 0), kind_(kind), inner_(std::move(inner)), parameter_(parameter) {}

Ease::Ease(const Ease& other)
    : FiniteTimeAction(other),
      kind_(other.kind_),
      inner_(other.inner_ ? other.inner_->cloneFinite() : nullptr),
      parameter_(other.parameter_) {}

void Ease::onStart() {
  if (inner_) inner_->start(target_);
}

void Ease::update(float t) {
  // An outer easing's overshoot is cut to 0..1 here.
  if (inner_ && target_) inner_->update(t >= 1 ? 1 : ease(kind_, t, parameter_));
}

void Ease::stop() {
  if (inner_) inner_->stop();
  FiniteTimeAction::stop();
}

}  // namespace engine
