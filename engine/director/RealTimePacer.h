#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Holds a frame loop that nothing else paces (no window, no display's refresh) to real time while
// asked to: each such frame lasts at least one frame period of the clock. A loop of a fixed
// number of frames then spans the seconds a slow peer takes, instead of racing past them.
class RealTimePacer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sleep = std::function<void(std::chrono::steady_clock::duration)>;

  // The steady clock and a real sleep by default.
  explicit RealTimePacer(std::chrono::steady_clock::duration period, Clock clock = {}, Sleep sleep = {});

  // Called at the end of every frame: with `keepRealTime` waits out what is left of the frame's
  // period since the end of the frame before; otherwise returns at once.
  void endFrame(bool keepRealTime);

 private:
  std::chrono::steady_clock::duration period_;
  Clock clock_;
  Sleep sleep_;
  std::chrono::steady_clock::time_point lastEnd_{};
  bool started_ = false;
};

}  // namespace engine
