#include "app/Strategy/RemainsData.h"

namespace app {

void RemainsData::setRemainsData(int robTimes, std::vector<RemainsSite> newSites) {
  rob_times = robTimes;
  sites.clear();
  for (RemainsSite& site : newSites) sites[site.domain_id] = std::move(site);
}

}  // namespace app
