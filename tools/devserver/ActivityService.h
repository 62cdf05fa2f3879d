#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"

#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The activities the local server runs: their announcement (`CActiveList`), the description
// file of each, served over HTTP as "ClientActivity<id>.json", and the daily sign-in.
//
// Sign-in: `sign_times` is the day of the sign-in table reached and `today_times` the claims
// made today. The first claim of a day grants the day's reward, doubled when the day is marked
// for a VIP level the player has reached; on a day marked for exactly the player's VIP level,
// further claims are granted (single amount) while `today_times` is below the day's
// `multiple`. Anything more is refused with REWARD_HAS_BEEN_GOT. At the server's midnight a
// signed day moves `sign_times` on (after the table's last day back to day 1) and the day's
// claims start again.
//
// Level packs (st_level_pack): a row's free pack once its player level is reached, then its
// repeat for `buy_diamond`, each once for good (LEVEL_NOTENOUGH, REWARD_HAS_BEEN_GOT,
// DIAMOND_NOTENOUGH). Gift codes: each known code grants its rewards once per account; an
// unknown code is refused with ERROR_REQ_ID, a used one with REWARD_HAS_BEEN_GOT.
//
// Deluxe sign-in: its rewards once a day after a recharge that day (0 not recharged, 1
// claimable, 2 claimed; a claim before the recharge or a second one is refused with
// REWARD_HAS_BEEN_GOT). Cumulative login: each threshold of login days once for good, once the
// days are reached (TIME_EXCEED before).
//
// Meals: lunch from 12:00 to 13:59, supper from 18:00 to 19:59 and the midnight snack from
// 21:00 to 22:59 on the server's clock (UTC+8), each once a day, granting energy (supper adds
// diamonds); outside its hours a meal is refused with TIME_EXCEED, a second time with
// REWARD_HAS_BEEN_GOT.
class ActivityService {
 public:
  struct Activity {
    int id = 0;
    int type = 0;
    std::int64_t lastChange = 0;
    std::int64_t start = 0;
    nlohmann::json description;  // the file's members ("header" with `lastChangeTime`, "body")
  };

  ActivityService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder,
                  std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  static std::string fileName(int activeId);
  // The description files by file name, as the HTTP bootstrap serves them.
  std::map<std::string, std::string> descriptionFiles() const;
  const std::vector<Activity>& activities() const { return activities_; }

  // A credited purchase: today's deluxe sign-in becomes claimable.
  void recharged() {
    turnDay();
    if (deluxeStatus_ == 0) deluxeStatus_ = 1;
  }
  int deluxeStatus() { turnDay(); return deluxeStatus_; }
  int signTimes() { turnDay(); return signTimes_; }
  int todayTimes() { turnDay(); return todayTimes_; }
  void setSignState(int signTimes, int todayTimes) { signTimes_ = signTimes; todayTimes_ = todayTimes; }

 private:
  void turnDay();
  void signIn(const Send& send);
  void levelPack(std::string_view body, const Send& send);
  void giftCode(std::string_view body, const Send& send);
  void meal(int which, const Send& send);
  void deluxe(const Send& send);
  static std::vector<pro_common::RewardInfo> deluxeRewards();
  void loginDays(std::string_view body, const Send& send);
  void add(int id, int type, nlohmann::json body);

  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json signTable_, packTable_;
  std::uint32_t packsTaken_ = 0, packsBought_ = 0;  // bit k-1: row k
  std::map<std::string, std::vector<pro_common::RewardInfo>> giftCodes_;
  std::vector<std::string> codesUsed_;
  bool meals_[3] = {false, false, false};
  int deluxeStatus_ = 0;
  int loginTimes_ = 5;
  std::vector<int> loginRewarded_ = {1};  // taken today: lunch, supper, midnight snack
  std::vector<Activity> activities_;
  ServerDay day_;
  int signTimes_ = 13;
  int todayTimes_ = 0;
};

}  // namespace devserver
