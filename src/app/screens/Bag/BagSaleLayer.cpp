/*
 * Lets the player pick how many of one bag entry to sell and sends the request. The entry is
 * copied at construction, so the upper bound stays the stack size of that moment. Button taps,
 * holds and sell-all change select_num_ and then call refresh, which rewrites both texts from it.
 * sell only sends; the outcome comes back through onReply, listened for while the layer is shown.
 */
#include "app/screens/Bag/BagSaleLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/Bag/BagRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardInfo.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

namespace app {

namespace {
const char* nameTable(Define::Item_Type kind) {
  switch (kind) {
    case Define::Item_Type::EQUIP: return "st_equip";
    case Define::Item_Type::CHIP: return "st_chip";
    default: return "st_prop";
  }
}
}  // namespace

BagSaleLayer::BagSaleLayer(ItemData entry) : item_data_(entry) {
  buildLayout("beibao/BagUIView_sale");
  // Read once here; without a model it stays 0 and the gain line shows 0 for every count.
  if (auto* model = kitModel()) price_ = unitPrice(*model, entry);
  if (auto* node = uimap_.find("ProjectNode_itemIcon")) {
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setdata(cell, &item_data_);
  }
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_equipmentName_N")))
    name->setString(kitRow(nameTable(entry.item_type), entry.item_id).text("name"));
  hold(uimap_.find("Button_plus"), 1);
  hold(uimap_.find("Button_minus"), -1);
  onRelease(uimap_.find("Button_all"), true, [this] { sellAll(); });
  onRelease(uimap_.find("Button_sale"), true, [this] { sell(); });
  onRelease(uimap_.find("Button_X"), true, [this] { close(); });
  whileShown([this] { return kitOnReply(game_cmd::SSaleItem, [this](const pro_item::SSaleItem* msg) { onReply(msg); }); });
  // Holding plus or minus steps again each time a further half second has passed.
  schedule([this](float dt) {
    if (holding_ == 0) return;
    held_ += dt;
    // The excess is dropped and a frame steps at most once: with frames of 0.2 s the sum goes 0.2,
    // 0.4, 0.6, and the step comes on the third.
    if (held_ > kRepeatSeconds) {
      held_ = 0;
      step(holding_);
    }
  }, {});
  refresh();
}

void BagSaleLayer::hold(engine::Node* button, int delta) {
  auto* widget = dynamic_cast<engine::Widget*>(button);
  if (!widget) return;
  widget->setTouchEnabled(true);
  widget->addTouchEventListener([this, delta](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Began) {
      // The first step comes on touch down; zeroing held_ then makes the first repeat wait the
      // full interval.
      step(delta);
      holding_ = delta;
      held_ = 0;
    } else if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) {
      holding_ = 0;
    }
  });
}

void BagSaleLayer::step(int delta) {
  select_num_ = stepCount(select_num_, delta, 1, item_data_.number);
  refresh();
}

void BagSaleLayer::sellAll() {
  // A stack of 0 still gives 1, the same floor that step passes to stepCount.
  select_num_ = std::max<std::int64_t>(item_data_.number, 1);
  refresh();
}

void BagSaleLayer::refresh() {
  if (auto* count = dynamic_cast<engine::Text*>(uimap_.find("Text_sale_N")))
    count->setString(fillText(kitText("bag", "sell_sele"), {static_cast<long long>(select_num_)}));
  if (auto* gain = dynamic_cast<engine::Text*>(uimap_.find("Text_salePrice_N")))
    gain->setString(fillText(kitText("bag", "sell_obtain"), {static_cast<long long>(select_num_ * price_)}));
}

void BagSaleLayer::sell() {
  pro_item::CSaleItem msg;
  auto* item = msg.mutable_item();
  item->set_item_id(static_cast<std::int32_t>(item_data_.item_id));
  item->set_item_type(static_cast<std::int32_t>(item_data_.item_type));
  item->set_number(select_num_);
  kitSend(game_cmd::CSaleItem, msg, true);
}

void BagSaleLayer::onReply(const pro_item::SSaleItem* reply) {
  // A missing reply object counts as success: the event fires and the layer closes, only without
  // reward toasts.
  const int ret = reply ? reply->ret() : error_message::SUCCESS;
  if (ret != error_message::SUCCESS) {
    ErrMessage::show(ret);
    return;
  }
  // Keeps the layer alive to the end of this method, even if the event's listeners or close()
  // release the other owners.
  auto keep = shared_from_this();
  kitEvent(QelEvent::saleItem);
  if (reply)
    for (const auto& r : reply->rewards()) RewardTip::addToShow(RewardInfo::fromProto(r));
  close();
  kitSound("Effect_goumai");
}

}  // namespace app
