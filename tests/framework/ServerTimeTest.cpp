/*
 * Checks the server's clock, its countdown texts and the daily reset timer against a clock the
 * tests move by hand. Each fixture joins a fixed-zone device clock, a small set of unit texts and
 * the server time built on both, so a case is chosen by device zone and server hour. The calendar
 * results must follow the server's UTC+8 zone and stay the same for each device zone tried. The
 * day timer also depends on the shared director and scheduler, which its test resets and ticks
 * frame by frame.
 */
#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/Language.h"
#include "app/base/ServerDayTimer.h"
#include "app/base/ServerTime.h"

#include "engine/director/Director.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using app::FixedZoneClock;
using app::ServerTime;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;
// 2024-01-01 00:00 UTC was a Monday.
constexpr std::int64_t kMondayUtc = 1704067200;

// Members are built in the order clock, texts, server time, and destroyed in reverse. The server
// time holds a pointer to the language, so the language must outlive it.
struct Fixture {
  std::shared_ptr<FixedZoneClock> clock;
  app::Language language;
  std::unique_ptr<ServerTime> time;

  explicit Fixture(std::int64_t deviceZone, std::int64_t deviceNow = kMondayUtc)
      : clock(std::make_shared<FixedZoneClock>(deviceNow, deviceZone)) {
    std::string error;
    // Short unit texts make the chosen unit visible in the result: "D4" can only come from the day
    // text with the value 4.
    language.load(R"({"Title": {"day_X": "D%d", "hours_X": "H%d", "minutes_X": "M%d", "seconds_X": "S%d"}})", &error);
    time = std::make_unique<ServerTime>(clock, &language);
  }
  // Server time whose server-zone (UTC+8) wall clock reads `hours` after Monday 00:00.
  void serverAt(double hours) { time->setTime(kMondayUtc - 8 * kHour + static_cast<std::int64_t>(hours * kHour)); }
};

TEST(ServerTime, ZoneDifferenceAndServerZoneCalendar) {
  EXPECT_EQ(Fixture(8 * kHour).time->getTimeZoneDelta(), 0);
  Fixture utc(0);
  // The difference is server zone minus device zone: 8 hours minus 0 gives 28800 seconds for a
  // device on UTC.
  EXPECT_EQ(utc.time->getTimeZoneDelta(), 8 * kHour);
  // Saturday 20:00 UTC is Sunday 04:00 in the server zone.
  utc.time->setTime(kMondayUtc + 5 * kDay + 20 * kHour);
  // Days count from Monday as 1 to Sunday as 7, so Sunday is not 0.
  EXPECT_EQ(utc.time->dayOfToday(), 7);
  EXPECT_EQ(utc.time->hourOfNow(), 4);
  utc.serverAt(10);
  EXPECT_EQ(utc.time->dayOfToday(), 1);
  EXPECT_EQ(utc.time->mouthOfYear(), 1);
}

TEST(ServerTime, NextWeekDayTimes) {
  struct Case {
    double serverHoursAfterMonday;
    int week;
    std::int64_t expected;
  };
  // The result is the number of seconds to the next server midnight that begins the given day,
  // with 1 for Monday. From Monday 10:00, Tuesday's midnight is 14 hours off and Friday's three
  // days more. Monday itself has already begun, so week 1 gives the following Monday: 6 days and
  // 14 hours.
  const Case cases[] = {
      {10, 1, 6 * kDay + 14 * kHour},
      {10, 5, 3 * kDay + 14 * kHour},
      {6 * 24 + 23, 1, kHour},  // Sunday 23:00, tomorrow is Monday
      {10, 2, 14 * kHour},
  };
  // The expected values are the same for every zone here, because the device's zone must cancel
  // out.
  for (std::int64_t zone : {std::int64_t{0}, 8 * kHour, -5 * kHour}) {
    Fixture f(zone);
    for (const auto& c : cases) {
      f.serverAt(c.serverHoursAfterMonday);
      EXPECT_EQ(f.time->nextWeekDayTimes(c.week), c.expected) << "zone " << zone << " week " << c.week;
    }
  }
}

TEST(ServerTime, CountdownTexts) {
  struct Case {
    std::int64_t seconds;
    const char* hhmmss;
    const char* largestUnit;
  };
  // Hours are not wrapped at a day, so 100 hours reads "100:00:00". The second text keeps just the
  // largest non-zero unit and cuts the rest: 100 hours is 4 days and 4 hours, shown as "D4".
  const Case cases[] = {
      {1, "00:00:01", "S1"},
      {3661, "01:01:01", "H1"},
      {kDay - 1, "23:59:59", "H23"},
      {25 * kHour, "25:00:00", "D1"},
      {100 * kHour, "100:00:00", "D4"},
      {kHour - 1, "00:59:59", "M59"},
      {60, "00:01:00", "M1"},
      {59, "00:00:59", "S59"},
  };
  Fixture f(0);
  EXPECT_EQ(ServerTime::secondToHHMMSS(0), "00:00:00");
  for (const auto& c : cases) {
    EXPECT_EQ(ServerTime::secondToHHMMSS(c.seconds), c.hhmmss);
    EXPECT_EQ(f.time->secondToDDHHMMSS(c.seconds), c.largestUnit);
  }
}

