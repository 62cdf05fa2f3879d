/*
 * Runs the shop scene: tabs pick a group and a sub-tab, which map to a shop id whose goods are
 * requested from the server and drawn as a two-column list. Replies arrive as events and are
 * matched against the shown shop or the pending purchase before they change anything. Static shops
 * list their goods from config, while random shops take goods, slot indexes and refresh times from
 * the reply. Purchase counts by goods id are the shared state behind the list, and updateShop
 * rebuilds the cells from them. The same code steers the guided first purchase and opens a buy
 * dialog for other screens.
 */
#include "app/screens/Store/ShopScene.h"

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
#include "app/roads/BattleRoads.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Store/StoreLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_red_point.pb.h"
#include "pro_shop.pb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
using namespace shop_rules;
constexpr int kWorkshopId = 124, kTowerId = 114;
// Steps of the guided purchase. checkGuide turns 150 into 151, the first cell's guide turns 151
// into 152, and a confirmed purchase turns 152 into 153 and leads home. A start at 190 goes
// through the first cell only and then resets to 0.
constexpr std::int64_t kGuidePrestige = 150, kGuideFirstBuy = 151, kGuideBuying = 152, kGuideDone = 153, kGuideShop = 190;
// With two cells to a row this is three rows; the hint for more goods appears from the seventh on.
constexpr std::size_t kHintCells = 6;

DyDataManager* model() { return kitModel(); }
std::string numbered(const char* format, int a, int b = 0) {
  return fillText(format, {static_cast<long long>(a), static_cast<long long>(b)});
}
template <class T>
const T* storedShopReply() {
  // The last shop reply is kept in the model as one message, so the caller names the type it
  // expects and must handle null.
  return model() ? shopReplyAs<T>(model()->dyHero().msgShop) : nullptr;
}
// Returns a reference so that a step can be read and advanced through the same call. Without a
// model it refers to a local stand-alone value that starts at 0, which matches none of the steps.
double& guide() {
  static double none = 0;
  return model() ? model()->roleData().player_info().guide : none;
}
std::string itemIcon(std::int64_t item) {
  return fillText("UI/icon/daoju/%d.png", {kitRow("st_prop", item).integer("icon_id")});
}
}  // namespace

ShopScene::ShopScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

ShopScene::~ShopScene() {
  // Covers a scene destroyed without onExit. After a normal exit the list is already empty, so
  // nothing is undone twice.
  for (auto& undo : undo_)
    if (undo) undo();
}

void ShopScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("store/Stote_main");
  if (uimap_.root()) addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_top")) {
    top_ = PublicTopNode::create(bar->sharedPtr());
    if (top_) {
      top_->hideJL();
      top_->hideTL();
      top_->onBackTouch([this] { onBackHome(); });
    }
  }
  uimap_.at<engine::Node>("Node_currency").setVisible(false);
  for (int g = 1; g <= kGroups; ++g) uimap_.at<engine::Node>(numbered("Panel_group_%d", g)).setVisible(false);
  auto& nav = FastGoHelper::shared();
  // A jump from another screen can name the group to open. It is written to the store record
  // first, so the line below reads the same value in both cases.
  if (nav.isGoto() && nav.nCurData && model()) model()->dyStore().shop_group_id = *nav.nCurData;
  // The group indexes tabs and panel names, so a stored value outside the range is pulled in: 0
  // becomes 1, and anything above kGroups becomes kGroups.
  group_ = model() ? std::clamp(model()->dyStore().shop_group_id, 1, kGroups) : 1;
  buildTabs();
  if (model()) {
    const auto workshop = model()->roleData().getOpenLvAndIsOpen(kWorkshopId);
    const auto tower = model()->roleData().getOpenLvAndIsOpen(kTowerId);
    // The open state and required level are read once, here. A feature unlocked while the scene
    // stays open is not noticed by the buttons below.
    workshopOpen_ = workshop.open;
    workshopLevel_ = workshop.level;
    towerOpen_ = tower.open;
    towerLevel_ = tower.level;
  }
  onRelease(uimap_.find("Button_more_7"), true, [this] {
    if (workshopOpen_) return kitEnterScene("DecompositionScene");
    MoveMessage::show(fillText(kitText("public", "openFJQ"), {static_cast<long long>(workshopLevel_)}));
  });
  onRelease(uimap_.find("Button_more_8"), true, [this] {
    if (towerOpen_) return kitEnterScene("TowerMainScene");
    MoveMessage::show(fillText(kitText("public", "openBHT"), {static_cast<long long>(towerLevel_)}));
  });
  for (const char* profile : {"Node_currency", "Image_currency_7", "Image_currency_8"})
    onRelease(uimap_.find(profile), true, [] {
      if (kitRoutes().showProfile) kitRoutes().showProfile();
    });
  for (int g : {kPetGroup, kTowerGroup}) onRelease(uimap_.find(numbered("Button_refresh_%d", g)), true, [this] { refresh(); });
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_goods"))) {
    list->addEventListener([this](engine::ScrollView&, engine::ScrollViewEvent event) {
      const bool atBottom = event == engine::ScrollViewEvent::ScrollToBottom || event == engine::ScrollViewEvent::BounceBottom;
      // Events other than reaching the bottom bring the hint back, so it returns as soon as the
      // player scrolls up, provided the list is long enough.
      uimap_.at<engine::Node>("Image_more_hint").setVisible(!atBottom && cells_.size() > kHintCells);
    });
  }
  updateTime();
  updateRed();
  ticker_ = engine::ScopedTimer(engine::scheduler().everySecond([this](float) { updateTime(); }, this));
}

