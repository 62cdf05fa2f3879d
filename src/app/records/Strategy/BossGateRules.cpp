/*
 * Turns the server's time of day into seconds left and those into the gate's state.
 */
#include "app/records/Strategy/BossGateRules.h"

namespace app::boss_gate_rules {

std::int64_t secondsToDayEnd(int hour, int minute, int second) {
  return (static_cast<std::int64_t>(23 - hour) * 60 + (59 - minute)) * 60 + (59 - second);
}

OpenState openState(std::int64_t secondsLeft) {
  // At 20:00:00 there are 14399 seconds left, just under 4 hours; at 12:00:00 there are 43199,
  // just under 12.
  if (secondsLeft < 4 * 3600) return Closed;
  if (secondsLeft < 12 * 3600) return Open;
  return NotOpen;
}

}  // namespace app::boss_gate_rules
