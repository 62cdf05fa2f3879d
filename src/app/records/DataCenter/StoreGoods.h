#pragma once

#include <map>
#include <utility>
#include <vector>

namespace app {

class ConfigData;

// The goods of the older stores: for each store index (1 to 7) and goods kind (1 to 3) the shop
// that sells the kind and its goods, static or random, as the server last gave them, and the
// refresh coupons spent today. The older store popup reads and writes it; nothing else does.
class StoreGoods {
 public:
  struct Goods {
    int goodsId = 0;
    int bought = 0;  // purchases today (static goods) or 0 / 1 (random goods)
    int index = 0;   // the random pick's slot, which a purchase names; 0 for static goods
  };
  using Key = std::pair<int, int>;  // store index, goods kind

  // The st_shop_group row of an older store: the shop scene's groups keep rows 1 to 8.
  static constexpr int kRowBase = 100;
  static int groupRow(int storeIndex) { return kRowBase + storeIndex; }

  // Prepares the static goods of every older store from the tables, each at 0 purchases, so a
  // kind draws its goods before the server's answer comes (the answer then sets the counts).
  void getStaticData(const ConfigData& config);
  // The goods of a kind; empty when none are known.
  const std::vector<Goods>& goodsOf(int store, int kind, bool random) const;
  void setStatic(int store, int kind, std::vector<Goods> goods) { staticdata[{store, kind}] = std::move(goods); }
  // Replaces a store's random goods of a kind (a store answer or a refresh).
  void refreshRandomShop(int store, int kind, std::vector<Goods> goods) { randomdata[{store, kind}] = std::move(goods); }
  // Adds `count` purchases to the goods of a kind at a pick slot (0 for static goods). False
  // when the kind no longer has such goods (a pick replaced meanwhile).
  bool addBought(int store, int kind, bool random, int goodsId, int index, int count);
  void reset();

  std::map<Key, std::vector<Goods>> staticdata;
  std::map<Key, std::vector<Goods>> randomdata;
  int refresh_times = 0;  // manual refreshes made today
};

}  // namespace app
