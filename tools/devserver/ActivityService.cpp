/*
 * Answers the activity commands of one player: it builds the announced activities with their JSON
 * descriptions once, then pays sign-in, pack, code, meal and login rewards on request. The
 * constructor fills the tables, the rules and the activity list, and handle routes a command to
 * its handler or on to handleLimited. Handlers of daily state call turnDay first, so the day rolls
 * over lazily, on the first such request after midnight. A claim handler tests its refusals in
 * order, pays through goods_, records the claim and sends its reply last, so goods updates reach
 * the client before the answer.
 */
#include "ActivityService.h"

#include "ItemIds.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_active.pb.h"
#include "pro_active_level_pack.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_active_super_sign_in.pb.h"
#include "pro_dine.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace devserver {

namespace {
// When the descriptions were last changed: a client holding copies of this age keeps them.
constexpr std::int64_t kDescriptionsChanged = 1767000000;
// The login-days steps the rule's lists can name (the rule's document says the same).
constexpr int kMostLoginDays = 99;
}  // namespace

// Keeps goods and vip by reference, so both must outlive the service. The order of the body
// matters: add reads clock_, and loginDaySteps reads rules_ and rewardTable_, so these are set
// before the first activity is added. The order of the add calls is also the order in which the
// client receives the list.
ActivityService::ActivityService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder, const ServerRules& rules,
                                 std::function<std::int64_t()> clock)
    : goods_(goods),
      vip_(vip),
      clock_(std::move(clock)),
      signTable_(readTable(tablesFolder, "st_sign_in")),
      packTable_(readTable(tablesFolder, "st_level_pack")) {
  fundTable_ = readTable(tablesFolder, "st_fund");
  rules_ = rules;
  rewardTable_ = readTable(tablesFolder, "st_reward");
  choiceTable_ = readTable(tablesFolder, "st_reward_choice");
  // Takes the member, since the clock parameter has been moved from by now and would be empty.
  day_.setClock(clock_);
  add(1, 1, {{"name", "每日簽到"}});
  add(2, 2, {{"name", "美味大餐"}});
  add(5, 5, {{"name", "等級禮包"}});
  add(22, 22, {{"name", "點金手"}});
  addDailyPacks();
  add(3, 3, {{"name", "禮包兌換"}});
  add(12, 12, {{"name", "豪華簽到"}});
  add(15, 15, {{"name", "累計登入"}, {"rechargeType", loginDaySteps()}});
  giftCodes_["PET2026"] = {reward(1, 2, 100), reward(1, 1, 20000)};
  giftCodes_["WELCOME"] = {reward(1, 10001, 5)};
  // The sample player took the first pack for free already.
  packsTaken_ = 1;
  addLimited();
}

// The reward list for n days has the id `login_days_rewards` + n: with a rule value of 500, day 7
// reads list 507. Days without a list are left out, so gaps between steps are fine. loginDays pays
// from this same JSON, which keeps the shown and the granted rewards alike.
nlohmann::json ActivityService::loginDaySteps() const {
  nlohmann::json steps = nlohmann::json::array();
  for (int days = 1; days <= kMostLoginDays; ++days) {
    nlohmann::json rewards = nlohmann::json::array();
    for (const auto& r : rewardList(rewardTable_, rules_["login_days_rewards"] + days))
      rewards.push_back({{"rewardType", r.reward_type()}, {"rewardID", r.item_id()}, {"number", r.number()}});
    if (!rewards.empty()) steps.push_back({{"days", days}, {"reward", rewards}});
  }
  return steps;
}

// The day is turned before the reset: a change of day still pending would otherwise be applied on
// the next request and lift loginTimes_ from 1 to 2.
void ActivityService::startNewAccount() {
  turnDay();
  signTimes_ = 1;
  todayTimes_ = 0;
  loginTimes_ = 1;
  loginRewarded_.clear();
  packsTaken_ = 0;
}

