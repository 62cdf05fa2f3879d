/*
 * Reorders the league war's sign-up list and extracts its player ids in the same order.
 */
#include "app/records/Leagues/LeaguesFightData.h"

#include <utility>

namespace app {

void LeaguesFightData::OrderOfAdjustment(std::size_t index) {
  if (index <= 1 || index > leaguesinfo.size()) return;
  // `index` counts from 1: 3 swaps elements 2 and 1.
  std::swap(leaguesinfo[index - 1], leaguesinfo[index - 2]);
}

std::vector<std::int64_t> LeaguesFightData::PlayerIDTable() const {
  std::vector<std::int64_t> ids;
  for (const auto& entry : leaguesinfo) ids.push_back(entry.player_id);
  return ids;
}

}  // namespace app
