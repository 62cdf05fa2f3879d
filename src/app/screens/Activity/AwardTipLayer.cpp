/*
 * Builds a tip for one reward and runs an optional action from its button. The constructor draws
 * the reward cell and takes the name, quality and description from the record that drawing
 * returns, so the cell must be filled before the texts. The stored action decides the button's
 * label and what confirm does before it closes the layer.
 */
#include "app/screens/Activity/AwardTipLayer.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
// Ids below this are currencies and other counters, which have no owned count worth showing.
constexpr std::int64_t kFirstCountedItem = 10000;
}  // namespace

AwardTipLayer::AwardTipLayer(std::int64_t itemId, int itemTypeIndex, std::int64_t amount, std::function<void()> action)
    : UILayer(true), action_(std::move(action)) {
  buildLayout("TollgateUIall/tips/tips_items");
  const Define::Item_Type type = Define::get_Index_to_Item_Type(itemTypeIndex);
  const std::string label = kitText("handgold", action_ ? "qiandao" : "Sure");
  // The label goes to a separate text node where the layout has one, otherwise to the button's own
  // title.
  if (uimap_.find("Text_search")) cell::setText(uimap_, "Text_search", label);
  else if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_search"))) button->setTitleText(label);
  if (auto* node = uimap_.find("FileNode_items")) {
    UiMap cellMap = CellHelper::initWithNode(node->sharedPtr());
    const FrameRecord record = CellHelper::setCell(cellMap, static_cast<int>(type), itemId, amount);
    cell::setText(uimap_, "Text_item_name", record.cfg.text("name"));
    const Rgb colour = IconPath::getQualityColor(record.cfg.whole("quality"));
    cell::setTextColor(uimap_, "Text_item_name", {colour.r, colour.g, colour.b});
    cell::setText(uimap_, "Text_9", record.cfg.text("desc"));
    // The icon takes its tap so that it does not reach the dim, which closes the tip.
    if (auto* icon = dynamic_cast<engine::Widget*>(cellMap.find("Image_itemIcon"))) {
      icon->setTouchEnabled(true);
      icon->setSwallowTouches(true);
    }
  }
  // An id of 9999 hides the count and 10000 shows it.
  const bool counted = itemId >= kFirstCountedItem;
  cell::setVisible(uimap_, "Text_item_num", counted);
  if (counted) {
    DyDataManager* model = uiKit().model;
    // Reads 0 when there is no model.
    const long long held = model ? model->bagData().itemNum(itemId, type) : 0;
    cell::setText(uimap_, "Text_item_num", fillText(kitText("bag", "have"), {held}));
  }
  onRelease(uimap_.find("Button_search"), true, [this] { confirm(); });
  onRelease(this, true, [this] { close(); });
}

void AwardTipLayer::confirm() {
  // Keeps the layer alive through the call: the action may drop other owners, and close still has
  // to run on it.
  auto keep = shared_from_this();
  if (action_) action_();
  close();
}

}  // namespace app
