/*
 * Turns a second of the day into countdowns to the war's fixed hours.
 */
#include "app/records/Guilde/GuildWarClock.h"

#include <algorithm>

namespace app::guild_war_clock {

std::optional<int> toNextSettlement(int now) {
  // Relies on ascending settlements. At exactly 12:30:00 (45000) the result is 21600, the wait
  // until 18:30.
  for (int at : kSettlements)
    if (at > now) return at - now;
  return std::nullopt;
}

int untilWarStart(int now) { return std::max(0, kWarStart - now); }

int untilRanking(int now) { return std::max(0, kRankingOpens - now); }

int secondsOfDay(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }

}  // namespace app::guild_war_clock
