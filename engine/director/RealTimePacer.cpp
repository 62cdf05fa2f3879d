/*
 * Stretches frames to a minimum period by sleeping until one period after the previous frame's
 * end.
 */
#include "engine/director/RealTimePacer.h"

#include <thread>

namespace engine {

RealTimePacer::RealTimePacer(std::chrono::steady_clock::duration period, Clock clock, Sleep sleep)
    : period_(period), clock_(std::move(clock)), sleep_(std::move(sleep)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  if (!sleep_) sleep_ = [](std::chrono::steady_clock::duration d) { std::this_thread::sleep_for(d); };
}

void RealTimePacer::endFrame(bool keepRealTime) {
  auto now = clock_();
  if (keepRealTime && started_) {
    const auto due = lastEnd_ + period_;
    if (now < due) {
      sleep_(due - now);
      // Read again because a sleep may overrun; the next period then counts from the real end,
      // without catching up.
      now = clock_();
    }
  }
  lastEnd_ = now;
  started_ = true;
}

}  // namespace engine
