#pragma once

#include "engine/scene/TimerHandle.h"

#include <cstdint>
#include <functional>

namespace app {

class GlobalSchedulerHelper;
class ServerTime;

// The daily reset of the client's day counters: started from the server clock at each login,
// it fires at the next 00:00 of the server's zone and then every 24 hours, running `newDay`
// each time. Its timer is unscaled (battle speed plays no part) and listed in the global timer
// registry, so a restart cancels it; a second start replaces the first timer.
class ServerDayTimer {
 public:
  ServerDayTimer(const ServerTime& time, GlobalSchedulerHelper& timers, std::function<void()> newDay);
  ~ServerDayTimer();
  ServerDayTimer(const ServerDayTimer&) = delete;
  ServerDayTimer& operator=(const ServerDayTimer&) = delete;

  void start();
  void stop();
  bool running() const;
  // The device's wall clock moved apart from the steady clock the timer counts (the machine
  // slept, the clock was set): a running timer is armed again from the server clock, and a
  // server midnight that passed meanwhile runs the new day once first.
  void clockJumped();

 private:
  void arm(double seconds);

  const ServerTime& time_;
  GlobalSchedulerHelper& timers_;
  std::function<void()> newDay_;
  engine::TimerHandle handle_{};
  std::int64_t dueAt_ = 0;  // the server midnight the running timer waits for
};

}  // namespace app
