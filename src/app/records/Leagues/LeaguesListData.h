#pragma once

#include "app/records/Leagues/LeaguesInfo.h"

#include <vector>

namespace app {

// A list of leagues; the league list window keeps its own, so nothing fills this one.
class LeaguesListData {
 public:
  void init() { leaguesinfolist.clear(); }
  const std::vector<LeaguesInfo>& LeaguesInfoList() const { return leaguesinfolist; }
  void AddLeaguesInfo(const LeaguesInfo& info) { leaguesinfolist.push_back(info); }
  void reset() { leaguesinfolist.clear(); }

  std::vector<LeaguesInfo> leaguesinfolist;
};

}  // namespace app
