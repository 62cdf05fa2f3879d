#pragma once

#include <cstdint>

namespace engine {

// The device's calendar in its own time zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;    // 0 = Sunday
  int yearDay = 0;    // 0 = the first of January
  int utcOffsetSeconds = 0;  // local time minus UTC, daylight saving included
};

// Seconds since 1970-01-01 00:00 UTC on the device clock.
std::int64_t deviceNowSeconds();

LocalDateTime localDateTime(std::int64_t epochSeconds);

// The moment that shows the given local fields (weekday, yearDay and utcOffsetSeconds are
// ignored); out-of-range fields carry over, so day 32 of January is the first of February.
std::int64_t epochFromLocal(const LocalDateTime& fields);

}  // namespace engine
