#pragma once

#include <cstdint>
#include <string>

// The arithmetic of the epic task, shared by the client's popup and the local server so that
// both charge and grant the same amounts.
namespace app::epic {

// A player may finish the epic task at once for diamonds from this VIP level on, once a day.
inline constexpr int kCompleteVipLevel = 4;

// Progress still missing; never negative.
constexpr std::int64_t missing(std::int64_t param, std::int64_t finish) { return finish >= param ? 0 : param - finish; }

constexpr bool finished(std::int64_t param, std::int64_t finish) { return finish >= param; }

// Diamonds for finishing at once: each missing unit costs `price`.
constexpr std::int64_t completePrice(std::int64_t param, std::int64_t finish, std::int64_t price) {
  return missing(param, finish) * price;
}

// The extra reward of finishing at once: a tenth of the reward scaled by the diamonds paid over
// 300, rounded down; a paid completion always brings at least one.
constexpr std::int64_t extraReward(std::int64_t rewardNumber, std::int64_t param, std::int64_t finish,
                                   std::int64_t price) {
  const std::int64_t r = missing(param, finish);
  if (r == 0) return 0;
  const std::int64_t extra = rewardNumber * price * r / 3000;
  return extra > 0 ? extra : 1;
}

// The task's number: the third and fourth digits of its id (the fourth alone after a 0).
inline int taskNumber(std::int64_t configId) {
  const std::string digits = std::to_string(configId < 0 ? -configId : configId);
  if (digits.size() < 4) return 0;
  return (digits[2] - '0') * 10 + (digits[3] - '0');
}

// 00:00 of the day after the day of `t`, on a clock whose calendar is read as UTC (the server
// clock shifted into the server's zone reads its own calendar this way).
constexpr std::int64_t nextMidnight(std::int64_t t) {
  constexpr std::int64_t kDay = 86400;
  const std::int64_t day = t >= 0 ? t / kDay : (t - kDay + 1) / kDay;
  return (day + 1) * kDay;
}

}  // namespace app::epic
