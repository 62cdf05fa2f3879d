/*
 * Answers five commands from the rows of one table and keeps the claims in memory as sets of days
 * and row ids. `handle` picks the handler. The four claiming handlers share one shape: find the
 * row, walk a chain of refusals to a result code, change state and give goods on SUCCESS alone,
 * then send the result last. `days` reports the same sets and changes no claim. Days are reckoned
 * from `firstDay_`, which must be set before `accountDay` is called.
 */
#include "SevenDayService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"
#include "pro_seven_days_activity.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace devserver {

namespace {
// Sends a reply that carries only its result code, in the `result` field of these replies.
template <class Reply>
void sendResult(std::uint32_t cmd, int result, const Send& send) {
  Reply reply;
  reply.set_result(result);
  send(cmd, &reply);
}
}  // namespace

SevenDayService::SevenDayService(PlayerGoods& goods, pro_common::PlayerInfo& info, const std::string& tablesFolder,
                                 std::function<std::int64_t()> clock, std::function<std::int64_t()> power)
    : goods_(goods),
      info_(info),
      clock_(std::move(clock)),
      power_(std::move(power)),
      table_(readTable(tablesFolder, "st_seven_days_active")) {
  // The first day is worked back from the day count the player already has, so `accountDay`
  // returns that count today: with create_days 3 on server day 20000, `firstDay_` is 19998, and
  // 20000 - 19998 + 1 is 3. A count below 1 is taken as 1.
  firstDay_ = serverDay(clock_()) - (std::max(info_.create_days(), 1) - 1);
  // The sample account took day 1's login reward, won five main stages (and claimed day 1's
  // mission for them), fought one arena challenge and spent 50 diamonds; its growth missions
  // stand where its level and power stand.
  loginGet_.insert(1);
  counts_ = {{Kind::MainStageWins, 5}, {Kind::ArenaChallenges, 1}, {Kind::DiamondsSpent, 50}};
  // `claimed_` and `finished_` have to agree: mission 5 is the one counting mission claimed so
  // far, and the chests go by the number, not by the set.
  claimed_.insert(5);
  finished_ = 1;
}

void SevenDayService::startNewAccount() {
  firstDay_ = serverDay(clock_());
  loginGet_.clear();
  bought_.clear();
  claimed_.clear();
  counts_.clear();
  finished_ = 0;
  chestsOpened_.clear();
  // Runs after `firstDay_` is set, so that create_days becomes 1 at once and not at the next
  // request.
  accountDay();
}

int SevenDayService::accountDay() {
  // The lower bound of 1 holds when the clock is set back before the first day, where the
  // difference would give 0 or less.
  const auto day = static_cast<int>(std::max<std::int64_t>(serverDay(clock_()) - firstDay_ + 1, 1));
  info_.set_create_days(day);
  return day;
}

const nlohmann::json* SevenDayService::row(int id) const { return findRow(table_, "config_id", id); }

// Rows that are no missions come back as null just like unknown ids, so a login or pack row cannot
// be claimed as a mission.
const nlohmann::json* SevenDayService::missionRow(int id) const {
  const auto* r = row(id);
  return r && number(*r, "client_type") == 0 && number(*r, "day") >= 1 ? r : nullptr;
}

namespace {
// The chests of the two editions (the window knows them by these row ids): 1, 2, or 0 for any
// other row.
int chestEdition(int id) {
  // Both ranges include their ends: 149 gives 1, 150 gives 0 and 219 gives 2.
  if (id >= 146 && id <= 149) return 1;
  if (id >= 219 && id <= 222) return 2;
  return 0;
}
}  // namespace

SevenDayService::Kind SevenDayService::kindOf(const nlohmann::json& row) {
  if (number(row, "client_type") != 0 || number(row, "day") < 1) return Kind::None;
  // The table names no kind for its missions: each day lists its level target as mission x3,
  // its power target as x4 (the growth missions, fin_cond 2), and then its counts: main stages
  // won as x5, arena challenges as x6, diamonds spent as x7.
  const bool growth = number(row, "fin_cond") == 2;
  // The last digit of the row id is the mission's place in its day: row 13 is a Level mission when
  // its fin_cond is 2 and None otherwise, while row 15 counts main stages only when its fin_cond
  // is not 2.
  switch (number(row, "config_id") % 10) {
    case 3: return growth ? Kind::Level : Kind::None;
    case 4: return growth ? Kind::Power : Kind::None;
    case 5: return growth ? Kind::None : Kind::MainStageWins;
    case 6: return growth ? Kind::None : Kind::ArenaChallenges;
    case 7: return growth ? Kind::None : Kind::DiamondsSpent;
    default: return Kind::None;
  }
}

