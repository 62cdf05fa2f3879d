/*
 * Shows one of seven stores with up to three goods kinds each, and drives its refreshes and
 * purchases. Choosing a store draws the goods already in the shared store records and asks the
 * server for new ones; the reply updates those records and draws the kind again. Choosing a kind
 * only draws. The chosen kind, the currency and the coupon trip live in a static record that
 * outlasts the layer. A purchase is held in pending_ from the moment it is sent until its answer
 * or refusal, and blocks further ones meanwhile.
 */
#include "app/screens/Store/StoreLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/controllers/StoreNotices.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ShopReply.h"
#include "app/roads/Roads.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Store/StoreCellNode.h"
#include "app/screens/Store/StoreRefreshPrompt.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/Tweens.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kStores = 7, kKinds = 3, kRandomType = 1;

DyStore* dyStore() { return kitModel() ? &kitModel()->dyStore() : nullptr; }
StoreGoods* goodsStore() { return kitModel() ? &kitModel()->dyStore().goods : nullptr; }

Row groupRow(int store) { return kitRow("st_shop_group", StoreGoods::groupRow(store)); }

// Splits seconds into hours, minutes and seconds for the format: 3725 gives 1, 2 and 5. Negative
// input is shown as zero.
std::string hhmmss(std::string_view format, std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  return fillText(format, {static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                           static_cast<long long>(seconds % 60)});
}

// Serves reply lists of different message types. Whether a goods has an index is tested at compile
// time, and a type without one gets index 0.
template <class Goods>
std::vector<StoreGoods::Goods> goodsOf(const Goods& list) {
  std::vector<StoreGoods::Goods> out;
  for (const auto& g : list) {
    int index = 0;
    if constexpr (requires { g.index(); }) index = g.index();
    out.push_back({g.goods_id(), g.buy_count(), index});
  }
  return out;
}

// Returns the undo for the listener. The registration sits behind a shared pointer because
// std::function needs a copyable callable; running the undo resets it and ends the listening.
std::function<void()> listenCustom(std::string_view name, std::function<void(const engine::CustomEvent&)> handler) {
  auto registration = std::make_shared<engine::ListenerRegistration>(
      engine::eventDispatcher().addCustom(std::string(name), std::move(handler), 1));
  return [registration] { registration->reset(); };
}
}  // namespace

// One record for the whole run of the program, so a layer opened later still finds the last kind,
// the "do not warn" choice and a coupon trip under way.
StoreLayer::Remembered& StoreLayer::remembered() {
  static Remembered kept;
  return kept;
}

// The order of the tests is the rule: the day's allowance comes before the coupons, and the
// coupons before the warning. With 3 made of 3 allowed, 4 > 3 gives RunOut even if the player
// holds coupons.
StoreLayer::RefreshStep StoreLayer::refreshStep(int made, int allowed, std::int64_t coupons, bool dontWarn) {
  if (made + 1 > allowed) return RefreshStep::RunOut;
  if (coupons <= 0) return RefreshStep::OfferCoupon;
  return dontWarn ? RefreshStep::Send : RefreshStep::Ask;
}