void ShopScene::buildTabs() {
  std::vector<ImageCheckBox::TabPair> groups;
  for (int g = 1; g <= kGroups; ++g)
    if (auto* tab = uimap_.find(numbered("Node_group_%d", g)))
      groups.push_back(ImageCheckBox::initOneNode(*tab, numbered("Image_group_%d_normal", g), numbered("Image_group_%d_press", g)));
  groupTabs_ = ImageCheckBox::initGroup(std::move(groups), [this](int g) { OpenOtherShop(g, 1); });
  // Needs group_ to be settled already, which is why the tabs are built after the clamp.
  if (groupTabs_) ImageCheckBox::setSelectIndexEx(*groupTabs_, group_);
  // subTabs_ is indexed by the group number itself, from 1, so entry 0 stays unused. Sub-tabs
  // missing from the layout are left out of their set.
  for (int g = 1; g <= 6; ++g) {
    std::vector<ImageCheckBox::TabPair> tabs;
    for (int s = 1; s <= subTabsOf(g); ++s)
      if (auto* tab = uimap_.find(numbered("Node_sub_%d_%d", g, s)))
        tabs.push_back(ImageCheckBox::initOneNode(*tab, numbered("Image_sub_%d_%d_normal", g, s), numbered("Image_sub_%d_%d_press", g, s)));
    subTabs_[g] = ImageCheckBox::initGroup(std::move(tabs), [this](int s) { OpenOtherShop(group_, s); });
    if (subTabs_[g]) ImageCheckBox::setSelectIndexEx(*subTabs_[g], 1);
  }
}

void ShopScene::onEnter() {
  SceneView::onEnter();
  // Listeners are registered before the requests below are sent, so that the replies find someone
  // waiting. Each registration leaves its undo step for onExit.
  undo_.push_back(kitOnEvent(QelEvent::VIPLevel, this, [this] { updateShop(); }));
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); }));
  undo_.push_back(kitOnEvent(QelEvent::BuyGoods, this, [this] { onBuyGoods(); }));
  undo_.push_back(kitOnEvent(QelEvent::GetShopData, this, [this] { onShopData(); }));
  undo_.push_back(kitOnEvent(QelEvent::DayChange, this, [this] { newServerDay(); }));
  undo_.push_back(kitOnReply(game_cmd::SRefreshShop, [this](const pro_shop::SRefreshShop* msg) { onRefreshReply(msg); }));
  // A refused purchase must drop the pending record, or a later reply for the same shop would be
  // booked with the wrong goods and count.
  auto refused = std::make_shared<engine::ListenerRegistration>(engine::eventDispatcher().addCustom(
      std::string(store_notice::BuyRefused), [this](const engine::CustomEvent&) { pending_.reset(); }));
  undo_.push_back([refused] { refused->reset(); });
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint());
  kitSend(game_cmd::CShopBuyCondition, pro_shop::CShopBuyCondition());
  // Entering always starts at the first sub-tab of the group and asks for its data. The list is
  // drawn when the reply comes in.
  OpenOtherShop(group_, 1);
  checkGuide();
}

