#pragma once

#include "PlayerGoods.h"

#include "ServerRules.h"
#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pro_shop {
class CBuyItem;
class RandomShopInfo;
}

namespace devserver {

// The static shops of st_static_shop: the data of a shop (every goods with today's purchases,
// echoing the shop's id) and purchases. A purchase of m at count c costs the prices of purchases
// c + 1 to c + m (price x the multiplier of the last step of `price_buy_times` reached, rounded
// up), in the goods' currency; it is refused beyond the VIP limit of the player's level
// (TIME_EXCEED), below its buy condition of VIP or player level (VIP_LEVEL_NOTENOUGH,
// LEVEL_NOTENOUGH), or without the price (DIAMOND_NOTENOUGH, GOLD_NOTENOUGH, PROP_NOTENOUGH).
// The counts start again at the server's midnight, except in the VIP shop, whose packs are
// bought once for good.
//
// The random shops (the pet shop 7 and the tower shop 8) sell a pick of their st_random_shop rows,
// each bought once; the pick changes at the next automatic refresh time (09:00, 12:00, 18:00
// and 21:00 of the server's day) or by a manual refresh, allowed as often a day as the VIP
// function of the shop (Petshop, BHTshop) gives and paid with the refresh item of st_shop_info
// (or its fallback item). A purchase naming a pick's slot that is no longer sold is answered
// `expired` and takes nothing.
class ShopService {
 public:
  static constexpr int kVipShop = 102;
  static constexpr int kPickSize = 6;
  static constexpr int kRefreshCoupon = 30029;

  ShopService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
              const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  int bought(int goodsId) const;
  struct Slot {
    int goodsId = 0;
    int index = 0;
    int bought = 0;
  };
  struct RandomShop {
    std::vector<Slot> pick;
    std::int64_t nextRefresh = 0;
    int manualToday = 0;
  };
  // The random shop as it stands now (its pick made when due).
  const RandomShop& randomShop(int shopId);
  // Writes the shop's goods, next automatic refresh and manual refreshes today into a reply.
  static void describe(const RandomShop& shop, pro_shop::RandomShopInfo& out);
  // The price of the n-th purchase of a goods row.
  static std::int64_t priceOf(const nlohmann::json& goods, std::int64_t ordinal);

 private:
  void shopData(std::string_view body, const Send& send);
  void buy(std::string_view body, const Send& send);
  void rollDay();
  void refresh(std::string_view body, const Send& send);
  void storeItems(std::string_view body, const Send& send);
  void refreshStore(std::string_view body, const Send& send);
  void buyRandom(const pro_shop::CBuyItem& msg, const nlohmann::json& row, const Send& send);
  void repick(int shopId, RandomShop& shop);
  std::int64_t nextRefreshAfter(std::int64_t now) const;
  bool isRandom(int shopId) const;

  PlayerGoods& goods_;
  const pro_common::PlayerInfo& info_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json staticTable_, randomTable_, infoTable_, vipFunctions_, groupTable_, vipTable_;
  std::vector<std::int64_t> refreshHours_;  // st_server_rules, in order
  int storeRefreshesToday_ = 0;
  std::map<int, RandomShop> random_;
  int generation_ = 0;
  std::map<int, int> bought_;  // goods id -> purchases (today, or for good in the VIP shop)
  std::int64_t day_ = 0;
};

}  // namespace devserver
