#pragma once

#include <cstdint>

namespace app {

class ConfigData;
class RoleData;

// One of the day's diamond purchases of a fixed amount of a stock with a ceiling (energy, maze
// points), read from the player record: whether the stock has room for it, which purchase of
// the day it is (its price row) and how many the VIP allowance leaves. The allowance lets
// `limit` + 1 purchases through a day. Every figure is computed without overflow for any count
// and stock the record may hold.
struct DayStockPurchase {
  std::int64_t current = 0;  // held now
  int amount = 0;            // bought at once
  double ceiling = 0;
  int bought = 0;  // made today
  int limit = 0;   // the VIP allowance

  // The stock with this purchase would reach its ceiling: nothing is offered.
  bool full() const;
  // The number of the next purchase of the day, from 1: its row in the price table.
  std::int64_t next() const;
  // Today's purchases are past the allowance.
  bool pastAllowance() const;
  // The purchases left today, the one offered among them.
  std::int64_t left() const;

  // The day's allowance of a purchase at the player's VIP level (an st_vip column).
  static int vipAllowance(const RoleData& role, const ConfigData& config, const char* column);
  // Energy and maze points as the record holds them, with the allowances of its VIP level.
  static DayStockPurchase energy(const RoleData& role, const ConfigData& config);
  static DayStockPurchase mazePoints(const RoleData& role, const ConfigData& config);
};

}  // namespace app
