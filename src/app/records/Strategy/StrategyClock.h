#pragma once

#include <cstdint>

namespace app::strategy_clock {

// The server's calendar is UTC+8 whatever the device's zone; every rule here takes the server's
// epoch seconds, so a test sets the clock by passing the time it wants.
constexpr std::int64_t kServerZoneOffset = 8 * 3600;
constexpr std::int64_t kDay = 86400;

// Seconds since the server's midnight, 0 to 86399.
constexpr std::int64_t secondOfDay(std::int64_t epoch) {
  const std::int64_t local = epoch + kServerZoneOffset;
  return ((local % kDay) + kDay) % kDay;
}
constexpr int hourOf(std::int64_t epoch) { return static_cast<int>(secondOfDay(epoch) / 3600); }
constexpr int minuteOf(std::int64_t epoch) { return static_cast<int>(secondOfDay(epoch) % 3600 / 60); }

// The trial tower and the space crack take no battle from 04:55:00 to 05:04:59, while the
// server rolls its day over.
constexpr bool isSleepingTime(std::int64_t epoch) {
  const int hour = hourOf(epoch);
  const int minute = minuteOf(epoch);
  return (hour == 4 && minute > 54) || (hour == 5 && minute < 5);
}

// The remains close at 21:00 of the server day: the seconds left until then, 0 from 21:00 on.
constexpr std::int64_t secondsToRemainsClose(std::int64_t epoch) {
  const std::int64_t left = 21 * 3600 - secondOfDay(epoch);
  return left < 0 ? 0 : left;
}

// Whether a moment falls at hour 21 or later of its own server day.
constexpr bool atOrAfterNinePm(std::int64_t epoch) { return hourOf(epoch) >= 21; }

}  // namespace app::strategy_clock
