#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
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
// diamonds SD_SNAPUP_SHOP_DIAMOND_NO_ENOUGH. The account day is `create_days` of the player,
// which moves on at every server midnight (UTC+8) after the one it was given at: the service
// writes it back into the player before it answers, and the login reply carries it.
// The replies name their result `result`. The growth missions (a level or a power to reach)
// read the player as it is now: its level, and `power`, its lineup's power as the client
// reckons it; the counting missions (main stages won, arena challenges, diamonds spent) read
// what the player has done since the account was made, as the server's services report it
// through `counted`.
class SevenDayService {
 public:
  SevenDayService(PlayerGoods& goods, pro_common::PlayerInfo& info, const std::string& tablesFolder,
                  std::function<std::int64_t()> clock, std::function<std::int64_t()> power);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // A new account's carnival: account day 1 is the server day it was made on, and nothing is
  // claimed, bought or counted yet.
  void startNewAccount();
  // The account day on the server's clock (1 on the day the account was made), also written
  // into the player's `create_days`.
  int accountDay();
  bool loginTaken(int day) const { return loginGet_.count(day) > 0; }
  bool packBought(int day) const { return bought_.count(day) > 0; }
  int finished() const { return finished_; }
  // The state of a mission: 0 not finished, 1 claimable, 2 claimed.
  int missionState(int id) const;
  // What a mission of the table measures; None for the other rows (login, snap-up, chests).
  enum class Kind { None, Level, Power, MainStageWins, ArenaChallenges, DiamondsSpent };
  static Kind kindOf(const nlohmann::json& row);
  // The player did `amount` more of what the counting missions of `kind` count.
  void counted(Kind kind, long long amount = 1);

 private:
  const nlohmann::json* row(int id) const;
  const nlohmann::json* missionRow(int id) const;
  long long progressOf(int id) const;
  void days(std::string_view body, const Send& send);
  void login(std::string_view body, const Send& send);
  void snapUp(std::string_view body, const Send& send);
  void mission(std::string_view body, const Send& send);
  void chest(std::string_view body, const Send& send);
  void giveRow(const nlohmann::json& row, const Send& send);

  PlayerGoods& goods_;
  pro_common::PlayerInfo& info_;
  std::function<std::int64_t()> clock_;
  std::function<std::int64_t()> power_;
  std::int64_t firstDay_ = 0;  // the server day of account day 1
  nlohmann::json table_;
  std::set<int> loginGet_, bought_;
  std::set<int> claimed_;              // mission ids
  std::map<Kind, long long> counts_;  // what the counting missions count, since the account was made
  int finished_ = 0;
  std::set<int> chestsOpened_;  // chest row ids
};

}  // namespace devserver