// Takes the type's own members in `body` and adds the common ones. Id, type and start time stand
// both in the Activity, for the announced list, and in the description file, so they are written
// here from the same values.
void ActivityService::add(int id, int type, nlohmann::json body) {
  // Limited activities began two server days ago and run for a month.
  const std::int64_t today = serverDay(clock_()) * kSecondsPerDay - kServerZoneSeconds;
  Activity activity{id, type, kDescriptionsChanged, today - 2 * kSecondsPerDay, {}};
  body["activeID"] = id;
  body["activeType"] = type;
  body["startTime"] = activity.start;
  body["duration"] = 30;
  activity.description = {{"header", {{"lastChangeTime", kDescriptionsChanged}}}, {"body", std::move(body)}};
  activities_.push_back(std::move(activity));
}

std::string ActivityService::fileName(int activeId) { return "ClientActivity" + std::to_string(activeId) + ".json"; }

// Ids must be unique among the activities, as a second one with the same id would replace the
// first one's file in the map.
std::map<std::string, std::string> ActivityService::descriptionFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& a : activities_) files[fileName(a.id)] = a.description.dump();
  return files;
}

// Applies a change of day to the daily state; a call on the same day returns at once. However long
// the player was away, one call moves the sign-in by at most one row and adds one login day.
void ActivityService::turnDay() {
  if (!day_.turned()) return;
  // Must run before todayTimes_ is cleared, as that count tells whether the old day was signed.
  // With a table of 30 rows, a signed day 13 becomes 14, a signed day 30 becomes 1, and an
  // unsigned day 13 stays 13.
  if (todayTimes_ > 0) signTimes_ = signTimes_ >= static_cast<int>(signTable_.size()) ? 1 : signTimes_ + 1;
  todayTimes_ = 0;
  for (bool& taken : meals_) taken = false;
  deluxeStatus_ = 0;
  ++loginTimes_;
  turnLimitedDay();
}

// Returns true once a command is answered, refusals included; a command not listed here gets the
// result of handleLimited.
bool ActivityService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CActiveList: {
      pro_active::SActiveList list;
      for (const auto& a : activities_) {
        auto* entry = list.add_actives();
        entry->set_active_id(a.id);
        entry->set_active_type(a.type);
        entry->set_last_change_time(a.lastChange);
        entry->set_start_time(a.start);
      }
      send(game_cmd::SActiveList, &list);
      return true;
    }
    case game_cmd::CGetSignInfo: {
      turnDay();
      pro_signin::SGetSignInfo info;
      info.set_sign_times(signTimes_);
      info.set_today_times(todayTimes_);
      send(game_cmd::SGetSignInfo, &info);
      return true;
    }
    case game_cmd::CGetSignReward:
      signIn(send);
      return true;
    case game_cmd::CActiveLevelPackData: {
      pro_active_level_pack::SActiveLevelPackData data;
      // The bit masks go out unchanged as signed numbers: with the packs of rows 1 and 3 taken the
      // client reads 5.
      data.set_fetch_rewards(static_cast<std::int32_t>(packsTaken_));
      data.set_buy_rewards(static_cast<std::int32_t>(packsBought_));
      send(game_cmd::SActiveLevelPackData, &data);
      return true;
    }
    case game_cmd::CGetActiveLevelPack:
      levelPack(body, send);
      return true;
    case game_cmd::CPackCodeReward:
      giftCode(body, send);
      return true;
    case game_cmd::CDineData: {
      turnDay();
      pro_dine::SDineData data;
      data.set_have_lunch(meals_[0]);
      data.set_have_supper(meals_[1]);
      data.set_have_midnight_snack(meals_[2]);
      send(game_cmd::SDineData, &data);
      return true;
    }
    case game_cmd::CSuperSignInData: {
      turnDay();
      pro_active_super_sign_in::SSuperSignInData data;
      data.set_today_status(deluxeStatus_);
      for (const auto& r : deluxeRewards()) *data.add_rewards() = r;
      send(game_cmd::SSuperSignInData, &data);
      return true;
    }
    case game_cmd::CFetchSuperSignInReward: deluxe(send); return true;
    case game_cmd::CLoginAddupData: {
      turnDay();
      pro_active_login_addup::SLoginAddupData data;
      data.set_login_times(loginTimes_);
      for (int days : loginRewarded_) data.add_rewarded(days);
      send(game_cmd::SLoginAddupData, &data);
      return true;
    }
    case game_cmd::CFetchLoginAddupReward: loginDays(body, send); return true;
    case game_cmd::CHaveLunch: meal(0, send); return true;
    case game_cmd::CHaveSupper: meal(1, send); return true;
    case game_cmd::CHaveMidnightSnack: meal(2, send); return true;
    default:
      return handleLimited(cmd, body, send);
  }
}

