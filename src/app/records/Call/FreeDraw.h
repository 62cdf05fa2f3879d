#pragma once

#include "pro_lottery.pb.h"

namespace app {

class ServerTime;

// Lottery types of the machines' state records.
namespace lottery_type {
inline constexpr int kNormal = 1;
inline constexpr int kHigh = 2;
inline constexpr int kLimited = 3;
inline constexpr int kAwakenChest = 4;
}  // namespace lottery_type

// Free draws a machine grants a day: three on the normal machine, one on the high machine and
// the awaken chest, none on the limited machine or an unknown type.
int freeDrawsPerDay(int lotteryType);

// Whether the machine of this state record has a free draw due now. `next_free_time` -1 means
// today's free draws are used up, 0 a free draw now, anything else the moment of the next one,
// which is compared with the game server's clock (the device clock can be set by the player).
// A machine whose free draws of the day are all taken has none, whatever its time says.
// The capsule machines and the home screen's red dots both ask this one rule.
bool isFreeDrawReady(const pro_lottery::LotteryData& machine, const ServerTime& serverTime);

}  // namespace app
