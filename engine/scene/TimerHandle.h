#pragma once

#include <cstdint>

namespace engine {

// Names one scheduled timer. Copyable and cheap; cancelling through it is harmless at any time,
// also after the timer fired for the last time or was cancelled already.
struct TimerHandle {
  std::uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const TimerHandle&) const = default;
};

}  // namespace engine
