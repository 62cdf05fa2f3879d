/*
 * Unlisting leaves a timer running and ignores unknown handles; clearing cancels what is listed.
 */
#include "app/base/GlobalSchedulerHelper.h"

#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace app {

void GlobalSchedulerHelper::removeOneHandler(engine::TimerHandle handle) {
  auto it = std::find(handles_.begin(), handles_.end(), handle);
  if (it != handles_.end()) handles_.erase(it);
}

void GlobalSchedulerHelper::clearAllHandler() {
  std::vector<engine::TimerHandle> listed;
  // Emptied before cancelling, so a handle added meanwhile lands in the new list.
  listed.swap(handles_);
  for (engine::TimerHandle handle : listed) engine::scheduler().cancel(handle);
}

}  // namespace app