StoreLayer::StoreLayer(int index, std::optional<int> shopIndex) : UILayer(true) {
  PublicTopNode::is_storeNode = true;
  // An index outside 1 to 7 opens the normal store.
  store_ = index >= 1 && index <= kStores ? index : NORMAL_STORE;
  if (auto* store = dyStore()) {
    store->shop_group_id = store_;
    if (kitModel()) store->goods.getStaticData(kitModel()->config());
  }
  buildLayout("StoreUIall/StoreUIView");
  std::vector<engine::CheckBox*> storeBoxes, kindBoxes;
  for (int i = 1; i <= kStores; ++i)
    storeBoxes.push_back(dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_store_" + std::to_string(i))));
  for (int k = 1; k <= kKinds; ++k)
    kindBoxes.push_back(dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_kind_" + std::to_string(k))));
  stores_ = QelCheckBoxGroup::create(storeBoxes, [] { kitSound("Effect_qieye"); });
  kinds_ = QelCheckBoxGroup::create(kindBoxes, [] { kitSound("Effect_qieye"); });
  addChild(stores_);
  addChild(kinds_);
  // The callbacks must be in place before the first setSelect() at the end of the constructor,
  // since that selection is what loads and draws the store.
  stores_->addSubChangeCallback([this](int i) { selectStore(i); });
  kinds_->addSubChangeCallback([this](int k) { selectKind(k); });

  cells_ = std::make_shared<StoreCellNode>();
  cells_->onBuy([this](const StoreGoods::Goods& goods, std::size_t) { buy(goods); });
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_goods"))) {
    list->addChild(cells_);
  }
  if (auto* bar = uimap_.find("FileNode_top")) {
    top_ = PublicTopNode::create(bar->sharedPtr());
    if (top_) top_->onBackTouch([this] {
        kitEvent(QelEvent::StoreClose);
        close();
      });
  }
  onRelease(uimap_.find("Button_refresh"), true, [this] { reSet(); });

  // Daily countdown to the server's midnight; the VIP store's weekly one to Monday 00:00.
  dailyLeft_ = global::ServerTime().secondsToNextDay();
  weeklyLeft_ = global::ServerTime().nextWeekDayTimes(1);
  updateTimer(dailyLeft_);
  updateVipTimer(weeklyLeft_);
  // When the count runs out it starts again at 86400, a full day, and the shown store is asked for
  // anew through selectStore().
  dailyTicker_ = engine::ScopedTimer(engine::scheduler().everySecond([this](float) {
    if (--dailyLeft_ <= 0) {
      dailyLeft_ = 86400;
      selectStore(store_);
    }
    updateTimer(dailyLeft_);
  }, this));
  weeklyTicker_ = engine::ScopedTimer(engine::scheduler().everySecond([this](float) {
    if (--weeklyLeft_ <= 0) {
      // At least one second is kept, so a result of 0 right at the week's turn can't leave the
      // counter standing at zero.
      weeklyLeft_ = std::max<std::int64_t>(global::ServerTime().nextWeekDayTimes(1), 1);
      selectStore(store_);
    }
    updateVipTimer(weeklyLeft_);
  }, this));

  // The store goes first, because selecting it also selects its first kind. The wanted kind is
  // applied after that, or it would be overwritten.
  const int wantedKind = shopIndex.value_or(0);
  stores_->setSelect(store_);
  std::vector<engine::Node*> buttons;
  for (auto* box : storeBoxes) buttons.push_back(box);
  moveBotton(buttons);
  // A wanted kind counts only if the group has it: asking for kind 3 where shop_type3 is 0 leaves
  // the store on its first kind.
  if (wantedKind >= 1 && wantedKind <= kKinds && groupRow(store_).integer("shop_type" + std::to_string(wantedKind)) != 0)
    kinds_->setSelect(wantedKind);
}

// Covers a layer destroyed without onExit(). After a normal exit the list is already empty, so no
// undo runs twice.
StoreLayer::~StoreLayer() {
  for (auto& undo : undo_)
    if (undo) undo();
}

void StoreLayer::onEnter() {
  UILayer::onEnter();
  // A filled list means the listeners are already registered; entering again must not add them a
  // second time, or each reply would be handled twice.
  if (!undo_.empty()) return;
  undo_.push_back(kitOnReply(game_cmd::SGetShopItems, [this](const pro_shop::SGetShopItems* items) {
    if (items) onItems(*items);
  }));
  undo_.push_back(kitOnReply(game_cmd::SRefreshRandomShop, [this](const pro_shop::SRefreshRandomShop* refreshed) {
    if (refreshed) onRefreshed(*refreshed);
  }));
  undo_.push_back(kitOnEvent(QelEvent::BuyGoods, this, [this] { onBuyGoods(); }));
  undo_.push_back(kitOnEvent(QelEvent::StoreSelect, this, [this] { selectCallback(); }));
  // A refused purchase frees pending_, without which buy() would ignore further taps.
  undo_.push_back(listenCustom(store_notice::BuyRefused, [this](const engine::CustomEvent&) { pending_.reset(); }));
}

void StoreLayer::onExit() {
  for (auto& undo : undo_)
    if (undo) undo();
  undo_.clear();
  dailyTicker_.cancel();
  weeklyTicker_.cancel();
  UILayer::onExit();
  kitEvent(QelEvent::updateItemInfo);
}

// Removal from the parent may drop the last owning reference, so a local one keeps the layer alive
// until the function returns.
void StoreLayer::close() {
  auto keep = shared_from_this();
  removeFromParent();
}

bool StoreLayer::isRandomKind(int kind) const {
  return kind >= 1 && groupRow(store_).integer("shop_type" + std::to_string(kind)) == kRandomType;
}

int StoreLayer::allowedRefreshes() const {
  const int vip = kitModel() ? kitModel()->roleData().vip_info().vip_level : 0;
  return kitRow("st_vip", vip).whole("shop_refresh_times");
}

std::int64_t StoreLayer::coupons() const {
  return kitModel() ? kitModel()->bagData().itemNum(kRefreshCoupon, Define::Item_Type::ITEM) : 0;
}

// Checks that the store is open, makes it the shown one, draws from the records and then sends the
// request. Without a model only the normal store counts as open.
void StoreLayer::selectStore(int index) {
  auto* store = dyStore();
  const auto [open, level] = store ? store->isOpenStore(index) : std::pair<bool, int>{index == NORMAL_STORE, 0};
  if (!open) {
    MoveMessage::show(index == VIP_STORE ? kitText("storeui", "not_open_vipstore")
                                         : kitText("storeui", "level_not_get") + std::to_string(level));
    // The tab of the store shown stays marked; a closed store asked at opening stays marked too.
    if (index != store_ && stores_) {
      auto callback = [this](int i) { selectStore(i); };
      // The callback is taken off while the mark moves back; otherwise setSelect() would enter
      // selectStore() again for the store that is already shown.
      stores_->addSubChangeCallback({});
      stores_->setSelect(store_);
      stores_->addSubChangeCallback(callback);
    }
    return;
  }
  uimap_.at<engine::Node>("Text_timer").setVisible(index != VIP_STORE);
  uimap_.at<engine::Node>("Text_timer_vip").setVisible(index == VIP_STORE);
  store_ = index;
  if (store) store->shop_group_id = index;
  const Row row = groupRow(index);
  if (!row) return;
  // The currency must be stored before setBottonPos(), because that leads through selectKind() to
  // refreshView(), which reads it.
  remembered().currency = row.whole("money");
  topMonryView(remembered().currency);
  setBottonPos();
  pro_shop::CGetShopItems msg;
  msg.set_shop_group_id(index);
  kitSend(game_cmd::CGetShopItems, msg);
}

// Draws one kind from the records without asking the server, so it can be called again after any
// change to them. The kind is remembered first, as refreshes and purchases take their shop from
// it.
void StoreLayer::selectKind(int kind) {
  remembered().kind = kind;
  const bool random = isRandomKind(kind);
  refreshView(random);
  static const std::vector<StoreGoods::Goods> none;
  const auto* goods = goodsStore();
  cells_->cellData(goods ? goods->goodsOf(store_, kind, random) : none, random, kind == SOUL);
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_goods"))) {
    // The inner width is never less than the view's: two cells take 300, and in a view 600 wide
    // the inner width stays 600.
    list->setInnerContainerSize({std::max(cells_->contentSize().width, list->contentSize().width), list->contentSize().height});
    cells_->setPosition(0, (list->contentSize().height - StoreCellNode::kCellHeight) / 2);
    list->jumpToLeft();
  }
}

