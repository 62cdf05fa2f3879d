/*
 * Implements the real clock through the engine's calendar and the fixed-zone one through UTC
 * arithmetic. The latter adds its offset before splitting a time and subtracts it after joining
 * one, so the device's own zone never enters.
 */
#include "app/base/DeviceClock.h"

#include "engine/platform/Calendar.h"

#include <chrono>
#include <ctime>

namespace app {
namespace {

// `std::tm` counts years from 1900 and months from 0: 124 and 0 mean January 2024.
CalendarRecord fromTm(const std::tm& t) {
  return CalendarRecord{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

}  // namespace

std::int64_t SystemClock::now() const { return engine::deviceNowSeconds(); }

double SystemClock::steadySeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Taken for the present moment, so it can change with daylight saving.
std::int64_t SystemClock::zoneOffset() const { return engine::localDateTime(now()).utcOffsetSeconds; }

CalendarRecord SystemClock::local(std::int64_t epoch) const {
  const engine::LocalDateTime t = engine::localDateTime(epoch);
  return CalendarRecord{t.year, t.month, t.day, t.hour, t.minute, t.second, t.weekday};
}

std::int64_t SystemClock::fromLocal(const CalendarRecord& f) const {
  engine::LocalDateTime t;
  t.year = f.year;
  t.month = f.month;
  t.day = f.day;
  t.hour = f.hour;
  t.minute = f.min;
  t.second = f.sec;
  return engine::epochFromLocal(t);
}

CalendarRecord FixedZoneClock::local(std::int64_t epoch) const {
  // Epoch 0 with an offset of 28800 splits as 08:00 on 1 January 1970.
  std::time_t t = static_cast<std::time_t>(epoch + zone_);
  std::tm fields{};
  gmtime_r(&t, &fields);
  return fromTm(fields);
}

std::int64_t FixedZoneClock::fromLocal(const CalendarRecord& fields) const {
  std::tm t{};
  t.tm_year = fields.year - 1900;
  t.tm_mon = fields.month - 1;
  t.tm_mday = fields.day;
  t.tm_hour = fields.hour;
  t.tm_min = fields.min;
  t.tm_sec = fields.sec;
  return static_cast<std::int64_t>(timegm(&t)) - zone_;
}

}  // namespace app
