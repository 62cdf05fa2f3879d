/*
 * Keeps queued notices by priority on entry and hands them out one at a time, putting repeating
 * ones back at the end.
 */
#include "app/records/DataCenter/RollingNotices.h"

#include <algorithm>

namespace app {

void RollingNotices::addRolling(const NotifyEntry& notice) {
  auto lower = std::find_if(queue_.begin(), queue_.end(),
                            [&](const NotifyEntry& queued) { return queued.priority < notice.priority; });
  // Going before the first lower priority keeps equal priorities in order of arrival.
  queue_.insert(lower, notice);
}

std::optional<NotifyEntry> RollingNotices::extractRolling() {
  if (queue_.empty()) return std::nullopt;
  NotifyEntry front = queue_.front();
  queue_.pop_front();
  if (front.repeat_times == -1) {
    queue_.push_back(front);
  } else if (front.repeat_times > 1) {
    // The caller gets the lowered count too: a notice with 3 repeats comes out with 2, 1 and 1,
    // then is gone. A count of -1 repeats without end.
    --front.repeat_times;
    queue_.push_back(front);
  }
  return front;
}

}  // namespace app
