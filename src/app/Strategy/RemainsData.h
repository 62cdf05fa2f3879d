#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace app {

// One site of the remains exploration.
struct RemainsSite {
  int domain_id = 0;
  std::int64_t start_time = 0;
  std::int64_t start_protect_time = 0;
  int protect_hour = 0;
  std::vector<std::int64_t> team_info;
  int total_protect_min = 0;
};

// The remains exploration: today's robberies and the sites being explored, by site id.
class RemainsData {
 public:
  // Replaces every site with those given.
  void setRemainsData(int robTimes, std::vector<RemainsSite> sites);

  void reset() { *this = RemainsData(); }

  int rob_times = 0;
  std::map<int, RemainsSite> sites;
};

}  // namespace app
