/*
 * Replaces the explored sites and finds the lineup master for the result.
 */
#include "app/Strategy/RemainsData.h"

namespace app {

void RemainsData::setRemainsData(int robTimes, std::vector<RemainsSite> newSites) {
  rob_times = robTimes;
  sites.clear();
  // If a domain_id repeats, the last site wins.
  for (RemainsSite& site : newSites) sites[site.domain_id] = std::move(site);
}

std::int64_t RemainsData::resultMasterId() const {
  if (is_rob_success) {
    // Site 3 has key 103; a missing entry falls back to team_data.
    auto held = explore_datas.find(100 + selected_id);
    if (held != explore_datas.end()) return held->second.master_id;
  }
  return team_data.master_id;
}

}  // namespace app