void StoreLayer::topMonryView(int money) {
  auto& area = uimap_.at<engine::Node>("Node_money");
  area.setVisible(money != 0);
  if (money == 0) return;
  // The icon's item id is itself built as text from a format in the text table, then turned back
  // into a number.
  uimap_.at<engine::ImageView>("Image_money")
      .setImage(IconPath::itemIcon(std::atoi(fillText(kitText("storeui", "item_iconid"), {static_cast<long long>(money)}).c_str())));
  uimap_.at<engine::Node>("Button_buy_money").setVisible(false);
  const auto held = kitModel() ? kitModel()->bagData().itemNum(money, Define::Item_Type::ITEM) : 0;
  uimap_.at<engine::Text>("Text_money").setString(std::to_string(held));
}

// Shows refreshes left out of those allowed: 2 made of 5 gives 3 and 5. The currency is redrawn
// for static kinds too, as purchases end here as well.
void StoreLayer::refreshView(bool random) {
  const int made = goodsStore() ? goodsStore()->refresh_times : 0;
  const int allowed = allowedRefreshes();
  if (random) {
    uimap_.at<engine::Text>("Text_refresh")
        .setString(fillText(kitText("storeui", "text_time"), {static_cast<long long>(allowed - made), static_cast<long long>(allowed)}));
    uimap_.at<engine::Text>("Text_coupon").setString(std::to_string(coupons()));
  }
  if (remembered().currency != 0) topMonryView(remembered().currency);
  for (const char* name : {"Button_refresh", "Text_refresh", "Image_coupon", "Text_coupon"})
    uimap_.at<engine::Node>(name).setVisible(random);
}

