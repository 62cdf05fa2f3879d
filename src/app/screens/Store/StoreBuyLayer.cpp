/*
 * Takes one goods from the affordability test to a callback that carries the count. show() decides
 * whether a dialog is needed at all; when it is, the constructor picks one of two layouts, and the
 * accepting button of either one ends in buy(). The currency held is read once at construction, so
 * the plus steps measure against that amount and not against later changes of the bag. No message
 * is sent and no currency is taken here.
 */
#include "app/screens/Store/StoreBuyLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr std::int64_t kGold = 1, kDiamond = 2, kGuideBuy = 152;
// Without a model this gives 0, so show() then treats a goods with a positive price as one the
// player can't pay for.
std::int64_t heldOf(std::int64_t item) {
  auto* model = kitModel();
  return model ? model->bagData().itemNum(item, Define::Item_Type::ITEM) : 0;
}
// Random goods cost price times count: at a price of 30, two cost 60. Static goods go through
// getAllPrice, which also gets the purchases already made; without a model they fall back on the
// same plain product.
std::int64_t priceOf(const Row& goods, std::int64_t buyTimes, std::int64_t count, bool isStatic) {
  auto* model = kitModel();
  if (!isStatic || !model) return goods.integer("price") * count;
  return model->dyStore().getAllPrice(goods, buyTimes, count);
}
std::string currencyIcon(std::int64_t item) {
  return fillText("UI/icon/daoju/%d.png", {kitRow("st_prop", item).integer("icon_id")});
}
}  // namespace

// A null result has two meanings: the player was short, or the callback has already run with a
// count of 1. A caller that must tell them apart has to watch the callback, not the returned
// pointer.
std::shared_ptr<StoreBuyLayer> StoreBuyLayer::show(const Row& goods, std::int64_t buyTimes, Callback callback, bool isStatic) {
  const std::int64_t currency = goods.integer("price_type");
  const std::int64_t held = heldOf(currency);
  if (held < priceOf(goods, buyTimes, 1, isStatic)) {
    if (currency == kGold) {
      if (uiKit().openGetWay) uiKit().openGetWay(kGold, static_cast<int>(Define::Item_Type::ITEM));
    } else {
      MoveMessage::show(fillText(kitText("public", "LackOf_X"), {kitRow("st_prop", currency).text("name")}));
    }
    return nullptr;
  }
  const bool askFree = kitModel() && kitModel()->roleData().otherdata().isDirectlyBuyShop;
  // Static goods never take this shortcut, since their count has still to be chosen. For random
  // goods the stored choice matters only when the price is in diamonds.
  if (!isStatic && (currency != kDiamond || askFree)) {
    if (callback) callback(1);
    return nullptr;
  }
  return UILayer::show<StoreBuyLayer>(goods, buyTimes, std::move(callback), isStatic);
}

StoreBuyLayer::StoreBuyLayer(const Row& goods, std::int64_t buyTimes, Callback callback, bool isStatic)
    : UILayer(true), goods_(goods), buyTimes_(buyTimes), callback_(std::move(callback)), static_(isStatic) {
  const std::int64_t currency = goods.integer("price_type");
  held_ = heldOf(currency);
  // The mode has to be settled before buildLayout, because the two layouts hold different widgets
  // and the code below looks them up by name.
  mode_ = !isStatic && currency == kDiamond ? Mode::Confirm : Mode::Count;
  buildLayout(mode_ == Mode::Confirm ? "GeneralUIall/Node_confirm" : "store/Node_buy");
  const auto kind = Define::get_Index_to_Item_Type(goods.whole("item_type"));
  if (auto* node = uimap_.find("FileNode_item")) {
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(cell, static_cast<int>(kind), goods.integer("item_id"), goods.integer("item_number"), false);
  }
  uimap_.at<engine::Text>("Text_name").setString(goods.text("item_name"));
  uimap_.at<engine::ImageView>("Image_price_icon").setImage(currencyIcon(currency));
  // This branch returns early, as the count widgets further down belong to the other layout. No
  // step button is bound here, so a yes tap passes on the initial count of 1.
  if (mode_ == Mode::Confirm) {
    uimap_.at<engine::Text>("Text_price").setString(std::to_string(goods.integer("price")));
    auto& box = uimap_.at<engine::CheckBox>("CheckBox_notAsk");
    box.setSelected(false);
    // The tick is stored on yes alone, and before buy() runs; leaving through the no button keeps
    // the earlier choice.
    onRelease(uimap_.find("Button_yes"), true, [this] {
      if (auto* model = kitModel())
        model->roleData().otherdata().isDirectlyBuyShop = uimap_.at<engine::CheckBox>("CheckBox_notAsk").isSelected();
      buy();
    });
    onRelease(uimap_.find("Button_no"), true, [this] { closeWithEffect(); });
    openEffect();
    return;
  }
  uimap_.at<engine::Text>("Text_desc").setString(goods.text("item_desc"));
  const auto own = kitModel() ? kitModel()->bagData().itemNum(goods.integer("item_id"), kind) : 0;
  uimap_.at<engine::Text>("Text_have").setString(fillText(kitText("bag", "have_num"), {static_cast<long long>(own)}));
  for (const char* control : {"Button_minus1", "Button_minus10", "Button_plus1", "Button_plus10"})
    uimap_.at<engine::Node>(control).setVisible(isStatic);
  onRelease(uimap_.find("Button_minus1"), true, [this] { minus(1); });
  onRelease(uimap_.find("Button_minus10"), true, [this] { minus(10); });
  onRelease(uimap_.find("Button_plus1"), true, [this] { plus(1); });
  onRelease(uimap_.find("Button_plus10"), true, [this] { plus(10); });
  onRelease(uimap_.find("Button_ok"), true, [this] { buy(); });
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  updateNumber();
  openEffect();
  auto* model = kitModel();
  if (model && model->roleData().player_info().guide == kGuideBuy)
    if (auto* target = uimap_.find("Button_ok")) NewGuildeLayer::show(target, [this] { buy(); });
}

