// The limited-time and recharge activities of the local server (see ActivityService.h).
#include "ActivityService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_active_doublecard.pb.h"
#include "pro_active_exchange.pb.h"
#include "pro_active_mission.pb.h"
#include "pro_active_open_server_sprint.pb.h"
#include "pro_active_pay_addup_reward.pb.h"
#include "pro_active_pay_continue.pb.h"
#include "pro_active_pay_discount.pb.h"
#include "pro_active_payaddup.pb.h"
#include "pro_active_payonce.pb.h"
#include "pro_active_vip_daily_pack.pb.h"
#include "pro_shop.pb.h"

#include <algorithm>

namespace devserver {

namespace {
using nlohmann::json;

// These numbers serve as both the activity's type and its id: each is passed twice to add, rowsOf
// looks rows up by it, and the claim handlers compare it with the active_id a request carries.
constexpr int kFund = 7, kVipPack = 8;
// kChoiceBox is not an activity: it is the item id paid in the high-draw rows and the config_id
// under which claimMission finds the box's choices, so both uses have to stay the same number.
constexpr int kPayOnce = 9, kHighDraws = 29, kChoiceBox = 30070;
constexpr int kAddup = 10, kExchange = 11, kDiscount = 13, kDays = 14, kStageRuns = 16, kDouble = 21, kContinue = 23,
              kDoubleCard = 24, kSprint = 25;

// Builds a reward in the JSON shape of the activity descriptions. giveAll reads these exact keys
// back when a claim is paid, so a renamed key has to change in both places.
json rewardOf(int type, int id, int number) { return {{"rewardType", type}, {"rewardID", id}, {"number", number}}; }

bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

// Registers the activities with their rows. Rows stored under "rechargeType" are the ones rowsOf
// finds; "rewardPool" and "reward" are read straight from the description by claimDays and
// claimDoubleCard, so moving a list to another key also means changing its reader.
void ActivityService::addLimited() {
  // One row per total to reach. Each pays its own item plus 1000 of item 1 per unit of money, so
  // the 30 step gives 10 of item 10001 and 30000 of item 1.
  json addup = json::array();
  for (auto [money, item, count] : {std::tuple{6, 2, 60}, std::tuple{30, 10001, 10}, std::tuple{98, 10004, 10},
                                    std::tuple{328, 2, 800}})
    addup.push_back({{"money", money}, {"reward", {rewardOf(1, item, count), rewardOf(1, 1, 1000 * money)}}});
  add(kAddup, kAddup, {{"name", "累計儲值"}, {"rechargeType", addup}});

  // Rows must stay in day order with no gaps, because recharged picks the current one by position
  // while claimContinue finds it by its "day". Day 2 asks for 30 and pays 40 of item 2 and 2 of
  // item 10001.
  json continuous = json::array();
  for (auto [day, money] : {std::pair{1, 6}, std::pair{2, 30}, std::pair{3, 60}})
    continuous.push_back({{"day", day}, {"money", money}, {"reward", {rewardOf(1, 2, 20 * day), rewardOf(1, 10001, day)}}});
  add(kContinue, kContinue, {{"name", "連續儲值"}, {"rechargeType", continuous}});

  // Carries no rows: the price and discount come from rules_, and the goods are fixed in the data
  // reply and in buyDiscount.
  add(kDiscount, kDiscount, {{"name", "儲值特惠"}});
  // The player picks one entry of this pool by its one-based position, so the order of the entries
  // is part of what a claim means.
  add(kDays, kDays,
      {{"name", "儲值天數"},
       {"rewardPool", {rewardOf(1, 2, 500), rewardOf(1, 10004, 20), rewardOf(1, 1, 500000), rewardOf(1, 10001, 99)}}});
  add(kDoubleCard, kDoubleCard,
      {{"name", "雙月卡"}, {"reward", {rewardOf(1, 2, 300), rewardOf(1, 10004, 10), rewardOf(1, 10005, 5), rewardOf(1, 1, 200000)}}});

  // Here "remaintimes" is the full number of exchanges allowed, not a running remainder: the row
  // stays as it is and exchange compares it with the count kept in exchanged_.
  json listings = json::array();
  for (auto [id, item, count, diamond, limit] : {std::tuple{1, 10001, 5, 50, 3}, std::tuple{2, 10004, 2, 120, 1},
                                                 std::tuple{3, 30024, 1, 200, 0}})
    listings.push_back({{"id", id}, {"rewardType", 1}, {"rewardID", item}, {"number", count}, {"diamond", diamond},
                        {"remaintimes", limit}});
  add(kExchange, kExchange, {{"name", "限時兌換"}, {"rechargeType", listings}});

  // Each step's "param" is the number of stage runs it needs and also its key in a claim. The
  // amount of item 3 grows with it: 50, 100 and 200.
  json steps = json::array();
  for (auto [param, item, count] : {std::tuple{5, 1, 20000}, std::tuple{10, 10001, 5}, std::tuple{20, 2, 100}})
    steps.push_back({{"param", param}, {"reward", {rewardOf(1, item, count), rewardOf(1, 3, 10 * param), rewardOf(1, 1, 1000)}}});
  add(kStageRuns, kStageRuns, {{"name", "闖關達人"}, {"rechargeType", steps}});

  // "times" caps both how many recharges of exactly this amount are counted and how many rewards
  // can be claimed for it.
  json once = json::array();
  for (auto [money, times, item, count] : {std::tuple{6, 3, 10001, 2}, std::tuple{30, 1, 2, 100}, std::tuple{98, 2, 10004, 8}})
    once.push_back({{"money", money}, {"times", times}, {"reward", {rewardOf(1, item, count), rewardOf(1, 1, 5000)}}});
  add(kPayOnce, kPayOnce, {{"name", "單筆儲值"}, {"rechargeType", once}});

  // The reward listed is the choice box itself, but a claim does not hand out the box:
  // claimMission pays the row the player chose from it.
  json draws = json::array();
  for (int param : {1, 10})
    draws.push_back({{"param", param}, {"reward", {rewardOf(1, kChoiceBox, 1)}}});
  add(kHighDraws, kHighDraws, {{"name", "扭蛋達人"}, {"rechargeType", draws}});

  add(kDouble, kDouble, {{"name", "雙倍掉落"}, {"desc", "活動期間，主線關卡掉落的道具數量翻倍。"}});

  // A rank range may have several rows, one per reward: ranks 4 to 10 of type 1 appear twice, once
  // for item 2 and once for item 1.
  json ranks = json::array();
  for (auto [rankType, low, high, item, count] :
       {std::tuple{1, 1, 1, 2, 1000}, std::tuple{1, 2, 3, 2, 500}, std::tuple{1, 4, 10, 2, 200}, std::tuple{1, 4, 10, 1, 100000},
        std::tuple{2, 1, 1, 10004, 50}, std::tuple{2, 2, 10, 10004, 20}})
    ranks.push_back({{"rankType", rankType}, {"rankMin", low}, {"rankMax", high}, {"rewardType", 1}, {"rewardID", item},
                     {"number", count}});
  add(kSprint, kSprint, {{"name", "開服衝榜"}, {"rewards", ranks}});
}

// Adds the fund, whose tiers live in fundTable_ rather than in the description, and a VIP pack row
// for each level from 0 to 16.
void ActivityService::addDailyPacks() {
  add(kFund, kFund, {{"name", "開服基金"}});
  json packs = json::array();
  // The last amount uses integer division, so it rises once every three levels: level 5 gives 70
  // of item 2, 60000 of item 1 and 1 + 5 / 3 = 2 of item 10001. Level 0 has a row although its
  // claim is refused.
  for (int level = 0; level <= 16; ++level)
    packs.push_back({{"vipLevel", level},
                     {"reward", {rewardOf(1, 2, 20 + 10 * level), rewardOf(1, 1, 10000 * (level + 1)), rewardOf(1, 10001, 1 + level / 3)}}});
  add(kVipPack, kVipPack, {{"name", "VIP每日禮包"}, {"vipPackType", packs}});
}

// Resets what is counted per day. rechargeDays_ is left alone, so the recharge days need not
// follow one another, and the money already put toward a continuous step is kept as well.
void ActivityService::turnLimitedDay() {
  vipPackTaken_ = false;
  discountStatus_ = 0;
  rechargedToday_ = false;
  // Opens the next continuous step if one is left. With three slots, 2 finished steps open the
  // third, while 3 finished steps keep it shut.
  continuousOpen_ = continuousDays_ < static_cast<int>(continuousMoney_.size());
}

// Feeds one recharge into every activity that depends on it. It only moves counters and statuses;
// the rewards are paid later by the claim handlers.
void ActivityService::recharged(std::int64_t money) {
  // The day has to turn before anything is counted, or a first recharge after the change of day
  // would be measured against yesterday's flags.
  turnDay();
  if (deluxeStatus_ == 0) deluxeStatus_ = 1;
  // Moves only from 0 to 1, so a second recharge on the same day does not reopen a discount
  // already bought (2).
  if (discountStatus_ == 0) discountStatus_ = 1;
  rechargedTotal_ += money;
  // The amount must match a row exactly: a recharge of 36 counts neither for 6 nor for 30.
  // Recharges past the row's "times" are not counted, so a fourth recharge of 6 leaves the count
  // at 3.
  for (const auto& row : rowsOf(kPayOnce))
    if (number(row, "money") == money && payOnce_[static_cast<int>(money)].first < number(row, "times"))
      ++payOnce_[static_cast<int>(money)].first;
  // Only the first recharge of a day adds a recharge day, and the count stops at the rule's number
  // of days.
  if (!rechargedToday_) {
    rechargedToday_ = true;
    rechargeDays_ = std::min(rechargeDays_ + 1, static_cast<int>(rules_["recharge_days"]));
  }
  const auto& days = rowsOf(kContinue);
  if (continuousOpen_ && continuousDays_ < static_cast<int>(days.size())) {
    // continuousDays_ is the number of finished steps and so also the zero-based index of the
    // current one. continuousMoney_ needs a slot for each row of the activity, as only the row
    // count is checked here.
    auto& toward = continuousMoney_[static_cast<std::size_t>(continuousDays_)];
    toward += money;
    // At most one step is finished per day, and the excess is not passed on: 100 on the first day
    // finishes the step of 6, and the step of 30 still starts from nothing once the day has
    // turned.
    if (toward >= number(days[static_cast<std::size_t>(continuousDays_)], "money")) {
      ++continuousDays_;
      continuousOpen_ = false;
    }
  }
}

// Returns a reference into activities_, or to a shared empty array when the type has no such rows,
// so callers can loop without a check and keep pointers to rows while activities_ stays unchanged.
const nlohmann::json& ActivityService::rowsOf(int type) const {
  static const json none = json::array();
  for (const auto& a : activities_)
    if (a.type == type) {
      // The description is const here, and operator[] on a const json requires the key to exist,
      // so every activity of a requested type must have a "body".
      const auto& body = a.description["body"];
      if (body.contains("rechargeType")) return body["rechargeType"];
    }
  return none;
}

// Expects an array of reward objects and gives them one by one. A single reward has to be wrapped
// in an array first, as claimDays does.
void ActivityService::giveAll(const nlohmann::json& rewards, const Send& send) {
  for (const auto& r : rewards) goods_.give(reward(number(r, "rewardType"), number(r, "rewardID"), number(r, "number")), send);
}

// Answers one command and returns true, or returns false with nothing sent if the command is not
// one of these. Refused claims also return true, because the refusal travels in the reply's return
// code.
bool ActivityService::handleLimited(std::uint32_t cmd, std::string_view body, const Send& send) {
  // Turned before the switch so that both the data replies and the claims see today's flags.
  turnDay();
  switch (cmd) {
    case game_cmd::CFundData: {
      pro_shop::SFundData data;
      data.set_is_buy_fund(fundBought_);
      // The claimed tiers go out as a bit set, one bit per tier, as claimFund stores them.
      data.set_fund_reward(static_cast<std::int32_t>(fundClaimed_));
      send(game_cmd::SFundData, &data);
      return true;
    }
    case game_cmd::CBuyFund: {
      // The checks run in order and the first that fails decides the code sent. Diamonds are taken
      // and the fund marked bought only when all have passed, so a refusal changes nothing.
      int ret = error_message::SUCCESS;
      if (fundBought_) ret = error_message::REWARD_HAS_BEEN_GOT;
      else if (vip_.vip_level() < rules_["fund_vip_level"]) ret = error_message::VIP_LEVEL_NOTENOUGH;
      else if (goods_.count(PlayerGoods::kItem, 2) < rules_["fund_diamonds"]) ret = error_message::DIAMOND_NOTENOUGH;
      if (ret == error_message::SUCCESS) {
        goods_.add(PlayerGoods::kItem, 2, -rules_["fund_diamonds"], send);
        fundBought_ = true;
      }
      sendRet<pro_shop::SBuyFund>(game_cmd::SBuyFund, ret, send);
      return true;
    }
    case game_cmd::CFetchFundReward: claimFund(body, send); return true;
    case game_cmd::CVipDailyPackData: {
      pro_active_vip_daily_pack::SVipDailyPackData data;
      data.set_is_got(vipPackTaken_);
      send(game_cmd::SVipDailyPackData, &data);
      return true;
    }
    case game_cmd::CFetchVipDailyPackReward: {
      int ret = error_message::SUCCESS;
      if (vipPackTaken_) ret = error_message::REWARD_HAS_BEEN_GOT;
      else if (vip_.vip_level() == 0) ret = error_message::VIP_LEVEL_NOTENOUGH;
      if (ret == error_message::SUCCESS) {
        for (const auto& a : activities_)
          if (a.type == kVipPack)
            for (const auto& entry : a.description["body"]["vipPackType"])
              if (number(entry, "vipLevel") == vip_.vip_level()) {
                // Pays at most the first three rewards of the row for the player's exact VIP
                // level; a fourth entry added to a row would not be given.
                json three = json::array();
                for (std::size_t i = 0; i < entry["reward"].size() && i < 3; ++i) three.push_back(entry["reward"][i]);
                giveAll(three, send);
              }
        vipPackTaken_ = true;
      }
      sendRet<pro_active_vip_daily_pack::SFetchVipDailyPackReward>(game_cmd::SFetchVipDailyPackReward, ret, send);
      return true;
    }
    case game_cmd::CPayOnceData: {
      pro_active_payonce::SPayOnceData data;
      // For each amount the pair holds the recharges counted (first) and the rewards already
      // claimed (second).
      for (auto [money, counts] : payOnce_) {
        auto* record = data.add_pay_once_data();
        record->set_active_id(kPayOnce);
        record->set_money(money);
        record->set_pay_times(counts.first);
        record->set_reward_times(counts.second);
      }
      send(game_cmd::SPayOnceData, &data);
      return true;
    }
    case game_cmd::CFetchPayOnceReward: {
      pro_active_payonce::CFetchPayOnceReward msg;
      parse(msg, body);
      const json* row = nullptr;
      for (const auto& r : rowsOf(kPayOnce))
        if (number(r, "money") == msg.money()) row = &r;
      // Each counted recharge is worth one claim, open while second is below first. After two
      // recharges of 6 and one claim the pair is 2 and 1, so one more claim passes; at 2 and 2 the
      // next gets TIME_EXCEED.
      auto& counts = payOnce_[static_cast<int>(msg.money())];
      int ret = error_message::SUCCESS;
      if (!row || msg.active_id() != kPayOnce) ret = error_message::ERROR_REQ_ID;
      else if (counts.second >= number(*row, "times")) ret = error_message::REWARD_HAS_BEEN_GOT;
      else if (counts.first <= counts.second) ret = error_message::TIME_EXCEED;
      if (ret == error_message::SUCCESS) {
        giveAll((*row)["reward"], send);
        ++counts.second;
      }
      sendRet<pro_active_payonce::SFetchPayOnceReward>(game_cmd::SFetchPayOnceReward, ret, send);
      return true;
    }
    case game_cmd::CPayAddupData: {
      pro_active_payaddup::SPayAddupData data;
      auto* record = data.add_addup_datas();
      record->set_active_id(kAddup);
      record->set_total_money(rechargedTotal_);
      for (int money : addupClaimed_) record->add_rewarded(money);
      send(game_cmd::SPayAddupData, &data);
      return true;
    }
    case game_cmd::CFetchPayAddupReward: claimAddup(body, send); return true;
    case game_cmd::CPayContinueData: {
      pro_active_pay_continue::SPayContinueData data;
      data.set_can_pay(continuousOpen_);
      data.set_pay_days(continuousDays_);
      for (int day : continuousClaimed_) data.add_reward_day(day);
      // One amount per step, finished or not, in step order.
      for (auto money : continuousMoney_) data.add_all_pay_money(money);
      send(game_cmd::SPayContinueData, &data);
      return true;
    }
    case game_cmd::CFetchPayContinueReward: claimContinue(body, send); return true;
    case game_cmd::CPayDiscountData: {
      pro_active_pay_discount::SPayDiscountData data;
      data.set_today_status(discountStatus_);
      *data.mutable_reward() = reward(1, 10004, 10);
      data.set_diamond(rules_["discount_diamonds"]);
      data.set_discount(rules_["discount_tenths"]);
      send(game_cmd::SPayDiscountData, &data);
      return true;
    }
    case game_cmd::CBuyPayDiscountItem: buyDiscount(send); return true;
    case game_cmd::CPayAddupRewardData: {
      pro_active_pay_addup_reward::SPayAddupRewardData data;
      data.set_is_today_pay(rechargedToday_);
      data.set_pay_days(rechargeDays_);
      send(game_cmd::SPayAddupRewardData, &data);
      return true;
    }
    case game_cmd::CFetchPayAddupRewardReward: claimDays(body, send); return true;
    case game_cmd::CDoubleCardData: {
      pro_active_doublecard::SDoubleCardData data;
      data.set_got_reward(doubleCardTaken_);
      send(game_cmd::SDoubleCardData, &data);
      return true;
    }
    case game_cmd::CFetchDoubleCardReward: claimDoubleCard(send); return true;
    case game_cmd::CExchangeData: {
      pro_active_exchange::SExchangeData data;
      auto* record = data.add_exchange_times();
      record->set_active_id(kExchange);
      for (auto [id, times] : exchanged_) {
        record->add_id(id);
        record->add_exchange_times(times);
      }
      send(game_cmd::SExchangeData, &data);
      return true;
    }
    case game_cmd::CExchange: exchange(body, send); return true;
    case game_cmd::CActiveMissionData: {
      pro_active_mission::SActiveMissionData data;
      // Stage runs and high draws share one message, told apart by active_id, each with its own
      // progress and claimed steps.
      auto* record = data.add_active_mission_datas();
      record->set_active_id(kStageRuns);
      record->set_finished(stageRuns_);
      for (int param : missionClaimed_) record->add_rewarded(param);
      auto* draws = data.add_active_mission_datas();
      draws->set_active_id(kHighDraws);
      draws->set_finished(highDraws_);
      for (int param : drawsClaimed_) draws->add_rewarded(param);
      send(game_cmd::SActiveMissionData, &data);
      return true;
    }
    case game_cmd::CFetchActiveMissionReward: claimMission(body, send); return true;
    case game_cmd::COpenServerSprintData: {
      pro_active_open_server_sprint::COpenServerSprintData msg;
      parse(msg, body);
      pro_active_open_server_sprint::SOpenServerSprintData data;
      data.set_active_type(kSprint);
      // The player is seventh on the power board and not ranked on the pet board.
      for (auto [rankClass, rank, score] : {std::tuple{1, 7, 182000}, std::tuple{2, 0, 0}}) {
        data.add_rank_class(rankClass);
        data.add_rank(rank);
        data.add_score(score);
      }
      send(game_cmd::SOpenServerSprintData, &data);
      return true;
    }
    default:
      return false;
  }
}

void ActivityService::claimFund(std::string_view body, const Send& send) {
  pro_shop::CFetchFundReward msg;
  parse(msg, body);
  // The fund's rows are its tiers: each names its level and its bit (`mark`) in the claimed set.
  const json* row = findRow(fundTable_, "level", msg.level());
  // A missing row gives mark 0, which is refused together with a row whose mark is 0: a zero bit
  // could never show up in fundClaimed_, so such a tier could be claimed again and again.
  const auto mark = row ? static_cast<std::uint32_t>(number(*row, "mark")) : 0u;
  int ret = error_message::SUCCESS;
  if (!row || mark == 0) ret = error_message::ERROR_REQ_ID;
  else if (!fundBought_) ret = error_message::TIME_EXCEED;
  else if ((fundClaimed_ & mark) != 0) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (goods_.playerLevel() < msg.level()) ret = error_message::LEVEL_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    goods_.add(PlayerGoods::kItem, 2, number(*row, "diamond"), send);
    // Sets this tier's bit and keeps the others. With 5 claimed, a mark of 2 passes the test (5 &
    // 2 is 0) and leaves 7, while a mark of 4 is refused.
    fundClaimed_ |= mark;
  }
  sendRet<pro_shop::SFetchFundReward>(game_cmd::SFetchFundReward, ret, send);
}

// Claims are measured against the running total, which they do not use up: with 98 recharged, the
// steps of 6, 30 and 98 can each be claimed once, in any order.
void ActivityService::claimAddup(std::string_view body, const Send& send) {
  // Request and reply come from pro_active_pay_addup_reward, the package the recharge-days
  // activity uses too, while this activity's data reply comes from pro_active_payaddup.
  pro_active_pay_addup_reward::CFetchPayAddupReward msg;
  parse(msg, body);
  const json* step = nullptr;
  for (const auto& row : rowsOf(kAddup))
    if (number(row, "money") == msg.money()) step = &row;
  int ret = error_message::SUCCESS;
  if (!step || msg.active_id() != kAddup) ret = error_message::ERROR_REQ_ID;
  else if (contains(addupClaimed_, msg.money())) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (rechargedTotal_ < msg.money()) ret = error_message::TIME_EXCEED;
  if (ret == error_message::SUCCESS) {
    giveAll((*step)["reward"], send);
    addupClaimed_.push_back(msg.money());
  }
  sendRet<pro_active_pay_addup_reward::SFetchPayAddupReward>(game_cmd::SFetchPayAddupReward, ret, send);
}

// Finished steps stay claimable on later days, since only continuousDays_ and the list of claimed
// days are compared.
void ActivityService::claimContinue(std::string_view body, const Send& send) {
  pro_active_pay_continue::CFetchPayContinueReward msg;
  parse(msg, body);
  const json* step = nullptr;
  for (const auto& row : rowsOf(kContinue))
    if (number(row, "day") == msg.day()) step = &row;
  int ret = error_message::SUCCESS;
  if (!step || msg.active_id() != kContinue) ret = error_message::ERROR_REQ_ID;
  else if (contains(continuousClaimed_, msg.day())) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (continuousDays_ < msg.day()) ret = error_message::TIME_EXCEED;
  if (ret == error_message::SUCCESS) {
    giveAll((*step)["reward"], send);
    continuousClaimed_.push_back(msg.day());
  }
  sendRet<pro_active_pay_continue::SFetchPayContinueReward>(game_cmd::SFetchPayContinueReward, ret, send);
}

// discountStatus_ is 0 before today's first recharge, 1 once a recharge has unlocked the offer and
// 2 after buying it. Only 1 lets the purchase through.
void ActivityService::buyDiscount(const Send& send) {
  int ret = error_message::SUCCESS;
  if (discountStatus_ == 2) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (discountStatus_ != 1) ret = error_message::TIME_EXCEED;
  else if (goods_.count(PlayerGoods::kItem, 2) < rules_["discount_diamonds"]) ret = error_message::DIAMOND_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    goods_.add(PlayerGoods::kItem, 2, -rules_["discount_diamonds"], send);
    // The same goods are written out in the SPayDiscountData reply; a change has to be made in
    // both places to keep the offer shown equal to the one given.
    goods_.give(reward(1, 10004, 10), send);
    discountStatus_ = 2;
  }
  sendRet<pro_active_pay_discount::SBuyPayDiscountItem>(game_cmd::SBuyPayDiscountItem, ret, send);
}

