/*
 * Shows the hidden chests of the current tower floor and opens them by request, and sells a
 * discounted item in a second popup. The count of opened chests comes from the reply, and price,
 * remaining number and the next request all follow from it. A player opens chests through the buy
 * button; in a sweep with automatic rewards, each successful reply leads to the next opening until
 * the wanted count or the limit is met. Both modes leave through finish(), which runs the callback
 * before closing. The discount popup closes as it sends its request, so its reply is handled by
 * the tower's main scene.
 */
#include "app/screens/tower/TowerChestLayer.h"

#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/records/tower/TowerRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerUi.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace app {

namespace {
constexpr float kCellWidth = 100;
constexpr const char* kChestEffect = "TX_awake_chest";
constexpr const char* kChestFile = "TX/TX_awake_chest/TX_awake_chest.ExportJson";
constexpr const char* kChestMovement = "chest";
constexpr int kHideChestFunction = static_cast<int>(Define::VIP_OpenFunctionType::HideChest);
}  // namespace

TowerChestLayer::TowerChestLayer(Callback callback, bool sweeping) : callback_(std::move(callback)), sweeping_(sweeping) {
  buildLayout("Brimhold/hide_chest");
  const TowerUi ui = TowerUi::current();
  if (ui.config) prices_ = strToArray(ui.config->constText("price_yincangbaoxiang"));
  // The limit depends on both the VIP function and the length of the price list, so prices_ has to
  // be filled first; without a config the list stays empty.
  limit_ = hiddenChestLimit(ui.vipFunction(kHideChestFunction), prices_.size());
  // What a hidden chest of this floor may hold.
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward")); view && ui.config && ui.tower) {
    const auto pool = ui.config->load("st_reward_pool");
    // The current floor's value_2 names its reward pool; the rows of st_reward_pool with that
    // pool_id become the preview cells.
    const std::int64_t poolId = ui.config->row("st_tower", ui.tower->getCurTollgateId()).integer("value_2");
    int cells = 0;
    for (std::size_t i = 0; pool && i < pool->rowCount(); ++i) {
      const Row row = pool->row(i);
      if (row.integer("pool_id") != poolId) continue;
      UiMap cell = CellHelper::createOneCell();
      if (!cell.root()) continue;
      CellHelper::setReward(cell, {row.whole("reward_type"), row.integer("item_id"), row.integer("number")}, true);
      cell.root()->setScale(0.9f);
      // cells counts the cells really added, not table rows, so skipped rows leave no gap: the
      // first stands at x = 50, the second at 150, the third at 250.
      cell.root()->setPosition({kCellWidth * (static_cast<float>(cells) + 0.5f), view->contentSize().height / 2});
      view->addChild(cell.root());
      ++cells;
    }
    // The inner width never falls below the view's own: 3 cells need 300, but a view 500 wide
    // keeps 500.
    view->setInnerContainerSize({std::max(view->contentSize().width, kCellWidth * static_cast<float>(cells)), view->contentSize().height});
  }
  restChest();
  onRelease(uimap_.find("Button_buy"), true, [this] { buyByPlayer(); });
  onRelease(uimap_.find("Button_return"), true, [this] { leave(); });
  whileShown([this] { return kitOnReply(game_cmd::SOpenTowerHideBox, [this](const pro_tower::SOpenTowerHideBox* m) { onReply(m); }); });
  refresh();
}

// The chest's effect rests until an opening plays it, and rests again after each movement.
void TowerChestLayer::restChest() {
  engine::Node* holder = uimap_.find(kChestEffect);
  engine::ArmatureNode* chest = holder != nullptr ? ModelLoader::effectInside(*holder, kChestEffect, kChestFile) : nullptr;
  if (chest == nullptr) return;
  // The still image is hidden only once the effect exists; without it the early return leaves the
  // image as the chest's picture.
  setShown(uimap_, "Image_awake_chest", false);
  chest->animation().setMovementListener([chest](engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete) chest->animation().pause();
  });
  // Playing before pausing gives the armature a movement to rest in; open() later plays the same
  // movement from here.
  chest->animation().play(kChestMovement, 0);
  chest->animation().pause();
}

engine::ArmatureNode* TowerChestLayer::chestEffect() const {
  engine::Node* holder = uimap_.find(kChestEffect);
  return holder != nullptr ? holder->childAs<engine::ArmatureNode>(kChestEffect) : nullptr;
}

std::shared_ptr<TowerChestLayer> TowerChestLayer::show(Callback callback) {
  return UILayer::show<TowerChestLayer>(std::move(callback), false);
}

std::shared_ptr<TowerChestLayer> TowerChestLayer::showEx(Callback callback) {
  return UILayer::show<TowerChestLayer>(std::move(callback), true);
}

// Read afresh on each call, so the setting in the tower data counts at that moment, not the one at
// construction. Outside a sweep the setting has no effect.
bool TowerChestLayer::automatic() const {
  const TowerUi ui = TowerUi::current();
  return sweeping_ && ui.tower && ui.tower->isAutoGetReward;
}

void TowerChestLayer::onEnter() {
  UILayer::onEnter();
  if (automatic()) openNextAutomatically();
}

// Called on entering and again after each reward popup. With 3 wanted and a limit of 2 it opens
// two chests, then finishes; without tower data the wanted count is 0 and it finishes at once.
void TowerChestLayer::openNextAutomatically() {
  const TowerUi ui = TowerUi::current();
  const int wanted = ui.tower ? ui.tower->nAutoGetReward : 0;
  if (opened_ < wanted && opened_ < limit_) return open();
  finish();
}

