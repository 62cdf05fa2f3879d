#pragma once

#include "engine/action/FiniteTimeAction.h"

#include <functional>

namespace engine {

// An action that happens at one moment: it runs once each time it is started.
class InstantAction : public FiniteTimeAction {
 public:
  InstantAction() : FiniteTimeAction(0) {}
  void update(float t) override;

 protected:
  void onStart() override { ran_ = false; }
  virtual void execute() = 0;

 private:
  bool ran_ = false;
};

class CallFunc : public Cloneable<CallFunc, InstantAction> {
 public:
  explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> callback) {
    return std::make_unique<CallFunc>(std::move(callback));
  }

 protected:
  void execute() override;

 private:
  std::function<void()> callback_;
};

class Show : public Cloneable<Show, InstantAction> {
 public:
  static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }

 protected:
  void execute() override;
};

class Hide : public Cloneable<Hide, InstantAction> {
 public:
  static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }

 protected:
  void execute() override;
};

// Takes the node out of its parent (with cleanup unless told otherwise).
class RemoveSelf : public Cloneable<RemoveSelf, InstantAction> {
 public:
  explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
  static std::unique_ptr<RemoveSelf> create(bool cleanup = true) { return std::make_unique<RemoveSelf>(cleanup); }

 protected:
  void execute() override;

 private:
  bool cleanup_;
};

}  // namespace engine
