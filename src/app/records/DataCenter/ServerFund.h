#pragma once

#include <cstdint>
#include <vector>

namespace app {

class Table;

// The open-server fund as a record of its own: whether it was bought and, per row of the fund
// table, whether that row's diamonds were taken. A row's claim bit here is the row's own `mark`
// column (the fund page gives each fund level a fixed bit instead; the sample table's marks
// agree with those bits).
class ServerFund {
 public:
  struct Reward {
    int level = 0;
    long long num = 0;  // the row's diamonds
    bool is_get = false;
    bool operator==(const Reward&) const = default;
  };

  // From the fund reply: `isBuyFund` as sent (0 or 1), `fundReward` its 32-bit claim set, and
  // the fund table (none: no rows).
  void initFundInfo(int isBuyFund, std::uint32_t fundReward, const Table* fund);
  void reset();
  // Bought, and some row the player's level has reached is not yet taken.
  bool checkRedPoint(int playerLevel) const;

  long long total_diamond() const { return total_diamond_; }
  bool is_buy_fund() const { return is_buy_fund_; }
  // Ascending by level.
  const std::vector<Reward>& fund_reward() const { return fund_reward_; }

 private:
  long long total_diamond_ = 0;
  bool is_buy_fund_ = false;
  std::vector<Reward> fund_reward_;
};

}  // namespace app
