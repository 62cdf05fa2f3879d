#pragma once

#include <cstdint>

namespace devserver {

// The ten minutes around the server's daily reset (04:55 to 05:05, UTC+8) in which the trial
// tower and the space crack take no challenges.
inline bool inDailyResetPause(std::int64_t epoch) {
  const std::int64_t second = ((epoch + 8 * 3600) % 86400 + 86400) % 86400;
  const int hour = static_cast<int>(second / 3600);
  const int minute = static_cast<int>(second % 3600 / 60);
  return (hour == 4 && minute > 54) || (hour == 5 && minute < 5);
}

}  // namespace devserver
