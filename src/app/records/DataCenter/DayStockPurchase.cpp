/*
 * Does the arithmetic of a limited daily purchase on figures copied from the player record and the
 * tables; a later change to the record needs a new object.
 */
#include "app/records/DataCenter/DayStockPurchase.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"

namespace app {
// In double: a stock near the top of int64 plus the amount still compares.
bool DayStockPurchase::full() const { return static_cast<double>(current) + amount >= ceiling; }

// Widened before adding, so a count of INT_MAX does not overflow.
std::int64_t DayStockPurchase::next() const { return std::int64_t{bought} + 1; }

// With a limit of 5, five purchases made is not yet past; six is.
bool DayStockPurchase::pastAllowance() const { return bought > limit; }

// Limit 5 with 2 bought leaves 4; with 6 bought it is 0, and beyond that negative.
std::int64_t DayStockPurchase::left() const { return std::int64_t{limit} - bought + 1; }

int DayStockPurchase::vipAllowance(const RoleData& role, const ConfigData& config, const char* column) {
  return config.row("st_vip", role.vip_info().vip_level).whole(column);
}

// The values fill the struct by position, so they must follow its field order.
DayStockPurchase DayStockPurchase::energy(const RoleData& role, const ConfigData& config) {
  return {role.player_info().energy, Define::EACH_TIME_BUY_ENERGY, config.constNumber("player_max_energy"),
          role.vip_info().buy_energy_times, vipAllowance(role, config, "buy_energy_times")};
}

DayStockPurchase DayStockPurchase::mazePoints(const RoleData& role, const ConfigData& config) {
  return {role.player_info().maze_point, Define::EACH_TIME_BUY_MAZE, config.constNumber("player_max_arena_point"),
          role.vip_info().buy_maze_point_times, vipAllowance(role, config, "buy_maze_point_times")};
}

}  // namespace app