void ShopScene::onExit() {
  for (auto& undo : undo_)
    if (undo) undo();
  // Emptying the list keeps the destructor from running the same undo steps again, and lets a
  // later onEnter start with fresh registrations.
  undo_.clear();
  SceneView::onExit();
}

int ShopScene::getCurShopId() const { return model() ? shopIdOf(model()->config(), group_, subTab_) : 0; }

// Without a model the shop counts as static, so callers do not go on to read a random shop's data.
bool ShopScene::isStatic() const { return !model() || shop_rules::isStatic(model()->config(), getCurShopId()); }

// Goods without a record count as not yet bought.
std::int64_t ShopScene::countOf(int goodsId) const {
  auto it = counts_.find(goodsId);
  return it == counts_.end() ? 0 : it->second;
}

// Only two groups have refresh data of their own. The null for the others is what callers use to
// skip refresh handling.
ShopScene::RandomGroup* ShopScene::randomGroup(int group) {
  if (group == kPetGroup) return &pet_;
  if (group == kTowerGroup) return &tower_;
  return nullptr;
}

// Changes the selection and asks for the data, but does not redraw: the previous goods stay on
// screen until onShopData accepts the reply.
void ShopScene::OpenOtherShop(int group, int subTab) {
  group_ = group;
  subTab_ = subTab;
  if (group >= 1 && group <= 6 && subTabs_[group]) ImageCheckBox::setSelectIndexEx(*subTabs_[group], subTab);
  askShop();
}

void ShopScene::askShop() {
  // Counted before sending, because onShopData ignores replies while nothing is awaited, such as
  // data another screen asked for.
  ++awaiting_;
  pro_shop::CGetShopData msg;
  msg.set_shop_id(getCurShopId());
  kitSend(game_cmd::CGetShopData, msg);
}

void ShopScene::takeRandom(const pro_shop::RandomShopInfo& info) {
  for (const auto& goods : info.goods()) {
    counts_[goods.goods_id()] = goods.buy_count();
    // The slot index is kept because a purchase in a random shop must send it back along with the
    // goods id.
    indexes_[goods.goods_id()] = goods.index();
  }
  // Files the refresh time under the group now selected, so callers must first make sure that the
  // reply belongs to the shown shop.
  if (RandomGroup* random = randomGroup(group_)) {
    random->nextRefresh = info.next_auto_refresh_timestamp();
    random->manualCount = info.today_manual_refresh_count();
  }
}

// Only an answer to this scene's own request for the shown shop is drawn.
void ShopScene::onShopData() {
  const auto* reply = storedShopReply<pro_shop::SGetShopData>();
  // When the player switches quickly from one shop to another, the first reply carries the old
  // shop id and is dropped here. The second one is drawn.
  if (!reply || awaiting_ == 0 || reply->shop_id() != getCurShopId()) return;
  --awaiting_;
  counts_.clear();
  indexes_.clear();
  if (isStatic()) {
    // Every configured goods starts at 0 and the server's counts are laid over that, so goods
    // missing from the reply are still listed as unbought.
    for (const Row& row : model()->config().list("st_static_shopArray", getCurShopId()))
      counts_[row.whole("config_id")] = 0;
    for (const auto& goods : reply->static_shop_info().goods()) counts_[goods.goods_id()] = goods.buy_count();
  } else {
    takeRandom(reply->random_shop_info());
    // Shows the new countdown at once, without waiting for the next tick of the timer.
    updateTime();
  }
  updateShop();
}

