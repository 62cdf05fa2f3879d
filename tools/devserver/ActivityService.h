#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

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
// REWARD_HAS_BEEN_GOT). Cumulative login: each threshold of login days (the st_reward lists the
// rule `login_days_rewards` names) once for good, once the days are reached (TIME_EXCEED before).
//
// Daily packs (ActivityLimited.cpp): the open-server fund (type 7: bought once at VIP 2 for
// 1000 diamonds, then each of its six levels' diamonds once when reached) and the VIP daily pack
// (type 8: the pack of the player's VIP level once a day, none at VIP 0).
//
// Limited-time and recharge activities (ActivityLimited.cpp): the cumulative recharge (type 10:
// money recharged since it began, each threshold once), the continuous recharge (23: a day done
// when its amount is recharged that day, the days in order, each done day once), the recharge
// discount (13: one buy a day after that day's recharge), the recharge days (14: five days, then
// one of three rewards, which starts the count again), the double card (24: once, holding the
// permanent and a running month card), the exchange (11: each listing up to its limit, for its
// diamonds), the stage-run counts (16: each step once when reached), a double-drop notice (21)
// the sprint ranking (25), the single recharge (9: each purchase of a row's exact amount one
// claim, up to its `times`) and the high-machine draws (29: each step once, its reward the pet
// chosen from the step's choice box). Refusals: REWARD_HAS_BEEN_GOT (claimed), TIME_EXCEED (not yet
// reached or no exchange left), DIAMOND_NOTENOUGH, ERROR_REQ_ID (no such step or choice).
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

  ActivityService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder, const ServerRules& rules,
                  std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  static std::string fileName(int activeId);
  // The description files by file name, as the HTTP bootstrap serves them.
  std::map<std::string, std::string> descriptionFiles() const;
  const std::vector<Activity>& activities() const { return activities_; }

  // A credited purchase of `money`: today's deluxe sign-in and discount become claimable, and
  // the recharge activities count it.
  void recharged(std::int64_t money);
  // Whether the player holds the permanent card and a running month card.
  void setCards(std::function<bool()> bothCards) { bothCards_ = std::move(bothCards); }
  // The stage runs counted by the stage-run activity.
  void setStageRuns(int runs) { stageRuns_ = runs; }
  std::int64_t rechargedTotal() const { return rechargedTotal_; }
  int continuousDays() { turnDay(); return continuousDays_; }
  bool fundBought() const { return fundBought_; }
  std::uint32_t fundClaimed() const { return fundClaimed_; }
  bool vipPackTaken() { turnDay(); return vipPackTaken_; }
  // Purchases counted and claims made of the single-recharge row of that money.
  std::pair<int, int> payOnce(int money) const {
    auto it = payOnce_.find(money);
    return it == payOnce_.end() ? std::pair<int, int>{0, 0} : it->second;
  }
  const std::vector<int>& drawStepsClaimed() const { return drawsClaimed_; }
  int deluxeStatus() { turnDay(); return deluxeStatus_; }
  int signTimes() { turnDay(); return signTimes_; }
  int todayTimes() { turnDay(); return todayTimes_; }
  void setSignState(int signTimes, int todayTimes) { signTimes_ = signTimes; todayTimes_ = todayTimes; }
  // A new account signs in from the table's first row and has logged in on one day, with no
  // login-days reward and no level gift taken.
  void startNewAccount();

 private:
  void turnDay();
  void signIn(const Send& send);
  void levelPack(std::string_view body, const Send& send);
  void giftCode(std::string_view body, const Send& send);
  void meal(int which, const Send& send);
  void deluxe(const Send& send);
  std::vector<pro_common::RewardInfo> deluxeRewards() const;
  void loginDays(std::string_view body, const Send& send);
  // The cumulative login's steps as its description lists them: the st_reward lists the rule
  // `login_days_rewards` names, by their login days.
  nlohmann::json loginDaySteps() const;
  void add(int id, int type, nlohmann::json body);
  void addLimited();
  void addDailyPacks();
  void claimFund(std::string_view body, const Send& send);
  bool handleLimited(std::uint32_t cmd, std::string_view body, const Send& send);
  void turnLimitedDay();
  const nlohmann::json& rowsOf(int type) const;
  void giveAll(const nlohmann::json& rewards, const Send& send);
  void claimAddup(std::string_view body, const Send& send);
  void claimContinue(std::string_view body, const Send& send);
  void buyDiscount(const Send& send);
  void claimDays(std::string_view body, const Send& send);
  void claimDoubleCard(const Send& send);
  void exchange(std::string_view body, const Send& send);
  void claimMission(std::string_view body, const Send& send);

  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json signTable_, packTable_;
  std::uint32_t packsTaken_ = 0, packsBought_ = 0;  // bit k-1: row k
  std::map<std::string, std::vector<pro_common::RewardInfo>> giftCodes_;
  std::vector<std::string> codesUsed_;
  bool meals_[3] = {false, false, false};  // taken today: lunch, supper, midnight snack
  int deluxeStatus_ = 0;
  int loginTimes_ = 5;
  std::vector<int> loginRewarded_ = {1};  // the login-days thresholds whose reward is taken
  std::vector<Activity> activities_;
  ServerDay day_;
  int signTimes_ = 13;
  int todayTimes_ = 0;

  // Limited-time and recharge activities.
  std::function<bool()> bothCards_;
  nlohmann::json fundTable_;
  ServerRules rules_;
  nlohmann::json rewardTable_;
  bool fundBought_ = false;
  std::uint32_t fundClaimed_ = 1;  // the level-10 row taken
  bool vipPackTaken_ = false;
  std::int64_t rechargedTotal_ = 0;
  std::vector<int> addupClaimed_;
  int continuousDays_ = 1;
  bool continuousOpen_ = true;  // today's recharges still count toward the next day
  std::vector<std::int64_t> continuousMoney_ = {6, 0, 0};
  std::vector<int> continuousClaimed_;
  int discountStatus_ = 0;
  int rechargeDays_ = 4;
  bool rechargedToday_ = false;
  bool doubleCardTaken_ = false;
  std::map<int, int> exchanged_;
  int stageRuns_ = 12;
  std::vector<int> missionClaimed_ = {5};
  std::map<int, std::pair<int, int>> payOnce_;  // by money: purchases counted, claims made
  nlohmann::json choiceTable_;
  int highDraws_ = 3;
  std::vector<int> drawsClaimed_;
};

}  // namespace devserver
