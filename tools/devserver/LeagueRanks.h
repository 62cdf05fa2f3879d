#pragma once

namespace devserver {

// A member's rank in a league, as the league records store it.
inline constexpr int kChairmanRank = 3;
inline constexpr int kViceChairmanRank = 2;
inline constexpr int kMemberRank = 1;

}  // namespace devserver