// The server's day changed while the shop is shown: the shown static shop's purchases of the
// day and the random shops' manual refreshes count from 0 again, as the server counts them.
void ShopScene::newServerDay() {
  if (isStatic() && DyStore::countsForTheDay(getCurShopId()))
    for (auto& [id, count] : counts_) count = 0;
  pet_.manualCount = tower_.manualCount = 0;
  updateShop();
}

std::vector<int> ShopScene::shownGoods() const {
  std::vector<int> goods;
  for (const auto& [id, count] : counts_) goods.push_back(id);  // ascending ids
  if (getCurShopId() == kVipShop && model()) {
    // The VIP shop reveals goods by level, three more than the level number: at VIP 2 the first
    // five ids are shown, at VIP 0 the first three.
    const std::size_t shown = static_cast<std::size_t>(model()->roleData().vip_info().vip_level + 3);
    if (goods.size() > shown) goods.resize(shown);
  }
  return goods;
}

void ShopScene::updateShop() {
  if (!model()) return;
  for (int g = 1; g <= kGroups; ++g) uimap_.at<engine::Node>(numbered("Panel_group_%d", g)).setVisible(g == group_);
  updateCurrency();
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_goods");
  list.removeAllChildren();
  cells_.clear();
  const auto goods = shownGoods();
  // Rounds up to whole rows, so 7 goods take (7 + 1) / 2 = 4 rows, the last one half filled.
  const auto rows = static_cast<float>((goods.size() + 1) / 2);
  const float inner = std::max(list.contentSize().height, rows * kCellHeight);
  list.setInnerContainerSize({list.contentSize().width, inner});
  uimap_.at<engine::Node>("Image_more_hint").setVisible(goods.size() > kHintCells);
  cells_.reserve(goods.size());
  for (std::size_t k = 0; k < goods.size(); ++k) {
    Cell cell{UiBuilder::shared().createCellNode("store/Node_goods"), goods[k], false};
    // Even positions go to the left column, centred at half a cell width, and odd ones to the
    // right at one and a half. Position 5 is thus in the right column of the third row, with y
    // measured down from the top of the inner area.
    const float x = kCellWidth * (static_cast<float>(k % 2) + 0.5f);
    const float y = inner - kCellHeight * (static_cast<float>(k / 2) + 0.5f);
    cell.map.root()->setPosition(x, y);
    list.addChild(cell.map.root());
    cells_.push_back(std::move(cell));
  }
  list.jumpToTop();
  // Drawing waits until the cells are all in place, since drawCell can open the buy dialog or the
  // guide right away. The cell numbers handed on count from 1.
  for (std::size_t k = 0; k < cells_.size(); ++k) drawCell(cells_[k], k + 1);
  if (isRandomGroup(group_)) updateRefresh();
}

