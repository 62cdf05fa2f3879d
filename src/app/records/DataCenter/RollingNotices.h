#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <deque>
#include <optional>

namespace app {

// The queue of rolling notices: higher priority first, equal priorities in arrival order;
// a notice that repeats goes back to the end after it is shown.
class RollingNotices {
 public:
  void addRolling(const NotifyEntry& notice);
  std::optional<NotifyEntry> extractRolling();
  const NotifyEntry* getRolling() const { return queue_.empty() ? nullptr : &queue_.front(); }
  std::size_t size() const { return queue_.size(); }
  void clear() { queue_.clear(); }
  bool operator==(const RollingNotices&) const = default;

 private:
  std::deque<NotifyEntry> queue_;
};

}  // namespace app
