/*
 * Turns a list of goods into a row of cells, rebuilt from nothing at each cellData() call. Each
 * cell joins the goods' table row with its bought count to settle price, sold-out mark and button
 * state. A tap is passed to the owner's callback, and the row itself changes no purchase record.
 */
#include "app/screens/Store/StoreCellNode.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Store/ShopRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

StoreCellNode::StoreCellNode() {
  setAnchorPoint({0, 0});
  setContentSize({0, kCellHeight});
}

void StoreCellNode::cellData(const std::vector<StoreGoods::Goods>& goods, bool random, bool isSoul) {
  removeAllChildren();
  cells_.clear();
  setContentSize({kCellWidth * static_cast<float>(goods.size()), kCellHeight});
  DyDataManager* model = kitModel();
  for (std::size_t k = 0; k < goods.size(); ++k) {
    const StoreGoods::Goods item = goods[k];
    UiMap cell = UiBuilder::shared().createCellNode("StoreUIall/StoreCell");
    if (!cell.root()) continue;
    // Cells are placed by their centres: with a width of 150, the first stands at x = 75 and the
    // second at x = 225.
    cell.root()->setPosition(kCellWidth * (static_cast<float>(k) + 0.5f), kCellHeight / 2);
    addChild(cell.root());
    const Row row = kitRow(random ? "st_random_shop" : "st_static_shop", item.goodsId);
    const auto type = Define::get_Index_to_Item_Type(row.whole("item_type"));
    UiMap icon = CellHelper::initWithNode(cell.find("FileNode_item") ? cell.find("FileNode_item")->sharedPtr() : nullptr);
    // A servant goods names its kind like any other; a row of the servants kind without one is a
    // servant (a pet) by its place.
    const auto kind = isSoul && row.integer("item_type") == 0 ? Define::Item_Type::PET : type;
    CellHelper::setCell(icon, static_cast<int>(kind), row.integer("item_id"), row.integer("item_number"), true);
    cell.at<engine::Text>("Text_name").setString(row.text("item_name"));
    if (auto* price = cell.find("Image_price_icon"))
      if (auto* image = dynamic_cast<engine::ImageView*>(price))
        image->setImage(IconPath::itemIcon(row.whole("price_type")));
    shop_rules::GoodsState state;
    // Without a model the default state stays in place, so price and marks then come from its
    // initial values.
    if (model) state = shop_rules::goodsState(*model, row, item.bought, !random);
    cell.at<engine::Text>("Text_price").setString(std::to_string(state.price));
    // A random goods is sold out after one purchase. A static one follows the shop rules, where
    // greyed is a separate answer from sold out.
    const bool soldOut = random ? item.bought > 0 : state.soldOut();
    const bool greyed = random ? soldOut : state.greyed();
    cell.at<engine::Node>("Image_sold_out").setVisible(soldOut);
    auto& button = cell.at<engine::Widget>("Button_buy");
    button.setBright(!greyed);
    button.setEnabled(!greyed);
    // The goods and position are captured by value, so the tap doesn't depend on the caller's
    // list. The callback is looked up at the tap, so it may be set after the cells are drawn.
    onRelease(&button, true, [this, item, k] {
      if (buy_) buy_(item, k);
    });
    cells_.push_back(std::move(cell));
  }
}

}  // namespace app