void ShopScene::drawCell(Cell& cell, std::size_t n) {
  const bool fixed = isStatic();
  const Row row = goodsRow(model()->config(), cell.goodsId, fixed);
  UiMap& m = cell.map;
  const auto kind = Define::get_Index_to_Item_Type(row.whole("item_type"));
  // Price, lock and sold-out state follow from the player's data and the number bought so far, so
  // a cell must be drawn again after a purchase.
  const auto state = goodsState(*model(), row, countOf(cell.goodsId), fixed);
  // A pet proper shows its reveal on a touch; every other goods (a servant sold as a pet kind
  // among them) its item tip.
  const Row pet = kind == Define::Item_Type::PET ? kitRow("st_hero", row.integer("item_id")) : Row();
  const bool reveals = pet && pet.integer("is_pet") == 1;
  UiMap item = CellHelper::initWithNode(m.find("FileNode_item") ? m.find("FileNode_item")->sharedPtr() : nullptr);
  // The last argument turns the usual item tip off when a touch is to show the pet instead, so
  // that the two do not compete for the same tap.
  const auto record = CellHelper::setCell(item, static_cast<int>(kind), row.integer("item_id"), row.integer("item_number"),
                                          !reveals);
  auto& name = m.at<engine::Text>("Text_name");
  name.setString(row.text("item_name"));
  name.setTextColor(kitQualityColor(record.cfg.whole("quality")));
  if (reveals)
    if (auto* icon = item.find("Image_itemIcon"))
      onRelease(icon, true, [hero = row.integer("item_id")] { Roads::shared().take(battle_road::PetAppear, PetPresentation{hero, {}, false}); });
  m.at<engine::Text>("Text_price").setString(std::to_string(state.price));
  m.at<engine::ImageView>("Image_price_icon").setImage(itemIcon(row.integer("price_type")));
  auto& condition = m.at<engine::Text>("Text_condition");
  condition.setString(state.lockText);
  condition.setVisible(state.locked);
  const auto collect = model()->dyStore().isCollect(row);
  m.at<engine::Text>("Text_collect").setString(collect.text);
  m.at<engine::Node>("Text_collect").setVisible(collect.show);
  m.at<engine::Node>("Image_need").setVisible(collect.show && collect.shortOf);
  // Stored in the cell so that buyAt can refuse a tap without working out the state again.
  cell.greyed = state.greyed();
  m.at<engine::Node>("Image_sold_out").setVisible(state.soldOut());
  if (auto* back = dynamic_cast<engine::ImageView*>(m.find("Image_bg"))) back->setGrey(cell.greyed);
  auto& button = m.at<engine::Widget>("Button_buy");
  button.setBright(!cell.greyed);
  button.setEnabled(!cell.greyed);
  onRelease(&button, true, [this, n] { buyAt(n); });
  auto& nav = FastGoHelper::shared();
  if (nav.nShopid == cell.goodsId) {
    // Cleared before the dialog opens. The cell is drawn again on later updates, and a target left
    // in place would open the dialog each time.
    nav.nShopid = 0;
    if (!cell.greyed) buy(cell, n);
  }
  if (n == 1 && (guide() == kGuideFirstBuy || guide() == kGuideShop))
    NewGuildeLayer::show(&button, [this] {
      guide() = guide() == kGuideShop ? 0 : kGuideBuying;
      // The list may have been rebuilt since the guide appeared, so the first cell is looked up
      // again here and may be absent.
      if (!cells_.empty()) buy(cells_.front(), 1);
    });
}

void ShopScene::buyAt(std::size_t n) {
  // Position 0 is no cell, as numbering starts at 1. Sold-out or locked goods stop here too.
  if (n == 0 || n > cells_.size() || cells_[n - 1].greyed) return;
  buy(cells_[n - 1], n);
}

void ShopScene::buy(Cell& cell, std::size_t n) {
  // Position and goods id are remembered together so that updateCell can tell whether that place
  // still holds the same goods.
  chosen_ = n;
  chosenGoods_ = cell.goodsId;
  const bool fixed = isStatic();
  const Row row = goodsRow(model()->config(), cell.goodsId, fixed);
  // The confirm handler gets copies, because the cell can be rebuilt and the tab changed while the
  // dialog is open.
  const int goodsId = cell.goodsId, shopId = getCurShopId();
  StoreBuyLayer::show(row, countOf(goodsId), [this, goodsId, shopId, fixed](int count) {
    // Recorded only on confirmation, before the request is sent. onBuyGoods takes goods id and
    // count from here and only checks the shop id of the reply.
    pending_ = Pending{goodsId, count, shopId};
    pro_shop::CBuyItem msg;
    msg.set_goods_id(goodsId);
    msg.set_count(count);
    msg.set_shop_id(shopId);
    // Random shops identify goods by slot as well as by id, with 0 sent when no slot is known.
    // Static shops leave the field unset.
    if (!fixed) msg.set_index(indexes_.count(goodsId) ? indexes_[goodsId] : 0);
    kitSend(game_cmd::CBuyItem, msg);
    kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint());
  }, fixed);
}

void ShopScene::onBuyGoods() {
  const auto* reply = storedShopReply<pro_shop::SBuyItem>();
  if (!reply || !pending_ || reply->shop_id() != pending_->shopId) return;
  // Copied out before the reset, so the record is cleared on each path below, including the early
  // returns.
  const Pending done = *pending_;
  pending_.reset();
  // An expired offer means that nothing was bought: no count is added, and the shop is requested
  // again to show its current goods.
  if (reply->expired()) return askShop();
  // The count is raised locally instead of asking for the shop again. With 2 bought before and 3
  // now, the cell is redrawn for 5.
  counts_[done.goodsId] += done.count;
  updateCell();
  kitSound("Effect_goumai");
  if (guide() == kGuideBuying) {
    guide() = kGuideDone;
    // The guided purchase ends by going home, so the jump record is cleared first and cannot steer
    // the next scene. The usual success message is skipped.
    FastGoHelper::shared().clearRecord();
    return kitEnterScene("HomeScene");
  }
  MoveMessage::show(kitText("public", "exchange_success"));
}

