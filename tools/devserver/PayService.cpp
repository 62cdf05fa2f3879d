/*
 * Keeps the player's purchase records, answers the client's pay commands and credits recharge
 * orders. An order travels from the endpoint's query through submit into queue_, is taken out by
 * creditQueued, booked by credit, and its answer wakes the waiting submit. mutex_ guards the queue
 * and the answer and dropped marks of its entries, nothing else. Records, totals and credited
 * order ids have no lock, so everything except submit and the endpoint belongs on one thread.
 */
#include "PayService.h"
#include "ItemIds.h"
#include "ServerRules.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <limits>

namespace devserver {

namespace {
// Products 1 to this one count as a purchase for the first-recharge gift.
constexpr int kLastProduct = 9;

// A whole decimal number and nothing else.
std::optional<std::int64_t> wholeNumber(const std::map<std::string, std::string>& query, const char* key) {
  auto it = query.find(key);
  // Twelve digits at most, so the value stays below 10^12 and the sum below cannot overflow. A
  // sign, a space or a decimal point fails the digit test, while leading zeros pass: "0012" gives
  // 12.
  if (it == query.end() || it->second.empty() || it->second.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : it->second) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

// Goods, info and vip are held by reference and must outlive the service. day_ is read through
// clock_, not the parameter, which has been moved from by then; this needs clock_ to stay declared
// before day_.
PayService::PayService(PlayerGoods& goods, pro_common::PlayerInfo& info, pro_common::VipInfo& vip,
                       const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock)
    : goods_(goods),
      info_(info),
      vip_(vip),
      clock_(std::move(clock)),
      payTable_(readTable(tablesFolder, "st_pay")),
      levelTable_(readTable(tablesFolder, "st_vip_level_config")),
      rewardTable_(readTable(tablesFolder, "st_reward")),
      consts_(readTable(tablesFolder, "st_const_data")),
      day_(serverDay(clock_())) {
  monthCardDays_ = rules["month_card_days"];
  vipExpPerMoney_ = rules["vip_exp_per_money"];
}

// Scans every row, so the table's order does not matter. With level 1 at 100 and level 2 at 300,
// an experience of 250 gives 1; below the lowest threshold the result is 0.
int PayService::vipLevelOf(std::int64_t exp) const {
  int level = 0;
  for (const auto& row : levelTable_)
    if (number(row, "vip_exp") <= exp && number(row, "vip_level") > level) level = static_cast<int>(number(row, "vip_level"));
  return level;
}

// Today's card claims are free again from the server's midnight on.
void PayService::rollDay() {
  // No timer runs at midnight: payData, claimCard and credit call this first, and the first of
  // them on a new day clears the claims. The month card's days are left alone, so a day without a
  // claim costs none.
  const std::int64_t today = serverDay(clock_());
  if (today == day_) return;
  day_ = today;
  for (auto& [product, record] : records_) record.isGot = false;
}

// Looks the record up without creating one; a product never bought reads as zero times, zero days
// and not claimed.
pro_player::PayData PayService::recordOf(int productId) const {
  pro_player::PayData data;
  data.set_product_id(productId);
  auto it = records_.find(productId);
  const Record record = it == records_.end() ? Record{} : it->second;
  data.set_times(record.times);
  data.set_month_card_day(record.monthCardDay);
  data.set_is_got(record.isGot);
  return data;
}

// False means the command is not one of this service's. A refused claim still returns true,
// because its reply has been sent.
bool PayService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  (void)body;
  switch (cmd) {
    case game_cmd::CPayData: payData(send); return true;
    case game_cmd::CFetchPermanentCardReward: claimCard(kPermanentCard, game_cmd::SFetchPermanentCardReward, send); return true;
    case game_cmd::CFetchMonthCardReward: claimCard(kMonthCard, game_cmd::SFetchMonthCardReward, send); return true;
    case game_cmd::CFetchFirstPayReward: claimFirstPay(send); return true;
    default: return false;
  }
}

void PayService::payData(const Send& send) {
  rollDay();
  pro_player::SPayData answer;
  for (const auto& [product, record] : records_) *answer.add_pay_datas() = recordOf(product);
  answer.set_is_first_pay_reward(firstPayReward_);
  send(game_cmd::SPayData, &answer);
}

// The card named by the command (the request's product id is only advice): owned, or running,
// and not claimed today.
void PayService::claimCard(int productId, std::uint32_t replyCmd, const Send& send) {
  rollDay();
  pro_player::SFetchMonthCardReward answer;  // both replies carry `ret` alone
  // Creates an empty record for a card never bought, which payData then lists with zeros. Having a
  // record is therefore no proof of a purchase; the counters decide.
  Record& record = records_[productId];
  const bool holds = productId == kPermanentCard ? record.times > 0 : record.monthCardDay > 0;
  if (!holds) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (record.isGot) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    record.isGot = true;
    // The month card pays by the day: with 3 days left a claim leaves 2. The permanent card has no
    // counter to run down.
    if (productId == kMonthCard) --record.monthCardDay;
    const auto* row = findRow(payTable_, "config_id", productId);
    goods_.add(PlayerGoods::kItem, kDiamondItem, row ? number(*row, "special") : 0, send);
    answer.set_ret(error_message::SUCCESS);
  }
  // The permanent card's command has a reply type of its own, so the result is copied into it.
  if (replyCmd == game_cmd::SFetchPermanentCardReward) {
    pro_player::SFetchPermanentCardReward permanent;
    permanent.set_ret(answer.ret());
    return send(replyCmd, &permanent);
  }
  send(replyCmd, &answer);
}

void PayService::claimFirstPay(const Send& send) {
  pro_player::SFetchFirstPayReward answer;
  int bought = 0;
  // Sums the purchases instead of asking whether records exist, since a refused card claim can
  // leave an empty record.
  for (const auto& [product, record] : records_)
    if (product >= 1 && product <= kLastProduct) bought += record.times;
  if (firstPayReward_) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (bought == 0) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    // Marked before the rewards are handed out, so the gift is given once.
    firstPayReward_ = true;
    std::int64_t giftId = 0;
    for (const auto& row : consts_)
      if (row.value("key", std::string()) == "first_pay_reward") giftId = number(row, "value");
    for (const auto& reward : rewardList(rewardTable_, giftId)) goods_.give(reward, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchFirstPayReward, &answer);
}

PayService::Answer PayService::credit(const Order& order, const Send& send) {
  rollDay();
  // All three refusals come before any change. The order id is noted only once product and price
  // have passed, so an order refused for either can be sent again under the same id.
  const auto* row = findRow(payTable_, "config_id", order.productId);
  if (!row) return {2, "unknown product"};
  if (number(*row, "money") != order.money) return {3, "price mismatch"};
  if (order.orderId.empty() || creditedOrders_.count(order.orderId)) return {4, "order already credited"};
  creditedOrders_.insert(order.orderId);

  Record& record = records_[order.productId];
  std::int64_t diamonds = number(*row, "base_diamond");
  // The two cards bring only their base diamonds at purchase; their daily diamonds come from
  // claimCard.
  if (order.productId > kMonthCard) {
    diamonds += number(*row, "add_diamond");
    // times still counts the earlier purchases here, so it must be raised after these lines. With
    // base 60, regular 10, first 60 and second 30, the first purchase brings 130, the second 100
    // and later ones 70.
    if (record.times == 0) diamonds += number(*row, "first_add_diamond");
    if (record.times == 1) diamonds += number(*row, "second_add_diamond");
  }
  ++record.times;
  // A card bought while one is running adds its days to those left.
  if (order.productId == kMonthCard) record.monthCardDay += static_cast<int>(monthCardDays_);
  goods_.add(PlayerGoods::kItem, kDiamondItem, diamonds, send);
  info_.set_charge(info_.charge() + order.money);
  // Worked out anew from the total recharged, not added to: at ten per unit, a total of 6 that
  // grows by 30 gives 360. Experience set any other way is overwritten by the next order.
  vip_.set_vip_exp(static_cast<std::int32_t>(info_.charge() * vipExpPerMoney_));
  vip_.set_vip_level(vipLevelOf(vip_.vip_exp()));

  pro_player::SPaySuccess push;
  // The push carries totals, so it is filled only after goods, charge, VIP values and record have
  // been updated.
  push.set_diamond(info_.diamond());
  push.set_vip_level(vip_.vip_level());
  push.set_vip_exp(vip_.vip_exp());
  push.set_charge(info_.charge());
  *push.mutable_pay_data() = recordOf(order.productId);
  send(game_cmd::SPaySuccess, &push);
  if (onCredit_) onCredit_(order.productId, order.money);
  return {0, "ok"};
}

std::function<std::string(const std::map<std::string, std::string>& query)> PayService::endpoint() {
  // The handler keeps a pointer to this service, which must outlive it, and blocks its calling
  // thread while submit waits.
  return [this](const std::map<std::string, std::string>& query) {
    const auto product = wholeNumber(query, "product_id");
    const auto money = wholeNumber(query, "money");
    const auto user = query.find("user_id");
    const auto order = query.find("order_id");
    const auto session = query.find("session_token");
    Answer answer{7, "bad request"};
    // A product id is an int of the table: a larger one is refused, never cut to another product.
    const bool productFits = product && *product <= std::numeric_limits<int>::max();
    // An empty order id names no order: it can neither be credited nor be one credited before.
    const bool orderNamed = order != query.end() && !order->second.empty();
    if (productFits && money && user != query.end() && orderNamed && session != query.end())
      answer = submit({user->second, order->second, static_cast<int>(*product), *money, session->second});
    return nlohmann::json{{"ret", answer.ret}, {"msg", answer.msg}}.dump();
  };
}

PayService::Answer PayService::submit(Order order, std::chrono::milliseconds wait) {
  // Shared between the waiting caller and the queue, so the entry stays valid for creditQueued
  // after a time-out has ended this call.
  auto queued = std::make_shared<Queued>();
  queued->order = std::move(order);
  std::unique_lock lock(mutex_);
  queue_.push_back(queued);
  // The wait releases the mutex, and the condition is tested again on each wake-up, because one
  // notification serves all waiting orders. On the thread that runs creditQueued this could only
  // time out.
  if (!answered_.wait_for(lock, wait, [&] { return queued->answer.has_value(); })) {
    queued->dropped = true;
    return {5, "server busy"};
  }
  return *queued->answer;
}

void PayService::creditQueued(const LinkOf& linkOf) {
  std::deque<std::shared_ptr<Queued>> orders;
  {
    // Takes the whole queue at once, so credit and its callbacks run without the mutex and new
    // orders can be queued meanwhile; those wait for the next call.
    std::lock_guard lock(mutex_);
    orders.swap(queue_);
  }
  if (orders.empty()) return;
  for (auto& queued : orders) {
    Answer answer{6, "no live session of the account"};
    {
      std::lock_guard lock(mutex_);
      // Its caller has already been told "busy". The order id is not noted, so the same order can
      // be sent again.
      if (queued->dropped) continue;
    }
    if (queued->order.sessionToken.empty()) {
      // An empty token would match an account that has no session.
    } else if (auto send = linkOf(queued->order.userId, queued->order.sessionToken)) {
      answer = credit(queued->order, *send);
    }
    // Written under the mutex because the waiting submit tests the answer under it.
    std::lock_guard lock(mutex_);
    queued->answer = answer;
  }
  answered_.notify_all();
}

}  // namespace devserver
