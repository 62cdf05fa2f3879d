#pragma once

#include "DailyPurchasePrices.h"
#include "PlayerGoods.h"
#include "ServerRules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace devserver {

// Energy for diamonds, 100 a purchase: the n-th purchase of the server's day costs the diamonds
// of entry n of the price list of kind 101 (st_consume), and a day allows one purchase more than
// the VIP level's `buy_energy_times` (st_vip), as the client's prompt offers them. The server
// counts its own purchases, from those the player's record holds when the server starts (the
// purchases already made that server day), again from none at its midnight, and refuses a request
// naming another count (ERROR_NUMBER): its prompt showed another price. Refused purchases take
// nothing.
class EnergyPurchaseService {
 public:
  EnergyPurchaseService(const std::string& tablesFolder, const ServerRules& rules, PlayerGoods& goods, std::function<int()> vipLevel,
                        std::function<std::int64_t()> clock, int boughtAtStart);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  int boughtToday();

 private:
  PlayerGoods& goods_;
  std::function<int()> vipLevel_;
  std::function<std::int64_t()> clock_;
  DailyPurchasePrices prices_;
  std::int64_t energyPerPurchase_ = 0;
  int bought_ = 0;
  std::int64_t day_ = 0;
};

}  // namespace devserver
