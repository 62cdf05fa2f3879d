#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The seven-day carnival of the account's first two weeks (st_seven_days_active): for each
// account day a login reward and a snap-up pack (bought with its diamonds), missions with their
// progress, and two editions of four chests opened by the count of claimed counting missions.
// Everything is once for good: a second claim is REWARD_HAS_BEEN_GOT; a day not yet reached,
// a mission not finished or a chest below its threshold TIME_EXCEED; a pack without its
// diamonds SD_SNAPUP_SHOP_DIAMOND_NO_ENOUGH. The account day is `create_days` of the player.
// The replies name their result `result`.
class SevenDayService {
 public:
  SevenDayService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const std::string& tablesFolder);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  bool loginTaken(int day) const { return loginGet_.count(day) > 0; }
  bool packBought(int day) const { return bought_.count(day) > 0; }
  int finished() const { return finished_; }
  // The state of a mission: 0 not finished, 1 claimable, 2 claimed.
  int missionState(int id) const;

 private:
  struct Progress {
    long long num = 0;
    bool claimed = false;
  };
  const nlohmann::json* row(int id) const;
  int accountDay() const { return info_.create_days() > 0 ? info_.create_days() : 1; }
  void days(std::string_view body, const Send& send);
  void login(std::string_view body, const Send& send);
  void snapUp(std::string_view body, const Send& send);
  void mission(std::string_view body, const Send& send);
  void chest(std::string_view body, const Send& send);
  void giveRow(const nlohmann::json& row, const Send& send);

  PlayerGoods& goods_;
  const pro_common::PlayerInfo& info_;
  nlohmann::json table_;
  std::set<int> loginGet_, bought_;
  std::map<int, Progress> progress_;  // by mission id, for the reached days
  int finished_ = 0;
  std::vector<int> chestsOpened_;  // thresholds
};

}  // namespace devserver
