#pragma once

#include "PlayerGoods.h"

#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// The static shops of st_static_shop: the data of a shop (every goods with today's purchases,
// echoing the shop's id) and purchases. A purchase of m at count c costs the prices of purchases
// c + 1 to c + m (price x the multiplier of the last step of `price_buy_times` reached, rounded
// up), in the goods' currency; it is refused beyond the VIP limit of the player's level
// (TIME_EXCEED), below its buy condition of VIP or player level (VIP_LEVEL_NOTENOUGH,
// LEVEL_NOTENOUGH), or without the price (DIAMOND_NOTENOUGH, GOLD_NOTENOUGH, PROP_NOTENOUGH).
// The counts start again at the server's midnight, except in the VIP shop, whose packs are
// bought once for good.
class ShopService {
 public:
  static constexpr int kVipShop = 102;

  ShopService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
              const std::string& tablesFolder, std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  int bought(int goodsId) const;
  // The price of the n-th purchase of a goods row.
  static std::int64_t priceOf(const nlohmann::json& goods, std::int64_t ordinal);

 private:
  void shopData(std::string_view body, const Send& send);
  void buy(std::string_view body, const Send& send);
  void rollDay();

  PlayerGoods& goods_;
  const pro_common::PlayerInfo& info_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json staticTable_;
  std::map<int, int> bought_;  // goods id -> purchases (today, or for good in the VIP shop)
  std::int64_t day_ = 0;
};

}  // namespace devserver
