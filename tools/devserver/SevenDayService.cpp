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
  firstDay_ = serverDay(clock_()) - (std::max(info_.create_days(), 1) - 1);
  // The sample account took day 1's login reward and claimed one counting mission of day 1;
  // its growth missions stand where its level and power stand.
  loginGet_.insert(1);
  for (const auto& r : table_) {
    if (number(r, "client_type") != 0 || number(r, "day") < 1) continue;
    const int id = static_cast<int>(number(r, "config_id"));
    const long long target = number(r, "param1");
    // Progress: half the target, except two missions of day 1 done.
    progress_[id] = {target / 2, false};
  }
  progress_[5] = {5, true};  // day 1: five stage runs, claimed
  finished_ = 1;
}

void SevenDayService::startNewAccount() {
  firstDay_ = serverDay(clock_());
  loginGet_.clear();
  bought_.clear();
  for (auto& [id, progress] : progress_) progress = {};
  finished_ = 0;
  chestsOpened_.clear();
  accountDay();
}

int SevenDayService::accountDay() {
  const auto day = static_cast<int>(std::max<std::int64_t>(serverDay(clock_()) - firstDay_ + 1, 1));
  info_.set_create_days(day);
  return day;
}

const nlohmann::json* SevenDayService::row(int id) const { return findRow(table_, "config_id", id); }

SevenDayService::Reach SevenDayService::reachOf(const nlohmann::json& row) {
  if (number(row, "fin_cond") != 2) return Reach::None;
  // The table names no kind for its growth missions: each day lists its level target as
  // mission x3 and its power target as mission x4.
  switch (number(row, "config_id") % 10) {
    case 3: return Reach::Level;
    case 4: return Reach::Power;
    default: return Reach::None;
  }
}

long long SevenDayService::progressOf(int id) const {
  const auto* r = row(id);
  switch (r ? reachOf(*r) : Reach::None) {
    case Reach::Level: return info_.level();
    case Reach::Power: return power_ ? power_() : 0;
    case Reach::None: break;
  }
  const auto it = progress_.find(id);
  return it == progress_.end() ? 0 : it->second.num;
}

int SevenDayService::missionState(int id) const {
  const auto* r = row(id);
  auto it = progress_.find(id);
  if (!r || it == progress_.end()) return 0;
  if (it->second.claimed) return 2;
  return progressOf(id) >= number(*r, "param1") ? 1 : 0;
}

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
  for (int day : loginGet_) data.add_login_get(day);
  for (int day : bought_) data.add_has_buy_day(day);
  data.set_fini_miss_num(finished_);
  for (int value : chestsOpened_) data.add_fini_miss_num_get(value);
  send(game_cmd::SGetServerDaysInfo, &data);
}

void SevenDayService::giveRow(const nlohmann::json& r, const Send& send) {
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
  const auto price = found ? number(*found, "price") : 0;
  if (!found) result = error_message::ERROR_REQ_ID;
  else if (msg.day() > accountDay()) result = error_message::TIME_EXCEED;
  else if (bought_.count(msg.day())) result = error_message::REWARD_HAS_BEEN_GOT;
  else if (goods_.count(PlayerGoods::kItem, 2) < price) result = error_message::SD_SNAPUP_SHOP_DIAMOND_NO_ENOUGH;
  if (result == error_message::SUCCESS) {
    goods_.add(PlayerGoods::kItem, 2, -price, send);
    giveRow(*found, send);
    bought_.insert(msg.day());
  }
  sendResult<pro_shop::SBuySnapUp>(game_cmd::SBuySnapUp, result, send);
}

void SevenDayService::mission(std::string_view body, const Send& send) {
  pro_seven_days_activity::CGetSevenDayMissReward msg;
  parse(msg, body);
  const auto* r = row(msg.mission_id());
  int result = error_message::SUCCESS;
  if (!r || number(*r, "client_type") != 0 || number(*r, "day") < 1) result = error_message::ERROR_REQ_ID;
  else if (missionState(msg.mission_id()) == 2) result = error_message::REWARD_HAS_BEEN_GOT;
  else if (number(*r, "day") > accountDay() || missionState(msg.mission_id()) != 1) result = error_message::TIME_EXCEED;
  if (result == error_message::SUCCESS) {
    progress_[msg.mission_id()].claimed = true;
    if (number(*r, "fin_cond") != 2 && number(*r, "type") == 1) ++finished_;
    giveRow(*r, send);
  }
  sendResult<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::SGetSevenDayMissReward, result, send);
}

void SevenDayService::chest(std::string_view body, const Send& send) {
  pro_seven_days_activity::CGetFiniMissNumReward msg;
  parse(msg, body);
  const int id = msg.mission_id();
  const auto* r = (id >= 146 && id <= 149) || (id >= 219 && id <= 222) ? row(id) : nullptr;
  int result = error_message::SUCCESS;
  const int threshold = r ? static_cast<int>(number(*r, "param1")) : 0;
  if (!r) result = error_message::ERROR_REQ_ID;
  else if (std::find(chestsOpened_.begin(), chestsOpened_.end(), threshold) != chestsOpened_.end())
    result = error_message::REWARD_HAS_BEEN_GOT;
  else if (finished_ < threshold) result = error_message::TIME_EXCEED;
  if (result == error_message::SUCCESS) {
    giveRow(*r, send);
    chestsOpened_.push_back(threshold);
  }
  sendResult<pro_seven_days_activity::SGetFiniMissNumReward>(game_cmd::SGetFiniMissNumReward, result, send);
}

}  // namespace devserver
