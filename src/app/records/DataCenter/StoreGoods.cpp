/*
 * Holds static and random goods in two maps under the same store and kind key, and counts
 * purchases in place. Table data only fills static keys that are still missing, so getStaticData
 * cannot overwrite a list set earlier; after reset it fills them anew.
 */
#include "app/records/DataCenter/StoreGoods.h"

#include "app/records/DataCenter/ConfigData.h"

#include <string>

namespace app {

namespace {
constexpr int kStores = 7, kKinds = 3, kRandomKind = 1;
}

void StoreGoods::getStaticData(const ConfigData& config) {
  for (int store = 1; store <= kStores; ++store) {
    const Row row = config.row("st_shop_group", groupRow(store));
    if (!row) continue;
    for (int kind = 1; kind <= kKinds; ++kind) {
      const auto type = row.integer("shop_type" + std::to_string(kind));
      // Random goods come in through refreshRandomShop instead, and a kind of type 0 gets no
      // entry.
      if (type == 0 || type == kRandomKind || staticdata.count({store, kind})) continue;
      std::vector<Goods> goods;
      for (const Row& item : config.list("st_static_shopArray", row.integer("shop_id" + std::to_string(kind))))
        goods.push_back({item.whole("config_id"), 0, 0});
      staticdata[{store, kind}] = std::move(goods);
    }
  }
}

const std::vector<StoreGoods::Goods>& StoreGoods::goodsOf(int store, int kind, bool random) const {
  // One shared empty list lets a missing key be answered by reference.
  static const std::vector<Goods> none;
  const auto& table = random ? randomdata : staticdata;
  auto it = table.find({store, kind});
  return it == table.end() ? none : it->second;
}

bool StoreGoods::addBought(int store, int kind, bool random, int goodsId, int index, int count) {
  auto& table = random ? randomdata : staticdata;
  auto it = table.find({store, kind});
  if (it == table.end()) return false;
  // Id and slot must both match, so the same goods in two random slots are counted apart.
  for (auto& goods : it->second)
    if (goods.goodsId == goodsId && goods.index == index) {
      goods.bought += count;
      return true;
    }
  return false;
}

void StoreGoods::reset() {
  staticdata.clear();
  randomdata.clear();
  refresh_times = 0;
}

}  // namespace app
