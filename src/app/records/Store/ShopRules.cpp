/*
 * Reads shop tables and the player's data and returns plain snapshots for the shop scene. shopIdOf
 * leads to a shop id, isStatic decides which goods table and which purchase rules apply, and its
 * answer has to be passed on to both goodsRow and goodsState. refreshState prices a manual refresh
 * by the number already done, using stepOf to find the price step.
 */
#include "app/records/Store/ShopRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"

namespace app::shop_rules {

int shopIdOf(const ConfigData& config, int group, int subTab) {
  return config.row("st_shop_group", group).whole("shop_id" + std::to_string(subTab));
}

bool isStatic(const ConfigData& config, int shopId) {
  const Row row = config.row("st_shop_info", shopId);
  return !row || row.integer("shop_type") == 1;
}

Row goodsRow(const ConfigData& config, int goodsId, bool isStatic) {
  return config.row(isStatic ? "st_static_shop" : "st_random_shop", goodsId);
}

int subTabsOf(int group) {
  // Indexed by group number from 1, so entry 0 is only padding; the range check below keeps other
  // groups from reading past the array.
  static constexpr int kSubTabs[kGroups + 1] = {0, 2, 2, 4, 4, 2, 3, 0, 0};
  return group >= 1 && group <= kGroups ? kSubTabs[group] : 0;
}

bool isRandomGroup(int group) { return group == kPetGroup || group == kTowerGroup; }

std::size_t stepOf(const std::vector<double>& ascending, double n) {
  std::size_t index = 1;
  // No early exit, so the last match wins and the steps must ascend: {1, 3, 5} with n = 4 gives 2,
  // and n = 0 gives 1.
  for (std::size_t i = 0; i < ascending.size(); ++i)
    if (ascending[i] <= n) index = i + 1;
  return index;
}

GoodsState goodsState(const DyDataManager& model, const Row& goods, std::int64_t count, bool isStatic) {
  GoodsState s;
  const DyStore& store = model.dyStore();
  if (isStatic) {
    s.met = store.isHaveLimit(goods);
    auto [ok, left] = store.isHaveLimitNumber(goods, count);
    s.ok = ok;
    s.left = left;
    // The price asked is that of the next purchase, hence count + 1.
    s.price = store.getPrice(goods, count + 1);
  } else {
    // Goods of a random shop can be bought once: count 0 leaves 1, count 1 leaves 0 and clears ok.
    s.left = 1 - count;
    s.ok = s.left > 0;
    s.price = goods.integer("price");
  }
  auto [locked, text] = store.getBuyConditions(goods);
  s.locked = locked;
  s.lockText = text;
  return s;
}

RefreshState refreshState(const DyDataManager& model, int group, int shopId, std::int64_t done) {
  RefreshState s;
  const ConfigData& config = model.config();
  const auto function = group == kPetGroup ? Define::VIP_OpenFunctionType::Petshop : Define::VIP_OpenFunctionType::BHTshop;
  s.max = config.GetDoubleArray("st_vip_function", static_cast<int>(function), model.roleData().vip_info().vip_level)
              .integer("function_value");
  s.left = s.max - done;
  const Row info = config.row("st_shop_info", shopId);
  const auto cost = [&](int k, std::int64_t& item, std::int64_t& need) {
    item = info.integer("item_id_" + std::to_string(k));
    const auto steps = info["refresh_times_" + std::to_string(k)].numbers();
    const auto amounts = info["item_num_" + std::to_string(k)].numbers();
    const std::size_t p = stepOf(steps, static_cast<double>(done));
    // p counts from 1 and is capped at the number of amounts: position 3 with amounts {10, 20}
    // takes 20. An empty list makes the refresh cost 0.
    need = amounts.empty() ? 0 : static_cast<std::int64_t>(amounts[std::min(p, amounts.size()) - 1]);
  };
  cost(1, s.item, s.need);
  const auto held = [&](std::int64_t item) { return model.bagData().itemNum(item, Define::Item_Type::ITEM); };
  // The second item replaces the first only when the first falls short and a second is configured.
  // It is then shown even if the player lacks that one too, so held is read again afterwards.
  if (held(s.item) < s.need && info.integer("item_id_2") != 0) {
    cost(2, s.item, s.need);
    s.fallback = true;
  }
  s.held = held(s.item);
  return s;
}

}  // namespace app::shop_rules
