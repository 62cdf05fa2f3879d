/*
 * Turns the fund table and the server's claim bits into a reward list, then answers from that list
 * whether a reward is waiting. Each initFundInfo call replaces the earlier state.
 */
#include "app/records/DataCenter/ServerFund.h"

#include "app/records/DataCenter/Table.h"

#include <algorithm>

namespace app {

void ServerFund::initFundInfo(int isBuyFund, std::uint32_t fundReward, const Table* fund) {
  is_buy_fund_ = isBuyFund == 1;
  fund_reward_.clear();
  total_diamond_ = 0;
  if (fund)
    for (std::size_t i = 0; i < fund->rowCount(); ++i) {
      const Row row = fund->row(i);
      // An absent or unreadable mark becomes 0, which matches no bit, so the row counts as not
      // taken. With fundReward 5, mark 4 is taken and mark 2 is not.
      const auto mark = static_cast<std::uint32_t>(row["mark"].whole(0, 0xFFFFFFFF).value_or(0));
      fund_reward_.push_back({row.whole("level"), row.integer("diamond"), (fundReward & mark) != 0});
      total_diamond_ += row.integer("diamond");
    }
  std::stable_sort(fund_reward_.begin(), fund_reward_.end(),
                   [](const Reward& a, const Reward& b) { return a.level < b.level; });
}

void ServerFund::reset() {
  total_diamond_ = 0;
  is_buy_fund_ = false;
  fund_reward_.clear();
}

bool ServerFund::checkRedPoint(int playerLevel) const {
  if (!is_buy_fund_) return false;
  return std::any_of(fund_reward_.begin(), fund_reward_.end(),
                     [playerLevel](const Reward& r) { return r.level <= playerLevel && !r.is_get; });
}

}  // namespace app
