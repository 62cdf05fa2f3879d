#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class ConfigData;
class DyDataManager;

// The shop scene's rules over the shop tables: which shop a group's sub-tab names, what a
// goods cell shows, and what a manual refresh of the pet or the tower shop costs.
namespace shop_rules {

inline constexpr int kGroups = 8;
inline constexpr int kVipShop = 102;
inline constexpr int kPetGroup = 7, kTowerGroup = 8;

// The shop id of group g at sub-tab s: column "shop_id<s>" of st_shop_group row g; 0 when none.
int shopIdOf(const ConfigData& config, int group, int subTab);
// `shop_type` 1 of the shop's st_shop_info row (a shop without a row counts as static).
bool isStatic(const ConfigData& config, int shopId);
// The goods row of a goods id in the shop's table.
Row goodsRow(const ConfigData& config, int goodsId, bool isStatic);
// The sub-tabs a group shows: 0 for the pet and tower groups, which have a refresh panel.
int subTabsOf(int group);
bool isRandomGroup(int group);

struct GoodsState {
  bool met = true;       // the buy condition that the shop tests itself
  bool ok = true;        // purchases left (or no limit)
  std::int64_t left = 0;
  std::int64_t price = 0;
  bool locked = false;   // the buy condition of the goods' lock text
  std::string lockText;
  bool greyed() const { return !met || !ok || locked; }
  bool soldOut() const { return !ok && left == 0; }
};
// What the goods cell of `goods` shows at purchase count `count`.
GoodsState goodsState(const DyDataManager& model, const Row& goods, std::int64_t count, bool isStatic);

struct RefreshState {
  std::int64_t max = 0;   // refreshes a day at the player's VIP level
  std::int64_t left = 0;
  std::int64_t item = 0;  // the cost item
  std::int64_t need = 0;
  std::int64_t held = 0;
  bool fallback = false;  // the second cost item is the one asked
  bool canRefresh() const { return held >= need; }
};
// The manual refresh of group 7 or 8 after `done` refreshes today.
RefreshState refreshState(const DyDataManager& model, int group, int shopId, std::int64_t done);
// The position (from 1) of the last step at most `n`; 1 when none is.
std::size_t stepOf(const std::vector<double>& ascending, double n);

}  // namespace shop_rules
}  // namespace app
