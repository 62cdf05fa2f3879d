#pragma once

#include <cstdint>

namespace app {

// Calendar fields as the device's calendar gives them. `weekday` counts from Sunday 0.
struct CalendarRecord {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int min = 0;
  int sec = 0;
  int weekday = 4;
};

// The device's clocks and calendar. Behind an interface so that tests can set the zone and the
// time; the system one reads the real clock and the device's zone.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual std::int64_t now() const = 0;           // wall clock, epoch seconds
  virtual double steadySeconds() const = 0;       // monotonic, for measuring elapsed time
  virtual std::int64_t zoneOffset() const = 0;    // local wall clock minus UTC, east positive
  virtual CalendarRecord local(std::int64_t epoch) const = 0;
  virtual std::int64_t fromLocal(const CalendarRecord& fields) const = 0;
};

class SystemClock final : public DeviceClock {
 public:
  std::int64_t now() const override;
  double steadySeconds() const override;
  std::int64_t zoneOffset() const override;
  CalendarRecord local(std::int64_t epoch) const override;
  std::int64_t fromLocal(const CalendarRecord& fields) const override;
};

// A device in a fixed zone without daylight saving, whose time moves only when told.
class FixedZoneClock final : public DeviceClock {
 public:
  FixedZoneClock(std::int64_t now, std::int64_t zoneOffset) : now_(now), zone_(zoneOffset) {}
  void set(std::int64_t now) { now_ = now; }
  void advance(std::int64_t seconds, double steadySeconds) {
    now_ += seconds;
    steady_ += steadySeconds;
  }
  std::int64_t now() const override { return now_; }
  double steadySeconds() const override { return steady_; }
  std::int64_t zoneOffset() const override { return zone_; }
  CalendarRecord local(std::int64_t epoch) const override;
  std::int64_t fromLocal(const CalendarRecord& fields) const override;

 private:
  std::int64_t now_;
  std::int64_t zone_;
  double steady_ = 0;
};

}  // namespace app