void ShopScene::updateCell() {
  // A rebuilt list may hold other goods at this position, or fewer cells. Drawing is then skipped,
  // and the currency box with it.
  if (chosen_ == 0 || chosen_ > cells_.size() || cells_[chosen_ - 1].goodsId != chosenGoods_) return;
  drawCell(cells_[chosen_ - 1], chosen_);
  updateCurrency();
}

void ShopScene::updateCurrency() {
  // The currency belongs to the shop, not to the single goods. A shop with none configured hides
  // the box.
  const auto currency = kitRow("st_shop_info", getCurShopId()).integer("resource_1");
  auto& box = uimap_.at<engine::Node>("Node_currency");
  box.setVisible(currency != 0);
  if (currency == 0 || !model()) return;
  uimap_.at<engine::ImageView>("Image_currency_icon").setImage(itemIcon(currency));
  uimap_.at<engine::Text>("Text_currency_num")
      .setString(std::to_string(model()->bagData().itemNum(currency, Define::Item_Type::ITEM)));
}

void ShopScene::updateRefresh() {
  RandomGroup* random = randomGroup(group_);
  if (!random || !model()) return;
  // The result is kept in refresh_, which the refresh button reads, so it has to be worked out
  // again whenever the count or the held items change.
  refresh_ = refreshState(*model(), group_, getCurShopId(), random->manualCount);
  uimap_.at<engine::Text>(numbered("Text_refresh_count_%d", group_))
      .setString(kitText("public", "RemainingNumber") + std::to_string(refresh_->left) + "/" + std::to_string(refresh_->max));
  uimap_.at<engine::ImageView>(numbered("Image_refresh_icon_%d", group_)).setImage(itemIcon(refresh_->item));
  std::string cost = std::to_string(refresh_->need);
  // In the pet group the cost reads held over needed, as in "3/1", as long as the regular item is
  // used. With the fallback, and in the tower group, only the needed amount is shown.
  if (group_ == kPetGroup && !refresh_->fallback) cost = std::to_string(refresh_->held) + "/" + cost;
  uimap_.at<engine::Text>(numbered("Text_refresh_cost_%d", group_)).setString(cost);
}

void ShopScene::refresh() {
  // Empty until a random shop has been drawn once, so an early tap does nothing.
  if (!refresh_) return;
  if (!refresh_->canRefresh())
    return MoveMessage::show(fillText(kitText("public", "LackOf_X"), {kitRow("st_prop", refresh_->item).text("name")}));
  // Tested after the cost, so a player short of both is told about the missing item first.
  if (refresh_->left <= 0) return MoveMessage::show(kitText("public", "NoRefreshTimes"));
  pro_shop::CRefreshShop msg;
  msg.set_shop_id(getCurShopId());
  kitSend(game_cmd::CRefreshShop, msg);
}

void ShopScene::onRefreshReply(const pro_shop::SRefreshShop* reply) {
  if (!reply) return;
  // On an error the old goods stay on screen, as the maps are cleared only after this check.
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  counts_.clear();
  indexes_.clear();
  if (isStatic()) {
    for (const Row& row : model()->config().list("st_static_shopArray", getCurShopId()))
      counts_[row.whole("config_id")] = 0;
  } else {
    takeRandom(reply->random_shop_info());
    // The reply already carries the new goods, so it is drawn directly and no shop request is
    // counted in awaiting_.
    updateTime();
  }
  updateShop();
}