// Shows the kinds whose shop type isn't 0 and selects the first of them; that selection draws the
// goods through selectKind(). A group with no kind clears the row instead, so the previous store's
// goods don't stay on screen.
void StoreLayer::setBottonPos() {
  const Row row = groupRow(store_);
  std::vector<engine::Node*> shown;
  int first = 0;
  for (int k = 1; k <= kKinds; ++k) {
    auto* box = uimap_.find("CheckBox_kind_" + std::to_string(k));
    if (!box) continue;
    const bool present = row.integer("shop_type" + std::to_string(k)) != 0;
    box->setVisible(present);
    if (!present) continue;
    if (first == 0) first = k;
    shown.push_back(box);
  }
  moveBotton(shown);
  if (first == 0) return cells_->cellData({}, false, false);
  if (auto* box = uimap_.find("CheckBox_kind_" + std::to_string(first))) box->setLocalZOrder(1);
  kinds_->setSelect(first);
}

// The buttons start at the first slot's place and fly to slots 1, 2, ... in order: button i in
// 0.05 x i s after a delay of 0.5 - 0.05 x i s.
void StoreLayer::moveBotton(const std::vector<engine::Node*>& buttons) {
  if (buttons.empty()) return;
  // Stores and kinds share this code, and the first button's name tells which set of slots to use.
  const std::string prefix = buttons.front()->name().rfind("CheckBox_kind_", 0) == 0 ? "Node_kind_slot_" : "Node_store_slot_";
  auto* firstSlot = uimap_.find(prefix + "1");
  if (!firstSlot) return;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Slots go by place in the list, not by kind number: if kinds 1 and 3 are shown, they take
    // slots 1 and 2, without a gap.
    auto* slot = uimap_.find(prefix + std::to_string(i + 1));
    if (!slot) continue;
    auto* button = buttons[i];
    // Ends a flight still under way from an earlier selection, so that two moves don't pull at the
    // same button.
    button->stopAllActions();
    button->setPosition(firstSlot->position());
    const float step = 0.05f * static_cast<float>(i);
    // Delay and flight add up to 0.5 s, so the buttons land together: the third one waits 0.4 s
    // and flies for 0.1 s.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f - step),
                                               engine::MoveTo::create(step, slot->position())));
  }
}

