#pragma once

#include "app/records/Leagues/LeaguesFightInfo.h"

#include <cstdint>
#include <vector>

namespace app {

// The league war's sign-up list in fighting order and its two red-point flags.
class LeaguesFightData {
 public:
  const std::vector<LeaguesFightInfo>& GetLeaguesList() const { return leaguesinfo; }
  void SetLeaguesMem(std::vector<LeaguesFightInfo> list) { leaguesinfo = std::move(list); }
  void AddLeaguesInfo(const LeaguesFightInfo& info) { leaguesinfo.push_back(info); }
  // Empties the list; the flags stay.
  void reset() { leaguesinfo.clear(); }
  // Back to the state before login.
  void clear() { *this = LeaguesFightData{}; }

  bool GetIsCanBaoMing() const { return canBaoMing_; }
  void SetIsCanBaoMing(bool on) { canBaoMing_ = on; }
  bool GetIsCanReceive() const { return canReceive_; }
  void SetIsCanReceive(bool on) { canReceive_ = on; }
  bool UpDataRedPoint() const { return canBaoMing_ || canReceive_; }

  // Moves the entry at `index` (from 1) one place up; the first entry and an index past the
  // end change nothing.
  void OrderOfAdjustment(std::size_t index);
  std::vector<std::int64_t> PlayerIDTable() const;

  std::vector<LeaguesFightInfo> leaguesinfo;

 private:
  bool canBaoMing_ = false;
  bool canReceive_ = false;
};

}  // namespace app