void ActivityService::claimDays(std::string_view body, const Send& send) {
  pro_active_pay_addup_reward::CFetchPayAddupRewardReward msg;
  parse(msg, body);
  // The pool is not stored under "rechargeType", so rowsOf would come back empty; it is read from
  // the description and stays an empty array if absent, which makes any index an error.
  json pool = json::array();
  for (const auto& a : activities_)
    if (a.type == kDays) pool = a.description["body"].value("rewardPool", json::array());
  int ret = error_message::SUCCESS;
  // The index counts from 1 and stops at 3, so the pool's fourth entry cannot be picked. Testing
  // for less than 1 first keeps a negative index from reaching the unsigned cast.
  if (msg.index() < 1 || msg.index() > 3 || static_cast<std::size_t>(msg.index()) > pool.size()) ret = error_message::ERROR_REQ_ID;
  else if (rechargeDays_ < rules_["recharge_days"]) ret = error_message::TIME_EXCEED;
  if (ret == error_message::SUCCESS) {
    giveAll(json::array({pool[static_cast<std::size_t>(msg.index() - 1)]}), send);
    // A claim starts a new round from zero. Clearing today's flag as well lets another recharge on
    // the same day count as the first day of that round.
    rechargeDays_ = 0;
    rechargedToday_ = false;
  }
  sendRet<pro_active_pay_addup_reward::SFetchPayAddupRewardReward>(game_cmd::SFetchPayAddupRewardReward, ret, send);
}

