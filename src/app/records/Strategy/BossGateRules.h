#pragma once

#include <cstdint>

namespace app::boss_gate_rules {

enum OpenState { NotOpen = 0, Open = 1, Closed = 2 };

// Seconds left to 23:59:59 of the server day.
std::int64_t secondsToDayEnd(int hour, int minute, int second);
// The gate's state by the seconds left in the day: open from 12:00:00 to 19:59:59.
OpenState openState(std::int64_t secondsLeft);

}  // namespace app::boss_gate_rules