void SevenDayService::counted(Kind kind, long long amount) {
  // Amounts of 0 or less are dropped, so a total never goes down here. The first report of a kind
  // starts from 0, the value the map gives a new key.
  if (amount > 0) counts_[kind] += amount;
}

// Level and power are read at the moment of the call and may fall again, unlike the totals in
// `counts_`. A kind not yet reported reads as 0, and so does the power when no `power_` function
// was given.
long long SevenDayService::progressOf(int id) const {
  const auto* r = missionRow(id);
  const Kind kind = r ? kindOf(*r) : Kind::None;
  switch (kind) {
    case Kind::None: return 0;
    case Kind::Level: return info_.level();
    case Kind::Power: return power_ ? power_() : 0;
    case Kind::MainStageWins:
    case Kind::ArenaChallenges:
    case Kind::DiamondsSpent: break;
  }
  const auto it = counts_.find(kind);
  return it == counts_.end() ? 0 : it->second;
}

int SevenDayService::missionState(int id) const {
  const auto* r = missionRow(id);
  if (!r) return 0;
  // The claim is looked up before the progress: the lineup's power may drop below the target after
  // the claim, and the mission must still read 2.
  if (claimed_.count(id)) return 2;
  // Reaching the target exactly is enough: 5 wins against a param1 of 5 give 1. The mission's day
  // plays no part here; `days` and `mission` test it themselves.
  return progressOf(id) >= number(*r, "param1") ? 1 : 0;
}

// True means the command belongs to this service, even when the answer is a refusal; false means
// that nothing was sent.
bool SevenDayService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CGetServerDaysInfo: days(body, send); return true;
    case game_cmd::CGetLoginReward: login(body, send); return true;
    case game_cmd::CBuySnapUp: snapUp(body, send); return true;
    case game_cmd::CGetSevenDayMissReward: mission(body, send); return true;
    case game_cmd::CGetFiniMissNumReward: chest(body, send); return true;
    default: return false;
  }
}

void SevenDayService::days(std::string_view body, const Send& send) {
  pro_rank::CGetServerDaysInfo msg;
  parse(msg, body);
  pro_rank::SGetServerDaysInfo data;
  // An edition spans seven days: type 2 covers days 8 to 14, any other type days 1 to 7. On
  // account day 10, type 2 lists the missions of days 8, 9 and 10.
  const int first = msg.seven_days_type() == 2 ? 8 : 1;
  for (const auto& r : table_) {
    const int day = static_cast<int>(number(r, "day"));
    if (number(r, "client_type") != 0 || day < first || day >= first + 7 || day > accountDay()) continue;
    const int id = static_cast<int>(number(r, "config_id"));
    auto* record = data.add_mission_data();
    record->set_mission_id(id);
    record->set_is_fin(missionState(id));
    record->set_num(progressOf(id));
  }
  // The login and pack days go out for both editions at once; the missions and the opened chests
  // are narrowed to the edition asked for.
  for (int day : loginGet_) data.add_login_get(day);
  for (int day : bought_) data.add_has_buy_day(day);
  data.set_fini_miss_num(finished_);
  // The window knows an opened chest by its threshold among its own edition's.
  for (int chest : chestsOpened_)
    if (chestEdition(chest) == (first == 8 ? 2 : 1)) data.add_fini_miss_num_get(static_cast<int>(number(*row(chest), "param1")));
  send(game_cmd::SGetServerDaysInfo, &data);
}

void SevenDayService::giveRow(const nlohmann::json& r, const Send& send) {
  // A row has four item slots; one with item id 0 is empty and is skipped, and the slots after it
  // are still given.
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    const auto id = number(r, ("item_id" + n).c_str());
    if (id != 0) goods_.give(reward(number(r, ("item_type" + n).c_str()), id, number(r, ("item_number" + n).c_str())), send);
  }
}

