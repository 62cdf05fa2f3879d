/*
 * Shows one day's discounted pack with its two prices and sends the purchase. create loads the
 * layout into map_ and saves the price formats, which setData fills and setButtonState leaves
 * alone, so create has to come first. The panel is a single shared object, so map_ and the formats
 * belong to the layout built last.
 */
#include "app/screens/Activity/SevenDayPriceTaskLayer.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/SevenDayRows.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

#include <algorithm>

namespace app {

SevenDayPriceTaskLayer& SevenDayPriceTaskLayer::shared() {
  static SevenDayPriceTaskLayer panel;
  return panel;
}

engine::NodePtr SevenDayPriceTaskLayer::create(const std::string& layout, int day) {
  map_ = UiBuilder::shared().createCellNode(layout);
  // The layout's price texts are the formats, read once per panel.
  auto* original = dynamic_cast<engine::Text*>(map_.find("Text_original"));
  auto* now = dynamic_cast<engine::Text*>(map_.find("Text_now"));
  // Copied before the first setData, which writes finished prices into these same nodes; read
  // later, they would no longer hold the formats.
  originalFormat_ = original ? original->string() : "";
  nowFormat_ = now ? now->string() : "";
  onRelease(map_.find("Button_buy"), true, [day] {
    pro_shop::CBuySnapUp msg;
    msg.set_day(day);
    kitSend(game_cmd::CBuySnapUp, msg);
  });
  return map_.root();
}

void SevenDayPriceTaskLayer::setData(int day) {
  auto* original = dynamic_cast<engine::Text*>(map_.find("Text_original"));
  auto* now = dynamic_cast<engine::Text*>(map_.find("Text_now"));
  for (const Row& row : seven_day::rowsOf(day, 2)) {
    for (int k = 1; k <= seven_day::kSlots; ++k)
      seven_day::drawSlot(map_.find("FileNode_price_" + std::to_string(k)), seven_day::slot(row, k));
    // The table stores the reduced price alone: a price of 300 shows 600 as the original and 300
    // as the current one.
    const long long price = row.integer("price");
    if (original) original->setString(fillText(originalFormat_, {price * 2}));
    if (now) now->setString(fillText(nowFormat_, {price}));
  }
}

void SevenDayPriceTaskLayer::setButtonState(const std::vector<int>& boughtDays, int day) {
  auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_buy"));
  if (!button) return;
  const bool bought = std::find(boughtDays.begin(), boughtDays.end(), day) != boughtDays.end();
  // A bought day closes the button as well as hiding it; a day still ahead leaves it visible but
  // dim.
  const bool open = seven_day::reached(day) && !bought;
  button->setBright(open);
  button->setTouchEnabled(open);
  if (auto* mark = map_.find("Image_buy")) mark->setVisible(bought);
  button->setVisible(!bought);
}

}  // namespace app