// Claims the row of day signTimes_. The day itself moves on in turnDay, not here, so further
// claims today still find the same row. A day without a row in the table is answered with FAILUE.
void ActivityService::signIn(const Send& send) {
  turnDay();
  pro_signin::SGetSignReward answer;
  const nlohmann::json* row = findRow(signTable_, "config_id", signTimes_);
  const int marked = row ? static_cast<int>(number(*row, "vip_level")) : 0;
  const int multiple = row ? static_cast<int>(number(*row, "multiple")) : 0;
  const int vip = vip_.vip_level();
  const bool first = todayTimes_ <= 0;
  // On a day marked for VIP 3 with `multiple` 3, a VIP 3 player claims three times: double,
  // single, single. A VIP 5 player gets one double claim and a VIP 2 player one single claim. A
  // mark of 0 means no VIP bonus.
  const bool again = !first && marked != 0 && vip == marked && todayTimes_ < multiple;
  if (!row) {
    answer.set_ret(error_message::FAILUE);
  } else if (!first && !again) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    std::int64_t amount = number(*row, "item_number");
    if (first && marked != 0 && marked <= vip) amount *= 2;
    goods_.give(reward(number(*row, "item_type"), number(*row, "item_id"), amount), send);
    ++todayTimes_;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SGetSignReward, &answer);
}

// Type 1 asks for the free pack and type 2 for the paid repeat; both grant the same items of the
// row but are recorded in separate masks.
void ActivityService::levelPack(std::string_view body, const Send& send) {
  pro_active_level_pack::CGetActiveLevelPack msg;
  parse(msg, body);
  pro_active_level_pack::SGetActiveLevelPack answer;
  const nlohmann::json* row = findRow(packTable_, "config_id", msg.config_id());
  const int k = msg.config_id() - 1;
  const bool repeat = msg.get_type() == 2;
  // Row 3 has bit 4. Rows outside 1 to 32 get 0 and are refused below, which also avoids a shift
  // beyond the mask's width; a request without a config_id ends there too.
  const auto bit = k >= 0 && k < 32 ? 1u << k : 0u;
  const std::int64_t price = row ? number(*row, "buy_diamond") : 0;
  // A repeat is only sold after its free pack.
  if (!row || bit == 0 || (msg.get_type() != 1 && !repeat) || (repeat && !(packsTaken_ & bit))) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (goods_.playerLevel() < number(*row, "level")) {
    answer.set_ret(error_message::LEVEL_NOTENOUGH);
  } else if ((repeat ? packsBought_ : packsTaken_) & bit) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (repeat && goods_.count(PlayerGoods::kItem, 2) < price) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    // The price is taken after all refusals, so a refused repeat costs nothing.
    if (repeat) goods_.add(PlayerGoods::kItem, 2, -price, send);
    for (int slot = 1; slot <= 5; ++slot) {
      const std::string n = std::to_string(slot);
      const auto item = number(*row, ("item_id" + n).c_str());
      // An item id of 0 marks an empty slot; later slots are still read, so a row may have gaps.
      if (item != 0)
        goods_.give(reward(number(*row, ("item_type" + n).c_str()), item, number(*row, ("item_number" + n).c_str())), send);
    }
    (repeat ? packsBought_ : packsTaken_) |= bit;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SGetActiveLevelPack, &answer);
}

// Codes must match exactly, capitals included. Used codes are kept apart from the daily state, so
// a new day does not free them.
void ActivityService::giftCode(std::string_view body, const Send& send) {
  pro_player::CPackCodeReward msg;
  parse(msg, body);
  pro_player::SPackCodeReward answer;
  const auto code = giftCodes_.find(msg.pack_code());
  if (code == giftCodes_.end()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (std::find(codesUsed_.begin(), codesUsed_.end(), code->first) != codesUsed_.end()) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    codesUsed_.push_back(code->first);
    for (const auto& r : code->second) {
      goods_.give(r, send);
      *answer.add_rewards() = r;
    }
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SPackCodeReward, &answer);
}

