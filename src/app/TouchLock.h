#pragma once

#include <memory>

namespace app {

// One counter for the whole client that keeps input off while window effects run. The first
// raise switches the engine's event dispatch off (touches, keys and engine custom events); the
// last lowering switches it on again. Lowering below 0 is allowed: that many extra raises then
// pass before input goes off.
class TouchLock {
 public:
  static TouchLock& shared();

  void disableTouch();
  void enableTouch();
  void AllenableTouch();
  int count() const { return count_; }

  // A raise that is lowered exactly once: when released, or when the guard dies unreleased
  // (a window removed while its effect runs), so the counter always comes back.
  class Guard {
   public:
    explicit Guard(TouchLock& lock) : lock_(&lock) { lock_->disableTouch(); }
    ~Guard() { release(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    void release() {
      if (lock_ != nullptr) lock_->enableTouch();
      lock_ = nullptr;
    }

   private:
    TouchLock* lock_;
  };
  std::shared_ptr<Guard> hold() { return std::make_shared<Guard>(*this); }

 private:
  int count_ = 0;
};

}  // namespace app
