/*
 * Sells gold for diamonds a limited number of times a day and gives rewards for reaching set
 * purchase counts. Each request it serves goes through boughtToday, which clears the day's count,
 * gold and claimed bits when the server day has changed, so it must run before those fields are
 * read. A purchase gets its price and daily limit from the tables, and its gold from the player's
 * level and a running total that the day change leaves alone.
 */
#include "BuyGoldService.h"

#include "TableRows.h"

#include "app/records/DataCenter/GoldPurchasePrice.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"

#include <algorithm>

namespace devserver {

BuyGoldService::BuyGoldService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
                               const std::string& tablesFolder, std::function<std::int64_t()> clock)
    : goods_(goods),
      info_(info),
      vip_(vip),
      clock_(std::move(clock)),
      table_(readTable(tablesFolder, "st_buy_gold")),
      functions_(readTable(tablesFolder, "st_vip_function")),
      rewards_(readTable(tablesFolder, "st_reward")),
      day_(serverDay(clock_())) {
  // A threshold's position in this list is its bit in claimed_, so the order of the table's rows
  // decides which bit a reward uses.
  for (const auto& row : table_)
    if (number(row, "reward_id") != 0) thresholds_.push_back(number(row, "config_id"));
}

int BuyGoldService::boughtToday() {
  const std::int64_t today = serverDay(clock_());
  if (today != day_) {
    day_ = today;
    bought_ = 0;
    goldToday_ = 0;
    claimed_ = 0;
  }
  return bought_;
}

std::int64_t BuyGoldService::costOf(int ordinal) const {
  const auto* row = findRow(table_, "config_id", app::goldPriceRow(ordinal));
  return row ? number(*row, "cost_dimand") : 0;
}

// The limit is looked up for the player's exact VIP level; without a matching row it is 0 and each
// purchase is refused.
int BuyGoldService::cap() const {
  for (const auto& row : functions_)
    if (number(row, "function_id") == kDjsShop && number(row, "vip_level") == vip_.vip_level())
      return static_cast<int>(number(row, "function_value"));
  return 0;
}

// At level 20 this is 10000 + 500 * 20 = 20000, before any multiple.
std::int64_t BuyGoldService::baseGold() const { return 10000 + 500 * info_.level(); }

void BuyGoldService::claim(std::string_view body, const Send& send) {
  pro_buy_gold::CGetBuyGoldReward msg;
  parse(msg, body);
  pro_buy_gold::SGetBuyGoldReward answer;
  const int n = boughtToday();
  int bit = -1;
  for (std::size_t k = 0; k < thresholds_.size(); ++k)
    if (thresholds_[k] == msg.times()) bit = static_cast<int>(k);
  // This test comes first because the shift in the next one needs a bit of zero or more. With
  // thresholds 5, 10 and 20, a claim for 10 uses bit 1, which adds 2 to claimed_.
  if (bit < 0) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (claimed_ >> bit & 1) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (n < msg.times()) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else {
    const auto* row = findRow(table_, "config_id", msg.times());
    for (const auto& reward : rewardList(rewards_, row ? number(*row, "reward_id") : 0)) goods_.give(reward, send);
    claimed_ |= 1 << bit;
    answer.set_ret(error_message::SUCCESS);
  }
  answer.set_get_reward(claimed_);
  send(game_cmd::SGetBuyGoldReward, &answer);
}

bool BuyGoldService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetBuyGoldReward) {
    claim(body, send);
    return true;
  }
  if (cmd == game_cmd::CBuyGoldData) {
    pro_buy_gold::SBuyGoldData data;
    // Called before the other fields are filled, since it may reset goldToday_ and claimed_.
    data.set_buy_times(boughtToday());
    data.set_today_gold(goldToday_);
    data.set_next_gold(baseGold());
    data.add_get_reward(claimed_);
    send(game_cmd::SBuyGoldData, &data);
    return true;
  }
  if (cmd != game_cmd::CBuyGold) return false;
  pro_buy_gold::SBuyGold answer;
  const int n = boughtToday();
  // With 2 bought today, the price asked is that of purchase 3.
  const std::int64_t cost = costOf(n + 1);
  if (n >= cap()) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (goods_.count(PlayerGoods::kItem, 2) < cost) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    ++bought_;
    ++total_;
    // Ten is tested before five because its multiples are also multiples of five: a total of 5
    // pays double, 10 triple and 11 the plain amount.
    const int multiple = total_ % 10 == 0 ? 3 : total_ % 5 == 0 ? 2 : 1;
    const std::int64_t gold = baseGold() * multiple;
    goldToday_ += gold;
    goods_.add(PlayerGoods::kItem, 2, -cost, send);
    goods_.add(PlayerGoods::kItem, 1, gold, send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_times(bought_);
    answer.set_gold_add(gold);
    answer.set_multiple(multiple);
    answer.set_cost_diamond(cost);
    answer.set_next_gold(baseGold());
  }
  send(game_cmd::SBuyGold, &answer);
  return true;
}

}  // namespace devserver