// Raises the count in two stages: the VIP limit first caps the step, then the purse lowers it.
// With buyTimes 0, n 1, step 10 and a limit of 5, the first stage gives t = 4; at a flat price of
// 20 with 70 held, counts 5 and 4 cost too much and 3 is returned.
int StoreBuyLayer::getplusNumber(const DyStore& store, const Row& goods, std::int64_t buyTimes, int n, int step,
                                 std::int64_t held) {
  // The VIP limit test at a purchase count: a purchase is still allowed there.
  int t = 0;
  // Searching downwards makes the first hit the largest allowed step. If there is none, t stays 0,
  // the price loop doesn't run and n comes back unchanged.
  for (int i = step; i >= 1; --i)
    if (store.isHaveLimitNumber(goods, buyTimes + n + i - 1).first) {
      t = i;
      break;
    }
  for (int j = t; j >= 1; --j)
    if (store.getAllPrice(goods, buyTimes, n + j) <= held) return n + j;
  return n;
}

void StoreBuyLayer::plus(int step) {
  if (auto* model = kitModel()) count_ = getplusNumber(model->dyStore(), goods_, buyTimes_, count_, step, held_);
  updateNumber();
}

void StoreBuyLayer::minus(int step) {
  count_ = minusNumber(count_, step);
  updateNumber();
}

void StoreBuyLayer::updateNumber() {
  if (mode_ != Mode::Count) return;
  uimap_.at<engine::Text>("Text_count").setString(std::to_string(count_));
  // Random goods show the price of a single purchase, as their step buttons are hidden and the
  // count stays at 1.
  const auto total = static_ ? priceOf(goods_, buyTimes_, count_, true) : goods_.integer("price");
  uimap_.at<engine::Text>("Text_total").setString(kitText("public", "allprice") + std::to_string(total));
  auto& left = uimap_.at<engine::Text>("Text_left");
  auto* model = kitModel();
  if (!static_ || !model) return left.setVisible(false);
  // The limit column follows the player's VIP level, so level 3 reads "vip3_num". A limit of 0
  // hides the line of purchases left.
  const auto limit = goods_.integer("vip" + std::to_string(model->roleData().vip_info().vip_level) + "_num");
  left.setVisible(limit != 0);
  if (limit != 0) {
    // The count being chosen is treated as already spent: a limit of 10 with 4 bought and 3 chosen
    // shows 3 left.
    const auto remaining = std::max<std::int64_t>(limit - buyTimes_ - count_, 0);
    left.setString(fillText(kitText("public", "todayCanBuyNumber"), {static_cast<long long>(remaining)}));
  }
}

// The local shared pointer keeps the layer alive until the end, even if the callback or the
// closing drops the other references to it.
void StoreBuyLayer::buy() {
  auto keep = shared_from_this();
  if (callback_) callback_(count_);
  closeWithEffect();
}

}  // namespace app
