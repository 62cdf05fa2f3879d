#pragma once

#include <memory>

namespace app {

// One counter for the whole client that keeps input off while window effects run. The first
// raise switches the engine's event dispatch off (touches, keys and engine custom events); the
// last lowering switches it on again. `AllenableTouch` lowers every raise at once (the tutorial
// overlay does, once it is up, so a screen's own hold cannot eat the player's tap on the hand).
// The counter never goes below 0: a lowering with nothing raised (a hold that a reset has already
// let go) changes nothing, so the next raise still switches input off.
class TouchLock {
 public:
  static TouchLock& shared();

  void disableTouch();
  void enableTouch();
  void AllenableTouch();
  int count() const { return count_; }

  // A raise that is lowered exactly once: when released, or when the guard dies unreleased
  // (a window removed while its effect runs), so the counter always comes back. A reset
  // (`AllenableTouch`) has lowered it already: releasing it afterwards leaves the raises taken
  // since the reset in place.
  class Guard {
   public:
    explicit Guard(TouchLock& lock) : lock_(&lock), reset_(lock.resets_) { lock_->disableTouch(); }
    ~Guard() { release(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    // Whether this raise still keeps input off.
    bool held() const { return lock_ != nullptr && lock_->resets_ == reset_; }
    void release() {
      if (held()) lock_->enableTouch();
      lock_ = nullptr;
    }

   private:
    TouchLock* lock_;
    int reset_;
  };
  std::shared_ptr<Guard> hold() { return std::make_shared<Guard>(*this); }

 private:
  int count_ = 0;
  int resets_ = 0;  // how many times every raise was lowered at once
};

}  // namespace app
