#pragma once

#include "engine/scene/TimerHandle.h"

#include <vector>

namespace app {

// The registry of global timers that a restart or a reload cancels. Handles stay listed until
// removed, also after a one-shot timer fired; cancelling such a handle is harmless.
class GlobalSchedulerHelper {
 public:
  GlobalSchedulerHelper() = default;
  ~GlobalSchedulerHelper() { clearAllHandler(); }
  GlobalSchedulerHelper(const GlobalSchedulerHelper&) = delete;
  GlobalSchedulerHelper& operator=(const GlobalSchedulerHelper&) = delete;

  void addOneHandler(engine::TimerHandle handle) { handles_.push_back(handle); }
  // Removes the first entry equal to `handle`; the timer itself keeps running.
  void removeOneHandler(engine::TimerHandle handle);
  // Cancels every listed timer in list order and starts an empty list.
  void clearAllHandler();

  const std::vector<engine::TimerHandle>& handles() const { return handles_; }

 private:
  std::vector<engine::TimerHandle> handles_;
};

}  // namespace app