void ShopScene::updateTime() {
  const std::int64_t now = QelInit::isRunning() ? global::ServerTime().getTime() : 0;
  for (int g : {kPetGroup, kTowerGroup}) {
    RandomGroup* random = randomGroup(g);
    auto& text = uimap_.at<engine::Text>(numbered("Text_countdown_%d", g));
    // 0 means that no automatic refresh is known, so the label is left alone.
    if (random->nextRefresh == 0) continue;
    const std::int64_t remaining = random->nextRefresh - now;
    if (remaining > 0) {
      text.setString(kitText("public", "autoRemaining") + global::ServerTime().secondToHHMMSS(remaining));
      text.setVisible(true);
      continue;
    }
    text.setVisible(false);
    // Only the shown group asks for new goods. The other one keeps its passed time with the label
    // hidden, and gets new data when its tab is opened.
    if (g == group_) {
      // Reset before asking, or each further tick would send another request until the reply
      // brings the next time.
      random->nextRefresh = 0;
      askShop();
    }
  }
}

void ShopScene::updateRed() {
  auto* m = model();
  // Without a model both flags are false, so the dots are hidden instead of keeping an old state.
  const bool vip = m && m->dyHero().redPoints().have_vip_reward, arena = m && m->dyHero().redPoints().have_arena_reward;
  for (const char* dot : {"Image_red_vip_tab", "Image_red_vip_sub"}) uimap_.at<engine::Node>(dot).setVisible(vip);
  for (const char* dot : {"Image_red_prestige_tab", "Image_red_prestige_sub"}) uimap_.at<engine::Node>(dot).setVisible(arena);
}

void ShopScene::checkGuide() {
  if (guide() != kGuidePrestige) return;
  auto* tab = uimap_.find("Node_sub_2_2");
  NewGuildeLayer::show(tab, [this] {
    // The step is advanced before the shop is opened, because drawing the first cell checks for it
    // and then shows the next guide.
    guide() = kGuideFirstBuy;
    if (subTabs_[2]) ImageCheckBox::setSelectIndexEx(*subTabs_[2], 2);
    OpenOtherShop(group_, 2);
  });
}

void ShopScene::onBackHome() {
  auto& nav = FastGoHelper::shared();
  // After a jump the player returns to the screen it started from. The record is cleared after
  // use, so the next back press leads home.
  if (nav.isGoto()) {
    nav.goBackTo();
    nav.clearRecord();
    return;
  }
  app().enterScene("HomeScene");
}

// The earlier screens' buy dialog of an item in an older store: the goods of the first shop of
// the store's st_shop_group row that sells the item, at the count the player holds no record of.
void buyInOlderStore(std::int64_t itemId, int storeIndex) {
  auto* m = model();
  if (!m) return;
  const int shopId = shopIdOf(m->config(), StoreGoods::groupRow(storeIndex), 1);
  for (const Row& row : m->config().list("st_static_shopArray", shopId)) {
    // The first matching row decides, so an item sold more than once in the shop is offered as its
    // earliest entry.
    if (row.integer("item_id") != itemId) continue;
    const int goodsId = row.whole("config_id");
    // This path is independent of a ShopScene: it keeps no pending record and, the goods being
    // static, sends no slot index.
    StoreBuyLayer::show(row, 0, [goodsId, shopId](int count) {
      pro_shop::CBuyItem msg;
      msg.set_goods_id(goodsId);
      msg.set_count(count);
      msg.set_shop_id(shopId);
      kitSend(game_cmd::CBuyItem, msg);
    }, true);
    return;
  }
  // Reached only when the shop does not sell the item, in which case the player is told that it is
  // lacking.
  MoveMessage::show(fillText(kitText("public", "LackOf_X"), {kitRow("st_prop", itemId).text("name")}));
}

void registerStoreViews() {
  ViewRegistry::shared().add<ShopScene>("ShopScene");
  registerStoreLayer();
  Roads::shared().add("StoreLayer.buyItem", [](const std::any& args) -> std::any {
    // The argument must be exactly a pair of 64-bit item id and int store index. For any other
    // type the pointer form of any_cast gives null, and the call quietly does nothing.
    if (const auto* wanted = std::any_cast<std::pair<std::int64_t, int>>(&args)) buyInOlderStore(wanted->first, wanted->second);
    return {};
  });
}

}  // namespace app
