#pragma once

#include "engine/action/Easing.h"
#include "engine/action/FiniteTimeAction.h"

namespace engine {

// Runs an action along an easing curve; the action still ends exactly on its end values.
class Ease : public FiniteTimeAction {
 public:
  Ease(EaseKind kind, FiniteActionPtr inner, float parameter = 0);
  Ease(const Ease& other);
  static std::unique_ptr<Ease> create(EaseKind kind, FiniteActionPtr inner, float parameter = 0) {
    return std::make_unique<Ease>(kind, std::move(inner), parameter);
  }

  ActionPtr clone() const override { return std::make_unique<Ease>(*this); }
  void update(float t) override;
  void stop() override;

  EaseKind kind() const { return kind_; }
  const FiniteTimeAction* inner() const { return inner_.get(); }
  float parameter() const { return parameter_; }

 protected:
  void onStart() override;

 private:
  EaseKind kind_;
  FiniteActionPtr inner_;
  float parameter_;
};

}  // namespace engine
