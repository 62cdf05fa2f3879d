/*
 * Keeps server time as an offset to the device clock and derives dates, waiting times and
 * countdown texts from it. Each setter stores server time minus device time, and the getters add
 * that offset to a fresh device reading, so the time moves on without a timer. Before the first
 * accepted setTime the offset is 0 and getTime equals the device clock. Dates for both offsets go
 * through serverZoneDate.
 */
#include "app/base/ServerTime.h"

#include "app/base/Language.h"
#include "app/base/TextFormat.h"

#include <cstdio>

namespace app {
namespace {

constexpr std::int64_t kDay = 86400;

// The wall clock may run this much faster than the monotonic clock before a beat is refused;
// the slack absorbs clock corrections of a few seconds.
constexpr double kAllowedSpeed = 1.5;
constexpr double kSlackSeconds = 10;

}  // namespace

// The zone difference is taken once, here. On a device at UTC+1 it is 28800 - 3600 = 25200
// seconds; moving an epoch by that much makes the device's local calendar show UTC+8 fields.
ServerTime::ServerTime(std::shared_ptr<const DeviceClock> clock, const Language* language)
    : clock_(std::move(clock)), language_(language), zoneDifference_(kServerZoneOffset - clock_->zoneOffset()) {}

bool ServerTime::setTime(std::int64_t serverTime) {
  if (!isServerTime(serverTime)) return false;
  serverOffset_ = serverTime - clock_->now();
  return true;
}
std::int64_t ServerTime::getTime() const { return clock_->now() + serverOffset_; }

CalendarRecord ServerTime::serverZoneDate(std::int64_t epoch) const { return clock_->local(epoch + zoneDifference_); }

CalendarRecord ServerTime::getDate() const { return serverZoneDate(getTime()); }

int ServerTime::dayOfToday() const {
  int weekday = getDate().weekday;
  return weekday == 0 ? 7 : weekday;
}

int ServerTime::hourOfNow() const { return getDate().hour; }
int ServerTime::mouthOfYear() const { return getDate().month; }

std::int64_t ServerTime::nextWeekDayTimes(int week) const {
  const int today = dayOfToday();
  // Counts the full days between today and the wanted weekday; the rest of today is added below.
  // From Monday (1) to Wednesday (3) that is 1. When both are the same day it is 6, so the result
  // is next week's day and not now. Adding 7 is needed because % keeps the sign of a negative
  // number.
  const int days = (((week - today - 1) % 7) + 7) % 7;
  return days * kDay + secondsToNextDay();
}

std::int64_t ServerTime::secondsToNextDay() const {
  const CalendarRecord now = getDate();
  return kDay - (now.hour * 3600 + now.min * 60 + now.sec);
}

std::string ServerTime::secondToHHMMSS(std::int64_t seconds) {
  // Hours are not wrapped into days: 90061 seconds give "25:01:01".
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = (seconds - hours * 3600) / 60;
  const std::int64_t rest = seconds - hours * 3600 - minutes * 60;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(rest));
  return buffer;
}

std::string ServerTime::secondToDDHHMMSS(std::int64_t seconds) const {
  const char* key = "seconds_X";
  std::int64_t value = seconds;
  // Only the largest unit that fits is shown and the remainder is cut: 90061 seconds become 1 with
  // the day text, 3599 become 59 with the minutes text.
  if (seconds / kDay > 0) {
    key = "day_X";
    value = seconds / kDay;
  } else if (seconds / 3600 > 0) {
    key = "hours_X";
    value = seconds / 3600;
  } else if (seconds / 60 > 0) {
    key = "minutes_X";
    value = seconds / 60;
  }
  const std::string format = language_ != nullptr ? language_->text("Title", key) : std::string("%d");
  return fillText(format, {static_cast<long long>(value)});
}

Countdown ServerTime::getRemainingTime(std::int64_t endTime) const {
  const std::int64_t left = endTime - getTime();
  if (left > 0) return {true, secondToHHMMSS(left)};
  return {false, "00:00:00"};
}

Countdown ServerTime::getRemainingTimeEx(std::int64_t endTime) const {
  const std::int64_t left = endTime - getTime();
  if (left > 0) return {true, secondToDDHHMMSS(left)};
  return {false, ""};
}

bool ServerTime::setGuildBattleTime(std::int64_t serverTime) {
  if (!isServerTime(serverTime)) return false;
  guildBattleOffset_ = serverTime - clock_->now();
  return true;
}
std::int64_t ServerTime::getGuildBattleTime() const { return clock_->now() + guildBattleOffset_; }
CalendarRecord ServerTime::getGuildBattleDate() const { return serverZoneDate(getGuildBattleTime()); }

// The first call has nothing to compare with and is allowed. Every call, refused or not, becomes
// the reference for the next, so each interval is judged on its own.
bool ServerTime::setsendHeartBeat() {
  const std::int64_t wall = clock_->now();
  const double steady = clock_->steadySeconds();
  bool allowed = true;
  if (beatChecked_) {
    const double wallElapsed = static_cast<double>(wall - lastBeatWall_);
    const double steadyElapsed = steady - lastBeatSteady_;
    // With 60 steady seconds since the last beat, the wall clock may have advanced by up to 60 *
    // 1.5 + 10 = 100 seconds.
    allowed = wallElapsed <= steadyElapsed * kAllowedSpeed + kSlackSeconds;
  }
  beatChecked_ = true;
  lastBeatWall_ = wall;
  lastBeatSteady_ = steady;
  return allowed;
}

}  // namespace app
