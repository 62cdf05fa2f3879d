#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "TollgateService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace devserver {

// Buying back the tries of a hidden stage: a day allows as many purchases as the VIP level's
// `reset_times` (st_vip), the n-th costs the diamonds of entry n of the price list of kind 104
// (st_consume), and a purchase empties the stage's tries. Refused purchases take nothing. The
// count starts again at the server's midnight.
class HiddenStageService {
 public:
  HiddenStageService(const std::string& tablesFolder, PlayerGoods& goods, TollgateService& tollgates,
                     std::function<int()> vipLevel, std::function<std::int64_t()> clock = {});

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The purchases of the server's day: the count starts again at its midnight.
  int boughtToday() const {
    if (day_.turned()) bought_ = 0;
    return bought_;
  }

 private:
  void buy(std::string_view body, const Send& send);
  std::int64_t allowedToday() const;
  std::int64_t price(int nth) const;  // -1 without such an entry

  PlayerGoods& goods_;
  TollgateService& tollgates_;
  std::function<int()> vipLevel_;
  nlohmann::json vipTable_;
  nlohmann::json consumeTable_;
  // Read by boughtToday, which also turns the day.
  mutable ServerDay day_;
  mutable int bought_ = 0;
};

}  // namespace devserver
