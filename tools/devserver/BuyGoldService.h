#pragma once

#include "PlayerGoods.h"

#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// Gold for diamonds: the k-th purchase of the server's day costs `cost_dimand` of st_buy_gold
// row min(k, 30); purchases a day are the VIP function DJSshop's value at the player's level.
// The gold of a purchase is 10000 plus 500 per player level, times a multiple of 1, 2 or 3 that
// the server draws (one purchase in five doubles, one in ten triples, by a fixed cycle).
// The count the request names is only advice; the server counts its own. After 5, 10, 20
// and 30 buys of a day the count reward of that row (its `reward_id` in st_reward) can be
// claimed once that day; a second claim, or one below its count, is refused.
// `CBuyGoldData` reports the day's buys, gold, the least gold of the next buy and the claims.
class BuyGoldService {
 public:
  static constexpr int kDjsShop = 9;

  BuyGoldService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
                 const std::string& tablesFolder, std::function<std::int64_t()> clock);
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The least gold a buy yields at the player's level (before its multiple).
  std::int64_t baseGold() const;
  int boughtToday();
  std::int64_t costOf(int ordinal) const;
  int cap() const;
  void claim(std::string_view body, const Send& send);
  int claimedToday() { boughtToday(); return claimed_; }

 private:
  PlayerGoods& goods_;
  const pro_common::PlayerInfo& info_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json table_, functions_;
  int bought_ = 0;
  std::int64_t goldToday_ = 0;
  // The purchase counts that earn a reward: the st_buy_gold rows with a reward list, in order.
  std::vector<std::int64_t> thresholds_;
  int claimed_ = 0;  // bit k: the reward of thresholds_[k] is claimed today
  nlohmann::json rewards_;
  int total_ = 0;
  std::int64_t day_ = 0;
};

}  // namespace devserver
