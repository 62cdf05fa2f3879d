#pragma once

#include <cstdint>
#include <optional>

namespace app {

// The war hours on the guild-battle server's clock (seconds since its midnight, UTC+8): the
// marches open at 11:00, the settlements fall at 12:30, 18:30 and 21:30, the map closes at the
// last one and the score ranking opens at 21:31.
namespace guild_war_clock {

inline constexpr int kWarStart = 11 * 3600;
inline constexpr int kSettlements[] = {12 * 3600 + 30 * 60, 18 * 3600 + 30 * 60, 21 * 3600 + 30 * 60};
inline constexpr int kRankingOpens = 21 * 3600 + 31 * 60;

// Seconds to the next settlement later than `now`; none at or after 21:30:00.
std::optional<int> toNextSettlement(int now);
// Seconds until the war hours begin: 0 from 11:00:00 on.
int untilWarStart(int now);
// Seconds until the ranking button shows: 0 from 21:31:00 on.
int untilRanking(int now);
// hour x 3600 + minute x 60 + second.
int secondsOfDay(int hour, int minute, int second);

}  // namespace guild_war_clock

}  // namespace app