void StoreLayer::updateTimer(std::int64_t seconds) {
  uimap_.at<engine::Text>("Text_timer").setString(hhmmss(kitText("storeui", "update_timer_everyday"), seconds));
}

void StoreLayer::updateVipTimer(std::int64_t seconds) {
  uimap_.at<engine::Text>("Text_timer_vip").setString(hhmmss(kitText("storeui", "update_timer_buytimes"), seconds));
}

void StoreLayer::reSet() {
  const int kind = remembered().kind == 0 ? COMMODITY : remembered().kind;
  const int shopId = groupRow(store_).whole("shop_id" + std::to_string(kind));
  const int made = goodsStore() ? goodsStore()->refresh_times : 0;
  // Shop and count are captured by value, so an answer given later in the prompt still sends those
  // of the tap. The number sent is that of the refresh being asked for, one more than those made.
  const auto send = [shopId, made] {
    pro_shop::CRefreshRandomShop msg;
    msg.set_shop_id(shopId);
    msg.set_manual_refresh_times(made + 1);
    kitSend(game_cmd::CRefreshRandomShop, msg);
  };
  switch (refreshStep(made, allowedRefreshes(), coupons(), remembered().dontWarn)) {
    case RefreshStep::RunOut: return MoveMessage::show(kitText("storeui", "run_out_times"));
    case RefreshStep::OfferCoupon:
      Alert::show("", kitText("storeui", "get_refresh_prop"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
        // Closing the alert without an answer counts as no.
        if (!yes.value_or(false)) return;
        // Both fields are set before the road is taken, so that selectCallback() finds them when
        // the store selection event comes and can return to this store.
        remembered().comeBackTo = store_;
        remembered().wentForCoupon = true;
        Roads::shared().take("StoreLayer.buyItem", std::make_pair(std::int64_t{kRefreshCoupon}, int{CHURCH_STORE}));
      });
      return;
    case RefreshStep::Send: return send();
    case RefreshStep::Ask:
      return refreshPrompt([send](bool yes) {
        if (yes) send();
      });
  }
}

void StoreLayer::refreshPrompt(std::function<void(bool)> callback) {
  // The prompt gets a pointer to the "do not warn" choice. That is sound for the prompt's whole
  // life because the record is static and not a member of this layer.
  auto prompt = std::make_shared<StoreRefreshPrompt>(
      fillText(kitText("storeui", "refresh_coupons_up"), {1LL, static_cast<long long>(coupons())}),
      kitText("storeui", "not_warn_next"), &remembered().dontWarn, std::move(callback));
  addChild(prompt, 10);
}

void StoreLayer::onItems(const pro_shop::SGetShopItems& msg) {
  if (msg.ret() != error_message::SUCCESS) return kitShowError(msg.ret());
  auto* goods = goodsStore();
  // A reply for another store is dropped: after a quick change of tabs, the answer to the first
  // request must not be filed under the store now shown.
  if (!goods || msg.shop_group_id() != store_) return;
  for (const auto& kind : msg.kinds()) {
    if (kind.has_random_shop_info())
      goods->refreshRandomShop(store_, kind.kind(), goodsOf(kind.random_shop_info().goods()));
    else
      goods->setStatic(store_, kind.kind(), goodsOf(kind.static_shop_info().goods()));
  }
  // The count has to be stored before selectKind(), which shows the refreshes left from it.
  goods->refresh_times = msg.refresh_times();
  if (remembered().kind >= 1) selectKind(remembered().kind);
}

