/*
 * Turns a count of holds into switches of the event dispatcher: the rise from 0 to 1 disables it,
 * the fall back to 0 enables it, and a reset enables it whatever the count was.
 */
#include "app/screens/kit/TouchLock.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"

namespace app {

TouchLock& TouchLock::shared() {
  static TouchLock lock;
  return lock;
}

void TouchLock::disableTouch() {
  ++count_;
  if (count_ == 1) engine::eventDispatcher().setEnabled(false);
  engine::logDebug("touch lock " + std::to_string(count_));
}

void TouchLock::enableTouch() {
  if (count_ == 0) {
    engine::logDebug("touch lock 0: nothing held");
    return;
  }
  --count_;
  if (count_ == 0) engine::eventDispatcher().setEnabled(true);
  engine::logDebug("touch lock " + std::to_string(count_));
}

void TouchLock::AllenableTouch() {
  count_ = 0;
  // Guards compare this number with the one copied at their raise, so a guard from before the
  // reset no longer lowers anything.
  ++resets_;
  engine::eventDispatcher().setEnabled(true);
  engine::logDebug("touch lock 0: every hold let go");
}

}  // namespace app
