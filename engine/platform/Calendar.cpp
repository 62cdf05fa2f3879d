/*
 * Converts between seconds since the epoch and calendar fields through the C library, applying the
 * process's local time zone in both directions.
 */
#include "engine/platform/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t deviceNowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime localDateTime(std::int64_t epochSeconds) {
  std::time_t moment = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  localtime_r(&moment, &local);
  LocalDateTime fields;
  // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  fields.year = local.tm_year + 1900;
  fields.month = local.tm_mon + 1;
  fields.day = local.tm_mday;
  fields.hour = local.tm_hour;
  fields.minute = local.tm_min;
  fields.second = local.tm_sec;
  fields.weekday = local.tm_wday;
  fields.yearDay = local.tm_yday;
  fields.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
  return fields;
}

std::int64_t epochFromLocal(const LocalDateTime& fields) {
  std::tm local{};
  local.tm_year = fields.year - 1900;
  local.tm_mon = fields.month - 1;
  local.tm_mday = fields.day;
  local.tm_hour = fields.hour;
  local.tm_min = fields.minute;
  local.tm_sec = fields.second;
  local.tm_isdst = -1;  // let the zone rules decide
  // mktime normalises what is out of range: month 13 of 2024 goes in as tm_mon 12 and counts as
  // January 2025.
  return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace engine
