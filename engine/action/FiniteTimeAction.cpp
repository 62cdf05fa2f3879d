#include "engine/action/FiniteTimeAction.h"

#include <algorithm>

namespace engine {
namespace {

// Durations are sums of frame times in float; a hair short of the end counts as the end.
constexpr double kEndSlack = 1e-5;

}  // namespace

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.f, duration)) {}

void FiniteTimeAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
  onStart();
}

float FiniteTimeAction::advance(float dt) {
  if (done_) return dt;
  elapsed_ += std::max(0.f, dt);
  if (elapsed_ + kEndSlack >= duration_) {
    done_ = true;
    update(1);
    return float(std::max(0.0, elapsed_ - duration_));
  }
  update(float(elapsed_ / duration_));
  return 0;
}

std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
  return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(clone().release()));
}

}  // namespace engine
