/*
 * Hosts the two recharge pages and passes events on to whichever is built. At most one of `tiers_`
 * and `privileges_` is set, so each relay checks its page first and drops the event when the other
 * is showing. The tiers page is built at once, while the privileges page needs shop data: a
 * request goes out, and the page is built when the stored reply is announced. Both paths end in
 * `swapIn`, which replaces the visible root.
 */
#include "app/screens/Recharge/RechargeLayer.h"
#include "app/records/Recharge/VipEvents.h"

#include "app/screens/Recharge/FirstRechargeLayer.h"

#include "app/base/ListenTo.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ShopReply.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_shop.pb.h"

namespace app {

namespace {

// Reads the latest shop message kept in the model as a reply of type T; callers take null to mean
// there is nothing for them to handle.
template <class T>
const T* storedShopReply() {
  return kitModel() ? shopReplyAs<T>(kitModel()->dyHero().msgShop) : nullptr;
}

}  // namespace

RechargeLayer::RechargeLayer(bool brecharge, PayFlow::Services pay) : UILayer(true), pay_(std::move(pay)) {
  buildLayout("renwu_vip_paihang/Node_ground");
  onRelease(uimap_.find("Button_close"), true, [this] { closePanel(); });

  whileShown([this] {
    return listenTo(pay_notice::OnVIPLevel, [this](const engine::CustomEvent& event) {
      if (const auto* credit = std::any_cast<PayCredited>(&event.payload); credit && tiers_) tiers_->onPaySuccess(*credit);
    });
  });
  whileShown([this] {
    return listenTo(pay_notice::CardClaimed, [this](const engine::CustomEvent& event) {
      if (const auto* claim = std::any_cast<CardClaimed>(&event.payload); claim && tiers_) tiers_->onCardClaimed(*claim);
    });
  });
  whileShown([this] {
    return listenTo(kExitVipEvent, [this](const engine::CustomEvent& event) {
      // True asks for the tiers page; false or a missing flag asks for the privileges page. The
      // cast accepts exactly a bool, so an int 1 would count as missing.
      const auto* recharge = std::any_cast<bool>(&event.payload);
      if (!recharge || !*recharge) return askVipShop();
      // The page asking is still inside its button's handler: it is replaced on the next tick.
      engine::scheduler().once(0, [this](float) { showTiers(); }, this);
    });
  });
  whileShown([this] {
    return kitOnEvent(QelEvent::BuyGoods, this, [this] {
      if (const auto* reply = storedShopReply<pro_shop::SBuyItem>(); reply && privileges_) privileges_->onBuyItem(*reply);
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::GetShopData, this, [this] { onShopData(); }); });

  // The privileges page cannot be built yet, so the panel stays without a page until the shop's
  // answer arrives.
  if (brecharge) askVipShop();
  else showTiers();
}

// `shown_` holds its own reference to the old root, so that root can still be detached after its
// page object was reset. A null root leaves the panel without a page.
void RechargeLayer::swapIn(const engine::NodePtr& root) {
  if (shown_) shown_->removeFromParent();
  shown_ = root;
  if (!root) return;
  root->setPosition(contentSize().width / 2, contentSize().height / 2);
  addChild(root, 1);
}

// Builds a new tiers page on each call, so nothing of an earlier one carries over.
void RechargeLayer::showTiers() {
  privileges_.reset();
  tiers_ = std::make_unique<VipLayer>(pay_);
  tiers_->setData();
  swapIn(tiers_->root());
}

void RechargeLayer::askVipShop() {
  awaitingShop_ = true;
  pro_shop::CGetShopData msg;
  msg.set_shop_id(TeQuanLayer::kVipShop);
  kitSend(game_cmd::CGetShopData, msg);
}

// Only the answer to this panel's own request for the VIP shop builds the privileges page.
void RechargeLayer::onShopData() {
  const auto* reply = storedShopReply<pro_shop::SGetShopData>();
  if (!reply || !awaitingShop_ || reply->shop_id() != TeQuanLayer::kVipShop) return;
  // Cleared so that later replies for the same shop, not asked for here, do not rebuild the page
  // and lose the level the player is looking at.
  awaitingShop_ = false;
  tiers_.reset();
  privileges_ = std::make_unique<TeQuanLayer>(*reply, [this] { askVipShop(); });
  privileges_->setData();
  swapIn(privileges_->root());
}

void RechargeLayer::closePanel() {
  // Holds the panel through the event and the close, either of which may release its last owner.
  auto keep = std::static_pointer_cast<RechargeLayer>(shared_from_this());
  kitEvent(QelEvent::RechargeSuccess);
  close();
}

void registerRechargeViews() {
  // The optional number picks the page: none or 0 opens the tiers, any other value the privileges.
  PopupRegistry::shared().add(
      "RechargeLayer", [](std::optional<int> page) -> engine::NodePtr { return std::make_shared<RechargeLayer>(page.value_or(0) != 0); },
      RechargeLayer::kZOrder);
  PopupRegistry::shared().add(
      "FirstRechargeLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<FirstRechargeLayer>(); },
      FirstRechargeLayer::kZOrder);
}

}  // namespace app