void StoreLayer::onRefreshed(const pro_shop::SRefreshRandomShop& msg) {
  if (msg.ret() != error_message::SUCCESS) return kitShowError(msg.ret());
  auto* goods = goodsStore();
  if (!goods) return;
  // The count is raised here because this handler takes no new total from the reply. An empty item
  // list leaves the stored goods as they were, and the kind is drawn again either way.
  ++goods->refresh_times;
  const int kind = remembered().kind == 0 ? COMMODITY : remembered().kind;
  if (msg.items_size() > 0) goods->refreshRandomShop(store_, kind, goodsOf(msg.items()));
  selectKind(kind);
}

// The event has two uses. Normally it redraws the current kind; after a coupon trip it returns to
// the store the player left. The flag is cleared first, so the return happens once.
void StoreLayer::selectCallback() {
  if (!remembered().wentForCoupon) return selectKind(remembered().kind == 0 ? COMMODITY : remembered().kind);
  remembered().wentForCoupon = false;
  if (stores_) stores_->setSelect(remembered().comeBackTo);
}

void StoreLayer::buy(const StoreGoods::Goods& goods) {
  if (pending_) return;
  const int kind = remembered().kind;
  const bool random = isRandomKind(kind);
  const int shopId = groupRow(store_).whole("shop_id" + std::to_string(kind));
  const Row row = kitRow(random ? "st_random_shop" : "st_static_shop", goods.goodsId);
  if (!row) return;
  // Store, kind and shop are fixed at the tap and copied into the callback, so a purchase
  // confirmed later is still booked to the shop it was offered in.
  const Pending base{store_, kind, shopId, goods.goodsId, goods.index, 0, random};
  StoreBuyLayer::show(row, goods.bought, [this, base](int count) {
    Pending p = base;
    p.count = count;
    // Set before sending, so an answer finds the purchase it belongs to. The index is sent for
    // random goods only.
    pending_ = p;
    pro_shop::CBuyItem msg;
    msg.set_goods_id(p.goodsId);
    msg.set_count(count);
    msg.set_shop_id(p.shopId);
    if (p.random) msg.set_index(p.index);
    kitSend(game_cmd::CBuyItem, msg);
  }, !random);
}

void StoreLayer::onBuyGoods() {
  auto* model = kitModel();
  // A purchase of another dialog (a refresh coupon bought through the church store's road).
  if (!pending_) return refreshView(isRandomKind(remembered().kind));
  const auto* reply = model ? shopReplyAs<pro_shop::SBuyItem>(model->dyHero().msgShop) : nullptr;
  // An answer for another shop isn't this purchase's, so pending_ stays and goes on waiting.
  if (!reply || reply->shop_id() != pending_->shopId) return;
  const Pending done = *pending_;
  pending_.reset();
  // An expired offer books nothing; the store is asked for again to get its current goods.
  if (reply->expired()) return selectStore(store_);
  // The purchase is added to the local records, so the cells show it without a new request. It is
  // booked under the store and kind of the purchase, and the redraw is done only if those are
  // still shown.
  if (auto* goods = goodsStore()) goods->addBought(done.store, done.kind, done.random, done.goodsId, done.index, done.count);
  kitSound("Effect_goumai");
  MoveMessage::show(kitText("public", "buy_success"));
  if (done.store == store_ && done.kind == remembered().kind) selectKind(done.kind);
}

void registerStoreLayer() {
  auto open = [](int index, std::optional<int> kind) {
    UILayer::show<StoreLayer>(index, kind);
  };
  // The church, dojo, master and hall screens name a store index; the buy-diamonds popup's VIP
  // store names the index and the goods kind.
  Roads::shared().add("StoreLayer", [open](const std::any& args) -> std::any {
    // The argument's type must match exactly: any_cast gives null for any other type, and the road
    // then opens nothing.
    if (const auto* index = std::any_cast<int>(&args)) open(*index, std::nullopt);
    return {};
  });
  Roads::shared().add("StoreLayer.open", [open](const std::any& args) -> std::any {
    if (const auto* wanted = std::any_cast<std::pair<int, int>>(&args)) open(wanted->first, wanted->second);
    return {};
  });
}

}  // namespace app
