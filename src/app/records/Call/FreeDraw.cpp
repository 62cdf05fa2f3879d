/*
 * Decides whether a machine has a free draw due, from its state record, the daily allowance of its
 * type and the server clock.
 */
#include "app/records/Call/FreeDraw.h"

#include "app/base/ServerTime.h"

namespace app {

int freeDrawsPerDay(int lotteryType) {
  switch (lotteryType) {
    case lottery_type::kNormal: return 3;
    case lottery_type::kHigh:
    case lottery_type::kAwakenChest: return 1;
    default: return 0;
  }
}

bool isFreeDrawReady(const pro_lottery::LotteryData& machine, const ServerTime& serverTime) {
  // Tested first, so a used-up allowance wins even over a next time of 0.
  if (machine.today_free_number() >= freeDrawsPerDay(machine.lottery_type())) return false;
  const auto next = machine.next_free_time();
  if (next == -1) return false;
  if (next == 0) return true;
  return next <= serverTime.getTime();
}

}  // namespace app
