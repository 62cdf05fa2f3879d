#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// The diamond prices of a stock bought 100 at a time (energy, maze points): purchase n of the
// server's day (n from 1) costs the diamonds of entry n of the st_consume list of its kind, and
// a day allows one purchase more than the VIP level's column of st_vip, as the client's prompt
// offers them (it refuses only when the purchases made exceed the allowance).
class DailyPurchasePrices {
 public:
  DailyPurchasePrices(const std::string& tablesFolder, int consumeKind, std::string allowanceColumn);

  // Diamonds of purchase `ordinal`; none past the end of the list.
  std::optional<std::int64_t> price(int ordinal) const;
  int allowed(int vipLevel) const;

 private:
  nlohmann::json vipTable_;
  nlohmann::json consumeTable_;
  int kind_;
  std::string column_;
};

}  // namespace devserver