void ActivityService::claimDoubleCard(const Send& send) {
  int ret = error_message::SUCCESS;
  // bothCards_ is asked at the moment of the claim; if no callback has been set, the cards count
  // as not held.
  if (doubleCardTaken_) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (!bothCards_ || !bothCards_()) ret = error_message::TIME_EXCEED;
  if (ret == error_message::SUCCESS) {
    for (const auto& a : activities_)
      if (a.type == kDoubleCard) giveAll(a.description["body"]["reward"], send);
    doubleCardTaken_ = true;
  }
  sendRet<pro_active_doublecard::SFetchDoubleCardReward>(game_cmd::SFetchDoubleCardReward, ret, send);
}

void ActivityService::exchange(std::string_view body, const Send& send) {
  pro_active_exchange::CExchange msg;
  parse(msg, body);
  const json* listing = nullptr;
  for (const auto& row : rowsOf(kExchange))
    if (number(row, "id") == msg.id()) listing = &row;
  int ret = error_message::SUCCESS;
  // Falls back to 0 for an unknown id only so that the row is not dereferenced; the next check
  // refuses that request before the price matters.
  const std::int64_t price = listing ? number(*listing, "diamond") : 0;
  if (!listing || msg.active_id() != kExchange) ret = error_message::ERROR_REQ_ID;
  else if (exchanged_[msg.id()] >= number(*listing, "remaintimes")) ret = error_message::TIME_EXCEED;
  else if (goods_.count(PlayerGoods::kItem, 2) < price) ret = error_message::DIAMOND_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    // Diamonds are taken before the goods are given and the count raised. Listing 1 allows 3
    // exchanges at 50 each, so counts 0, 1 and 2 pass and the fourth try gets TIME_EXCEED.
    goods_.add(PlayerGoods::kItem, 2, -price, send);
    goods_.give(reward(number(*listing, "rewardType"), number(*listing, "rewardID"), number(*listing, "number")), send);
    ++exchanged_[msg.id()];
  }
  sendRet<pro_active_exchange::SExchange>(game_cmd::SExchange, ret, send);
}

