#pragma once

#include "TableRows.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace devserver {

// One service's watch on the server's calendar day (UTC+8): `turned` is true on the first look
// after the server's midnight, so that the service starts its daily counts again then, also
// when the server was left running across it. Without a clock the day never turns.
class ServerDay {
 public:
  ServerDay() = default;
  explicit ServerDay(std::function<std::int64_t()> clock) { setClock(std::move(clock)); }

  void setClock(std::function<std::int64_t()> clock) {
    clock_ = std::move(clock);
    if (clock_) day_ = serverDay(clock_());
  }

  bool turned() {
    if (!clock_) return false;
    const std::int64_t today = serverDay(clock_());
    if (today == day_) return false;
    day_ = today;
    return true;
  }

 private:
  std::function<std::int64_t()> clock_;
  std::int64_t day_ = 0;
};

}  // namespace devserver
