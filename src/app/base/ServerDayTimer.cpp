#include "app/base/ServerDayTimer.h"

#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/ServerTime.h"

#include "engine/scene/Scheduler.h"

namespace app {
namespace {
constexpr double kDayLengthSeconds = 86400;
}  // namespace

ServerDayTimer::ServerDayTimer(const ServerTime& time, GlobalSchedulerHelper& timers, std::function<void()> newDay)
    : time_(time), timers_(timers), newDay_(std::move(newDay)) {}

// The registry may already be gone when a retired link lets go of its timer; a cancelled
// handle left listed in it is harmless.
ServerDayTimer::~ServerDayTimer() { stop(); }

void ServerDayTimer::start() {
  if (handle_) timers_.removeOneHandler(handle_);
  stop();
  arm(static_cast<double>(time_.secondsToNextDay()));
}

bool ServerDayTimer::running() const { return handle_ && engine::scheduler().isScheduled(handle_); }

void ServerDayTimer::stop() {
  if (!handle_) return;
  engine::scheduler().cancel(handle_);
  handle_ = {};
}

void ServerDayTimer::clockJumped() {
  if (!running()) return;
  const bool passed = time_.getTime() >= dueAt_;
  timers_.removeOneHandler(handle_);
  stop();
  if (passed && newDay_) newDay_();
  // Unless the new day armed it again itself.
  if (!handle_) arm(static_cast<double>(time_.secondsToNextDay()));
}

// After the first midnight the timer runs a whole day at a time, as the server's days do; it
// does not go back to the clock, whose offset only a login sets.
void ServerDayTimer::arm(double seconds) {
  engine::Scheduler::Options options;
  options.interval = static_cast<float>(seconds);
  options.times = 1;
  options.realTime = true;
  dueAt_ = time_.getTime() + static_cast<std::int64_t>(seconds);
  handle_ = engine::scheduler().schedule(
      [this](float) {
        timers_.removeOneHandler(handle_);
        handle_ = {};
        if (newDay_) newDay_();
        arm(kDayLengthSeconds);
      },
      options);
  timers_.addOneHandler(handle_);
}

}  // namespace app
