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

  // The robbery being fought: the site (1 to 7), its outcome and the amount taken.
  struct Team {
    std::int64_t master_id = 0;
  };
  int selected_id = 0;
  bool is_rob_success = false;
  std::int64_t fight_rob_num = 0;
  // The lineups holding the sites, by 100 + site, and the lineup the player sent.
  std::map<int, Team> explore_datas;
  Team team_data;
  // The master of the player's lineup as the result shows it: the one now holding the site
  // after a robbery that succeeded, else the one that was sent.
  std::int64_t resultMasterId() const;
};

}  // namespace app