void ActivityService::claimMission(std::string_view body, const Send& send) {
  pro_active_mission::CFetchActiveMissionReward msg;
  parse(msg, body);
  // Serves two activities. Any id other than kHighDraws is looked up among the stage runs at
  // first, and the active_id test further down then refuses the foreign ones.
  const bool choice = msg.active_id() == kHighDraws;
  const int kind = choice ? kHighDraws : kStageRuns;
  const json* step = nullptr;
  for (const auto& row : rowsOf(kind))
    if (number(row, "param") == msg.param()) step = &row;
  // Taken by reference so that the push after paying lands in the list of the activity being
  // claimed.
  auto& claimed = choice ? drawsClaimed_ : missionClaimed_;
  const int made = choice ? highDraws_ : stageRuns_;
  // A choice-box step grants the reward of the chosen row of the box's list.
  const json* chosen = nullptr;
  if (choice)
    for (const auto& row : choiceTable_)
      if (number(row, "config_id") == kChoiceBox && number(row, "sub_id") == msg.sub_id()) chosen = &row;
  int ret = error_message::SUCCESS;
  if (!step || (msg.active_id() != kStageRuns && !choice) || (choice && !chosen)) ret = error_message::ERROR_REQ_ID;
  else if (contains(claimed, msg.param())) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (made < msg.param()) ret = error_message::TIME_EXCEED;
  if (ret == error_message::SUCCESS) {
    // Choice rows come from a table with snake_case columns, unlike the camelCase keys giveAll
    // reads, so their reward is built here by hand.
    if (chosen) goods_.give(reward(number(*chosen, "reward_type"), number(*chosen, "item_id"), number(*chosen, "number")), send);
    else giveAll((*step)["reward"], send);
    claimed.push_back(msg.param());
  }
  sendRet<pro_active_mission::SFetchActiveMissionReward>(game_cmd::SFetchActiveMissionReward, ret, send);
}

}  // namespace devserver
