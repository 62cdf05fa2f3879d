#include "BuyGoldService.h"

#include "TableRows.h"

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
      day_(serverDay(clock_())) {}

int BuyGoldService::boughtToday() {
  const std::int64_t today = serverDay(clock_());
  if (today != day_) {
    day_ = today;
    bought_ = 0;
  }
  return bought_;
}

std::int64_t BuyGoldService::costOf(int ordinal) const {
  const auto* row = findRow(table_, "config_id", std::min(ordinal, kTableRows));
  return row ? number(*row, "cost_dimand") : 0;
}

int BuyGoldService::cap() const {
  for (const auto& row : functions_)
    if (number(row, "function_id") == kDjsShop && number(row, "vip_level") == vip_.vip_level())
      return static_cast<int>(number(row, "function_value"));
  return 0;
}

bool BuyGoldService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  (void)body;
  if (cmd != game_cmd::CBuyGold) return false;
  pro_buy_gold::SBuyGold answer;
  const int n = boughtToday();
  const std::int64_t cost = costOf(n + 1);
  if (n >= cap()) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (goods_.count(PlayerGoods::kItem, 2) < cost) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    ++bought_;
    ++total_;
    const int multiple = total_ % 10 == 0 ? 3 : total_ % 5 == 0 ? 2 : 1;
    const std::int64_t gold = (10000 + 500 * info_.level()) * multiple;
    goods_.add(PlayerGoods::kItem, 2, -cost, send);
    goods_.add(PlayerGoods::kItem, 1, gold, send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_times(bought_);
    answer.set_gold_add(gold);
    answer.set_multiple(multiple);
    answer.set_cost_diamond(cost);
    answer.set_next_gold(10000 + 500 * info_.level());
  }
  send(game_cmd::SBuyGold, &answer);
  return true;
}

}  // namespace devserver