void SevenDayService::login(std::string_view body, const Send& send) {
  pro_signin::CGetLoginReward msg;
  parse(msg, body);
  const nlohmann::json* found = nullptr;
  for (const auto& r : table_)
    if (number(r, "client_type") == 1 && number(r, "day") == msg.day()) found = &r;
  int result = error_message::SUCCESS;
  if (!found) result = error_message::ERROR_REQ_ID;
  else if (msg.day() > accountDay()) result = error_message::TIME_EXCEED;
  else if (loginGet_.count(msg.day())) result = error_message::REWARD_HAS_BEEN_GOT;
  if (result == error_message::SUCCESS) {
    giveRow(*found, send);
    loginGet_.insert(msg.day());
  }
  sendResult<pro_signin::SGetLoginReward>(game_cmd::SGetLoginReward, result, send);
}

void SevenDayService::snapUp(std::string_view body, const Send& send) {
  pro_shop::CBuySnapUp msg;
  parse(msg, body);
  const nlohmann::json* found = nullptr;
  for (const auto& r : table_)
    if (number(r, "client_type") == 2 && number(r, "day") == msg.day()) found = &r;
  int result = error_message::SUCCESS;
  // The price stays 0 without a row, but the chain below refuses a missing row before it looks at
  // the price.
  const auto price = found ? number(*found, "price") : 0;
  if (!found) result = error_message::ERROR_REQ_ID;
  else if (msg.day() > accountDay()) result = error_message::TIME_EXCEED;
  else if (bought_.count(msg.day())) result = error_message::REWARD_HAS_BEEN_GOT;
  else if (goods_.count(PlayerGoods::kItem, 2) < price) result = error_message::SD_SNAPUP_SHOP_DIAMOND_NO_ENOUGH;
  if (result == error_message::SUCCESS) {
    // Item 2 is the diamonds. The chain has already found at least `price` of them, so the payment
    // cannot fall short.
    goods_.add(PlayerGoods::kItem, 2, -price, send);
    giveRow(*found, send);
    bought_.insert(msg.day());
  }
  sendResult<pro_shop::SBuySnapUp>(game_cmd::SBuySnapUp, result, send);
}

void SevenDayService::mission(std::string_view body, const Send& send) {
  pro_seven_days_activity::CGetSevenDayMissReward msg;
  parse(msg, body);
  const auto* r = missionRow(msg.mission_id());
  int result = error_message::SUCCESS;
  // The counts run from the account's first day, so a later day's mission may already be at state
  // 1. The day is therefore tested as well: five wins on day 1 fulfil a five-win mission of day 2,
  // but its claim is refused until day 2.
  if (!r) result = error_message::ERROR_REQ_ID;
  else if (missionState(msg.mission_id()) == 2) result = error_message::REWARD_HAS_BEEN_GOT;
  else if (number(*r, "day") > accountDay() || missionState(msg.mission_id()) != 1) result = error_message::TIME_EXCEED;
  if (result == error_message::SUCCESS) {
    claimed_.insert(msg.mission_id());
    // Growth missions pay their reward without bringing a chest nearer; a claim counts when
    // fin_cond is not 2 and type is 1.
    if (number(*r, "fin_cond") != 2 && number(*r, "type") == 1) ++finished_;
    giveRow(*r, send);
  }
  sendResult<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::SGetSevenDayMissReward, result, send);
}

void SevenDayService::chest(std::string_view body, const Send& send) {
  pro_seven_days_activity::CGetFiniMissNumReward msg;
  parse(msg, body);
  const int id = msg.mission_id();
  // An id outside the chest ranges is refused even if the table has such a row, so a mission's
  // reward cannot be taken through this command.
  const auto* r = chestEdition(id) != 0 ? row(id) : nullptr;
  int result = error_message::SUCCESS;
  // Opening a chest uses up nothing of `finished_`, and both editions compare with the same count:
  // at 20 claims, chests with thresholds 10 and 20 can both be opened.
  const int threshold = r ? static_cast<int>(number(*r, "param1")) : 0;
  if (!r) result = error_message::ERROR_REQ_ID;
  else if (chestsOpened_.count(id)) result = error_message::REWARD_HAS_BEEN_GOT;
  else if (finished_ < threshold) result = error_message::TIME_EXCEED;
  if (result == error_message::SUCCESS) {
    giveRow(*r, send);
    // An id gets in here only after its row was found, which is why `days` can dereference
    // `row(chest)` without a test.
    chestsOpened_.insert(id);
  }
  sendResult<pro_seven_days_activity::SGetFiniMissNumReward>(game_cmd::SGetFiniMissNumReward, result, send);
}

}  // namespace devserver