void TowerChestLayer::buyByPlayer() {
  // waiting_ drops further taps until the reply to the last request arrives, so a double tap can't
  // ask for the same chest twice.
  if (automatic() || waiting_) return;
  if (limit_ - opened_ <= 0) return MoveMessage::show(kitText("not_enough_count"));
  const std::optional<long long> price = hiddenChestPrice(prices_, opened_);
  // A chest without a price is never bought.
  if (!price) return MoveMessage::show(kitText("not_enough_count"));
  // Holding exactly the price is enough: the message appears only when the price is higher than
  // the diamonds held.
  if (*price > TowerUi::current().diamonds()) return MoveMessage::show(kitText("not_enough_diamond"));
  open();
}

void TowerChestLayer::open() {
  waiting_ = true;
  if (engine::ArmatureNode* chest = chestEffect()) chest->animation().play(kChestMovement, 0);
  pro_tower::COpenTowerHideBox request;
  // The request carries the number the count should reach, not an amount to add: with 2 open it
  // sends 3. opened_ itself changes only in onReply().
  request.set_count(opened_ + 1);
  kitSend(game_cmd::COpenTowerHideBox, request);
}

void TowerChestLayer::leave() {
  // An automatic run ignores the return button, since its own chain of replies ends in finish().
  if (automatic()) return;
  finish();
}

void TowerChestLayer::onReply(const pro_tower::SOpenTowerHideBox* reply) {
  // Cleared before the result is checked, so a refused player can try again.
  waiting_ = false;
  const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    if (automatic()) finish();
    return;
  }
  // The reply's count replaces the local one, and refresh() must follow it because both the
  // remaining number and the next price derive from opened_.
  opened_ = reply->open_count();
  refresh();
  auto self = std::static_pointer_cast<TowerChestLayer>(shared_from_this());
  const auto rewards = toRewards(reply->hide_box_rewards());
  if (automatic()) {
    // The popup's callback holds self, so the layer stays alive until the next step of the chain
    // runs.
    RewardAlert::showCallbackAutoOut(rewards, [self] { self->openNextAutomatically(); });
  } else {
    RewardAlert::showCallback(rewards, {});
  }
}

void TowerChestLayer::refresh() {
  setText(uimap_, "Text_diamond_1_high_0_N", fillText(towerText("remainingEx"), {static_cast<long long>(limit_ - opened_)}));
  const std::optional<long long> price = hiddenChestPrice(prices_, opened_);
  // Past the last price the number and its diamond icon disappear together.
  setShown(uimap_, "Text_diamond_1_high", price.has_value());
  setShown(uimap_, "Image_diamond_1_high", price.has_value());
  if (price) setText(uimap_, "Text_diamond_1_high", std::to_string(*price));
}

void TowerChestLayer::finish() {
  // The guard makes the callback run at most once, even if several paths end the layer. keep holds
  // the object while the callback and close() run, as either may drop the last other reference.
  if (finished_) return;
  finished_ = true;
  auto keep = shared_from_this();
  if (callback_) callback_();
  close();
}

TowerBuyRewardLayer::TowerBuyRewardLayer() {
  buildLayout("Brimhold/Node_zhekou");
  const TowerUi ui = TowerUi::current();
  // The row is looked up by the reward id in the tower data; price_ and currency_ are kept from it
  // because buy() needs them later.
  const Row row = ui.config && ui.tower ? ui.config->row("st_tower_chapter_reward", ui.tower->getRandomewardID()) : Row();
  price_ = row.integer("price");
  currency_ = row.integer("price_type");
  const int kind = static_cast<int>(Define::get_Index_to_Item_Type(row.whole("item_type")));
  if (auto* node = uimap_.find("ProjectNode_itemIcon")) {
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setCell(cell, kind, row.integer("item_id"), row.integer("item_num"));
  }
  const auto frame = CellHelper::frameReward(kind, row.integer("item_id"));
  setText(uimap_, "Text_equipmentName_N", frame.cfg.text("name"));
  setText(uimap_, "Text_jiacheng_N", frame.cfg.text("desc"));
  setText(uimap_, "Text_now_N", towerText("Present") + std::to_string(price_));
  setText(uimap_, "Text_original_N", towerText("original") + std::to_string(row.integer("full_price")));
  onRelease(uimap_.find("Button_buy"), true, [this] { buy(); });
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  openEffect();
}

std::shared_ptr<TowerBuyRewardLayer> TowerBuyRewardLayer::show() { return UILayer::show<TowerBuyRewardLayer>(); }

void TowerBuyRewardLayer::buy() {
  const TowerUi ui = TowerUi::current();
  // The currency is an item from the bag, identified by currency_; missing data counts as 0 held.
  // With a price of 100, holding 100 passes and 99 shows the message with the item's name.
  const long long held = ui.data ? ui.data->bagData().itemNum(currency_, Define::Item_Type::ITEM) : 0;
  if (price_ > held) {
    const std::string name = kitRow("st_prop", currency_).text("name");
    return MoveMessage::show(fillText(kitText("public", "str_insufficient"), {name}));
  }
  auto keep = shared_from_this();
  close();
  kitSend(game_cmd::CBuyTowerReward, pro_tower::CBuyTowerReward());
}

}  // namespace app
