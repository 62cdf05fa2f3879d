/*
 * Gives wall-clock time, a steady timer and conversions between epoch seconds and calendar fields,
 * either in the system's time zone or at a fixed offset. Both clocks share the two tm converters.
 */
#include "app/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace app {
namespace {

CalendarRecord fromTm(const std::tm& t) {
  return CalendarRecord{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

std::tm toTm(const CalendarRecord& fields) {
  std::tm t{};
  t.tm_year = fields.year - 1900;
  t.tm_mon = fields.month - 1;
  t.tm_mday = fields.day;
  t.tm_hour = fields.hour;
  t.tm_min = fields.min;
  t.tm_sec = fields.sec;
  // A negative flag lets mktime work out whether daylight saving applies.
  t.tm_isdst = -1;
  return t;
}

}  // namespace

std::int64_t SystemClock::now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

double SystemClock::steadySeconds() const {
  using namespace std::chrono;
  // Only differences between two readings mean anything, as the starting point is unspecified.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::zoneOffset() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC at this moment, daylight saving included.
  return local.tm_gmtoff;
}

CalendarRecord SystemClock::local(std::int64_t epoch) const {
  std::time_t t = static_cast<std::time_t>(epoch);
  std::tm fields{};
  localtime_r(&t, &fields);
  return fromTm(fields);
}

std::int64_t SystemClock::fromLocal(const CalendarRecord& fields) const {
  std::tm t = toTm(fields);
  return static_cast<std::int64_t>(std::mktime(&t));
}

CalendarRecord FixedZoneClock::local(std::int64_t epoch) const {
  // Shifting first makes the UTC fields read as local: epoch 0 with zone 3600 shows 01:00.
  std::time_t t = static_cast<std::time_t>(epoch + zone_);
  std::tm fields{};
  gmtime_r(&t, &fields);
  return fromTm(fields);
}

std::int64_t FixedZoneClock::fromLocal(const CalendarRecord& fields) const {
  std::tm t = toTm(fields);
  t.tm_isdst = 0;
  // The inverse: 01:00 gives 3600, less 3600 is 0.
  return static_cast<std::int64_t>(timegm(&t)) - zone_;
}

}  // namespace app