TEST(ServerTime, RemainingTimeNeverNegativeAndOffsetsIndependent) {
  Fixture f(0);
  f.time->setTime(5000);
  const std::int64_t now = f.time->getTime();
  EXPECT_EQ(now, 5000);
  // The argument is an end time, not a duration. An end equal to the present already counts as
  // finished.
  auto done = f.time->getRemainingTime(now);
  EXPECT_FALSE(done.running);
  EXPECT_EQ(done.text, "00:00:00");
  auto running = f.time->getRemainingTime(now + 1);
  EXPECT_TRUE(running.running);
  EXPECT_EQ(running.text, "00:00:01");
  EXPECT_FALSE(f.time->getRemainingTimeEx(now - 10).running);

  // The guild battle clock has its own offset: setting it to 100 leaves the main one at 5000, and
  // both then move 10 seconds with the device.
  f.time->setGuildBattleTime(100);
  EXPECT_EQ(f.time->getTime(), 5000);
  EXPECT_EQ(f.time->getGuildBattleTime(), 100);
  f.clock->advance(10, 10);
  EXPECT_EQ(f.time->getTime(), 5010);
  EXPECT_EQ(f.time->getGuildBattleTime(), 110);
}

// Times from the epoch to the last second of the year 9999 set the clocks; any other keeps
// the clock it had, so no offset or calendar overflows.
TEST(ServerTime, TimesOutsideTheEpochToTheYear9999AreRefused) {
  const struct {
    std::int64_t time;
    bool taken;
  } cases[] = {{0, true},
               {-1, false},
               {253402300799, true},
               {253402300800, false},
               {std::numeric_limits<std::int64_t>::max(), false},
               {std::numeric_limits<std::int64_t>::min(), false}};
  // Both clocks start from different known values, so a refused time shows that each kept its own.
  for (const auto& c : cases) {
    Fixture f(0);
    f.time->setTime(5000);
    f.time->setGuildBattleTime(6000);
    EXPECT_EQ(f.time->setTime(c.time), c.taken) << c.time;
    EXPECT_EQ(f.time->setGuildBattleTime(c.time), c.taken) << c.time;
    EXPECT_EQ(f.time->getTime(), c.taken ? c.time : 5000) << c.time;
    EXPECT_EQ(f.time->getGuildBattleTime(), c.taken ? c.time : 6000) << c.time;
    // The dates are not compared; the calls run the calendar conversion at the ends of the
    // accepted range, and with the kept times after a refusal.
    f.time->getDate();
    f.time->getGuildBattleDate();
  }
}

TEST(ServerTime, HeartBeatGuardRefusesASpedUpClock) {
  Fixture f(0);
  EXPECT_TRUE(f.time->setsendHeartBeat());
  f.clock->advance(30, 30);
  EXPECT_TRUE(f.time->setsendHeartBeat());
  // The two amounts drive separate readings of the clock. Moved in step, 30 and 30, the heartbeat
  // is allowed; 300 against 30 shows one running ahead and it is refused.
  f.clock->advance(300, 30);
  EXPECT_FALSE(f.time->setsendHeartBeat());
}

// The daily reset runs at the next server midnight whatever the device's zone, then once a day,
// unaffected by the battle speed; a second start (a new login) replaces the first timer and a
// restart's clearing of the global timers stops it.
TEST(ServerDayTimer, FiresAtServerMidnightThenEveryDay) {
  // Runs whole frames of a sixtieth of a second and cuts any fraction of a frame, so 0.2 seconds
  // is 12 ticks.
  const auto frames = [](double seconds) {
    for (long i = 0; i < static_cast<long>(seconds * 60); ++i) engine::Director::instance().tick(1.f / 60.f);
  };
  for (std::int64_t zone : {std::int64_t{0}, -5 * kHour}) {
    engine::Director::instance().reset();
    // At triple speed a timer on scaled time would fire after about 3.3 seconds, which the check
    // at 9.9 seconds would catch.
    engine::scheduler().setTimeScale(3);
    Fixture f(zone);
    app::GlobalSchedulerHelper timers;
    int days = 0;
    app::ServerDayTimer timer(*f.time, timers, [&] { ++days; });
    f.serverAt(24 - 10.0 / 3600);  // Monday 23:59:50 in the server's zone
    timer.start();
    timer.start();
    EXPECT_EQ(timers.handles().size(), 1u) << "a second start replaces the timer";
    frames(9.9);
    EXPECT_EQ(days, 0) << "zone " << zone;
    frames(0.2);
    EXPECT_EQ(days, 1) << "zone " << zone;
    // The first reset came 10 seconds in, so the second is due at 86410. This run stops at about
    // 86409.1 and the next 1.1 seconds pass the mark.
    frames(kDay - 1);
    EXPECT_EQ(days, 1) << "zone " << zone;
    frames(1.1);
    EXPECT_EQ(days, 2) << "zone " << zone;
    EXPECT_EQ(timers.handles().size(), 1u) << "fired timers leave the registry";

    timers.clearAllHandler();
    EXPECT_FALSE(timer.running());
    frames(2);
    EXPECT_EQ(days, 2);
  }
  // The scheduler is shared by the whole process, so a speed left at 3 would reach the tests that
  // run later.
  engine::scheduler().setTimeScale(1);
  engine::Director::instance().reset();
}

}  // namespace
