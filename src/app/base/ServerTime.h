#pragma once

#include "app/base/DeviceClock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class Language;

// A countdown: `running` is false once the end time is reached, and the text is then the one
// the caller shows for a finished countdown ("00:00:00", or empty where the number 0 stands).
struct Countdown {
  bool running = false;
  std::string text;
};

// The client's view of the game server's clock: one offset taken from the login answer, the
// server's calendar (UTC+8 whatever the device's zone), countdown texts, and a second offset
// for the guild-battle server.
class ServerTime {
 public:
  static constexpr std::int64_t kServerZoneOffset = 8 * 3600;
  // The server times a reply may carry: from the epoch to the last second of the year 9999.
  // Past them the offsets and calendars below would overflow.
  static constexpr std::int64_t kLatestServerTime = 253402300799;
  static constexpr bool isServerTime(std::int64_t t) { return t >= 0 && t <= kLatestServerTime; }

  ServerTime(std::shared_ptr<const DeviceClock> clock, const Language* language);

  // Both setters refuse a time outside isServerTime and keep the clock they had.
  bool setTime(std::int64_t serverTime);
  std::int64_t getTime() const;
  // The device's own clock, epoch seconds (what a draw seeded by the device time reads).
  std::int64_t deviceNow() const { return clock_->now(); }
  CalendarRecord getDate() const;
  std::int64_t getTimeZoneDelta() const { return zoneDifference_; }
  int dayOfToday() const;  // Monday 1 ... Sunday 7
  int hourOfNow() const;
  int mouthOfYear() const;
  std::int64_t nextWeekDayTimes(int week) const;
  // Seconds from server now to the next 00:00 of the server's zone: 1 to 86400.
  std::int64_t secondsToNextDay() const;

  static std::string secondToHHMMSS(std::int64_t seconds);
  std::string secondToDDHHMMSS(std::int64_t seconds) const;
  Countdown getRemainingTime(std::int64_t endTime) const;
  Countdown getRemainingTimeEx(std::int64_t endTime) const;  // finished: empty text

  bool setGuildBattleTime(std::int64_t serverTime);
  std::int64_t getGuildBattleTime() const;
  CalendarRecord getGuildBattleDate() const;

  // Clock-speed guard asked before each heart beat: refuses when the device's wall clock ran
  // much faster than its monotonic clock since the previous beat (a sped-up clock).
  bool setsendHeartBeat();

 private:
  CalendarRecord serverZoneDate(std::int64_t epoch) const;

  std::shared_ptr<const DeviceClock> clock_;
  const Language* language_;
  std::int64_t serverOffset_ = 0;
  std::int64_t guildBattleOffset_ = 0;
  std::int64_t zoneDifference_;
  bool beatChecked_ = false;
  std::int64_t lastBeatWall_ = 0;
  double lastBeatSteady_ = 0;
};

}  // namespace app
