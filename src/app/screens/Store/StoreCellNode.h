#pragma once

#include "app/records/DataCenter/StoreGoods.h"
#include "app/screens/kit/UiMap.h"

#include "engine/ui/Widget.h"

#include <functional>
#include <vector>

namespace app {

// One goods kind of an older store laid out in a horizontal row of cells (item, name, price and
// a buy button, or the sold-out mark). The node's content size is the row's, which the store's
// list takes as its inner size.
class StoreCellNode : public engine::Widget {
 public:
  static constexpr float kCellWidth = 150, kCellHeight = 230;
  // The buy tap of a cell: the goods and its position in the row (from 0).
  using BuyCallback = std::function<void(const StoreGoods::Goods& goods, std::size_t position)>;

  StoreCellNode();

  void onBuy(BuyCallback callback) { buy_ = std::move(callback); }
  // Draws `goods` (st_random_shop rows when `random`, else st_static_shop rows); the servants
  // kind shows the pet cells of its goods.
  void cellData(const std::vector<StoreGoods::Goods>& goods, bool random, bool isSoul);
  std::size_t cellCount() const { return cells_.size(); }
  UiMap& cell(std::size_t k) { return cells_[k]; }

 private:
  std::vector<UiMap> cells_;
  BuyCallback buy_;
};

}  // namespace app