namespace {
// The three meal replies are separate message types with the same two fields, hence a template.
// `diamond` stays 0 for a refusal and for meals that pay none.
template <class Reply>
void answerMeal(std::uint32_t cmd, int ret, std::int64_t diamond, const Send& send) {
  Reply reply;
  reply.set_ret(ret);
  reply.set_diamond(diamond);
  send(cmd, &reply);
}
}  // namespace

// `which` indexes meals_ and must be 0 lunch, 1 supper or 2 midnight snack.
void ActivityService::meal(int which, const Send& send) {
  turnDay();
  const std::int64_t opens = rules_[which == 0 ? "lunch_hour" : which == 1 ? "supper_hour" : "snack_hour"];
  // Hour of the day in server time: 04:30 UTC is 12:30 at UTC+8 and gives 12.
  const std::int64_t hour = (clock_() + kServerZoneSeconds) % kSecondsPerDay / 3600;
  int ret = error_message::SUCCESS;
  std::int64_t diamond = 0;
  // The closing hour is excluded: opening at 12 for 2 hours admits the hours 12 and 13. The window
  // does not wrap past midnight, so a meal opening at 23 would end with the day whatever its
  // length.
  if (hour < opens || hour >= opens + rules_["meal_hours"]) {
    ret = error_message::TIME_EXCEED;
  } else if (meals_[which]) {
    ret = error_message::REWARD_HAS_BEEN_GOT;
  } else {
    meals_[which] = true;
    goods_.add(PlayerGoods::kItem, kEnergyItem, rules_["meal_energy"], send);
    if (which == 1) {
      diamond = rules_["supper_diamonds"];
      goods_.add(PlayerGoods::kItem, kDiamondItem, diamond, send);
    }
  }
  if (which == 0) answerMeal<pro_dine::SHaveLunch>(game_cmd::SHaveLunch, ret, diamond, send);
  if (which == 1) answerMeal<pro_dine::SHaveSupper>(game_cmd::SHaveSupper, ret, diamond, send);
  if (which == 2) answerMeal<pro_dine::SHaveMidnightSnack>(game_cmd::SHaveMidnightSnack, ret, diamond, send);
}

std::vector<pro_common::RewardInfo> ActivityService::deluxeRewards() const {
  return rewardList(rewardTable_, rules_["super_sign_in_reward"]);
}

// Status 0 (no recharge today) and 2 (claimed) get the same refusal. A claimable reward left
// overnight is lost, because turnDay sets the status back to 0 before the test.
void ActivityService::deluxe(const Send& send) {
  turnDay();
  pro_active_super_sign_in::SFetchSuperSignInReward answer;
  if (deluxeStatus_ != 1) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    for (const auto& r : deluxeRewards()) goods_.give(r, send);
    deluxeStatus_ = 2;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchSuperSignInReward, &answer);
}

// Steps can be claimed in any order once reached: with 5 login days, step 4 may be taken before
// step 2. The claim is stored by its number of days, not by its place in the list.
void ActivityService::loginDays(std::string_view body, const Send& send) {
  turnDay();
  pro_active_login_addup::CFetchLoginAddupReward msg;
  parse(msg, body);
  pro_active_login_addup::SFetchLoginAddupReward answer;
  // Will point into the description held by activities_, so the list must not change while the row
  // is in use. Days that are not a listed step leave it null.
  const nlohmann::json* row = nullptr;
  for (const auto& a : activities_)
    if (a.type == 15)
      for (const auto& r : a.description["body"]["rechargeType"])
        if (number(r, "days") == msg.days()) row = &r;
  if (!row) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (std::find(loginRewarded_.begin(), loginRewarded_.end(), msg.days()) != loginRewarded_.end()) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (loginTimes_ < msg.days()) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else {
    for (const auto& r : (*row)["reward"])
      goods_.give(reward(number(r, "rewardType"), number(r, "rewardID"), number(r, "number")), send);
    loginRewarded_.push_back(msg.days());
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchLoginAddupReward, &answer);
}

}  // namespace devserver
