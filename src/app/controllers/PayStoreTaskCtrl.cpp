/*
 * Applies the server's pay, shop and mission messages to the shared player records, then tells the
 * screens. Record changes come before the events of the same handler, so a listener that reads the
 * records sees the new values. Events sent through DispichEvent carry just a name, while the
 * optional dispatchCustom hook adds a payload with the outcome. Both card claims end in
 * cardClaimed, and both shop answers pass through keepShopAnswer, which decides between storing
 * the answer and showing its error code. The handlers stay registered from init until clean clears
 * them.
 */
#include "app/controllers/PayStoreTaskCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/controllers/PayNotices.h"
#include "app/controllers/StoreNotices.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ShopReply.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_mission.pb.h"
#include "pro_shop.pb.h"

#include <algorithm>
#include <memory>

namespace app {

namespace {
// Fills ProtoPayData by position, so the order here must match that type. The login list and the
// single purchase push both go through it and are stored alike.
ProtoPayData payRecord(const pro_player::PayData& r) {
  return ProtoPayData{r.product_id(), r.times(), r.month_card_day(), r.is_got()};
}
}  // namespace

void PayCtrl::init() {
  handlers_.on<pro_player::SPayData>(game_cmd::SPayData, [this](const pro_player::SPayData* msg) {
    DyPay& pay = context_.data.dyPay();
    // Without a body the records stay as they are, but the two events below still fire.
    if (msg) {
      for (const auto& r : msg->pay_datas()) pay.addPayData(payRecord(r));
      pay.setFirstPayReward(msg->is_first_pay_reward());
    }
    context_.events.DispichEvent(QelEvent::GCEchange);
    context_.events.DispichEvent(QelEvent::VIPLevel);
  });
  handlers_.on<pro_player::SPaySuccess>(game_cmd::SPaySuccess, [this](const pro_player::SPaySuccess* msg) {
    // There are no totals to write without a body, so nothing is stored and no event fires.
    if (!msg) return;
    auto& role = context_.data.roleData();
    // These four totals are assigned, not added, so the same push handled twice leaves the same
    // values.
    role.vip_info().vip_exp = msg->vip_exp();
    role.player_info().diamond = msg->diamond();
    role.vip_info().vip_level = msg->vip_level();
    role.player_info().charge = msg->charge();
    DyPay& pay = context_.data.dyPay();
    // The count has to be read before addPayData writes the new record. On a third purchase this
    // gives 2 and the record then holds 3, so PayCredited.timesBefore is 2.
    const int before = pay.getTimes(msg->pay_data().product_id());
    if (msg->has_pay_data()) pay.addPayData(payRecord(msg->pay_data()));
    context_.events.DispichEvent(QelEvent::GCEchange);
    context_.events.DispichEvent(QelEvent::VIPLevel);
    // The payload holds its own copy of the message, so a listener may keep it after this handler
    // has returned.
    if (context_.hooks.dispatchCustom)
      context_.hooks.dispatchCustom(pay_notice::OnVIPLevel,
                                    PayCredited{std::make_shared<pro_player::SPaySuccess>(*msg), before});
  });
  handlers_.on<pro_player::SFetchPermanentCardReward>(
      game_cmd::SFetchPermanentCardReward,
      [this](const pro_player::SFetchPermanentCardReward* msg) { cardClaimed(DyPay::kPermanentCard, msg ? msg->ret() : 0); });
  handlers_.on<pro_player::SFetchMonthCardReward>(game_cmd::SFetchMonthCardReward,
                                                  [this](const pro_player::SFetchMonthCardReward* msg) {
                                                    // Just the result code is taken from the answer, so
                                                    // the claimed card is the one the pay state names as
                                                    // current when the answer arrives.
                                                    cardClaimed(context_.data.dyPay().state().curr_month_card_id,
                                                                msg ? msg->ret() : 0);
                                                  });
  handlers_.on<pro_player::SFetchFirstPayReward>(game_cmd::SFetchFirstPayReward,
                                                 [this](const pro_player::SFetchFirstPayReward* msg) {
                                                   // An answer without a body counts as success and
                                                   // marks the gift as taken.
                                                   const int ret = msg ? msg->ret() : error_message::SUCCESS;
                                                   if (ret == error_message::SUCCESS) {
                                                     context_.data.dyPay().setFirstPayReward(true);
                                                   } else if (context_.hooks.showError) {
                                                     context_.hooks.showError(ret);
                                                   }
                                                   // Fires for a refused claim too; the notice after it
                                                   // carries the code, by which a screen tells the two
                                                   // outcomes apart.
                                                   context_.events.DispichEvent(QelEvent::VIPLevel);
                                                   if (context_.hooks.dispatchCustom)
                                                     context_.hooks.dispatchCustom(pay_notice::FirstPayClaimed, ret);
                                                 });
}

// A card's claim marks today's diamonds taken, and the month card one day used; the diamonds
// themselves arrive with the server's currency push.
void PayCtrl::cardClaimed(int productId, int ret) {
  DyPay& pay = context_.data.dyPay();
  if (ret == error_message::SUCCESS) {
    // The permanent card gets a fixed day value of 1, whichever day it is claimed, while the month
    // card counts down.
    if (productId == DyPay::kPermanentCard) {
      pay.SetYongJiuCardDay(1);
      pay.SetYongJiuKaReward(true);
    } else {
      // The new value comes from the stored one: with 12 days left, a claim stores 11.
      pay.SetMonthCardDay(productId, pay.GetMonthCardData() - 1);
      pay.SetMonthCardReward(true);
    }
  } else if (context_.hooks.showError) {
    context_.hooks.showError(ret);
  }
  // VIPLevel fires on both outcomes. GotMonthCardReward needs a success, but comes for the
  // permanent card as well, despite its name.
  context_.events.DispichEvent(QelEvent::VIPLevel);
  if (ret == error_message::SUCCESS) context_.events.DispichEvent(QelEvent::GotMonthCardReward);
  if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom(pay_notice::CardClaimed, CardClaimed{productId, ret});
}

namespace {
// Keeps a successful shop answer for the screens, or shows why it failed.
template <class Message>
bool keepShopAnswer(ControllerContext& context, const Message* msg) {
  // A missing message is treated as a success, and an empty Message is stored for it below, so
  // msgShop is set whenever this returns true.
  const int ret = msg ? msg->ret() : error_message::SUCCESS;
  if (ret != error_message::SUCCESS) {
    if (context.hooks.showError) context.hooks.showError(ret);
    return false;
  }
  // Each success makes a new constant ShopReply instead of changing the old one, so a screen still
  // holding the earlier pointer keeps a consistent answer. A refusal returns before this and
  // leaves the last good answer in place.
  context.data.dyHero().msgShop = std::make_shared<const ShopReply>(ShopReply{msg ? *msg : Message()});
  return true;
}
}  // namespace

void StoreCtrl::init() {
  handlers_.on<pro_shop::SGetShopData>(game_cmd::SGetShopData, [this](const pro_shop::SGetShopData* msg) {
    // A refused request fires no event here, as keepShopAnswer has already reported the code.
    if (keepShopAnswer(context_, msg)) context_.events.DispichEvent(QelEvent::GetShopData);
  });
  handlers_.on<pro_shop::SBuyItem>(game_cmd::SBuyItem, [this](const pro_shop::SBuyItem* msg) {
    // The return ends the handler on success, which keeps the refusal notice below for refused
    // purchases.
    if (keepShopAnswer(context_, msg)) return context_.events.DispichEvent(QelEvent::BuyGoods);
    // The shop screen drops the purchase it kept pending.
    if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom(store_notice::BuyRefused, msg ? msg->ret() : 0);
  });
}

void TaskCtrl::init() {
  handlers_.on<pro_mission::SMissionChange>(game_cmd::SMissionChange, [this](const pro_mission::SMissionChange* msg) {
    if (!msg) return;
    const auto& missions = msg->mission_infos();
    for (const auto& m : missions) data_.dyTask().changeData({m.mission_id(), m.status(), m.finish()});
    // One mission with status 3 is enough: statuses 1 and 3 raise the flag, while 1 and 2 leave it
    // as it was. It is never lowered here.
    if (std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m.status() == 3; }))
      have_red_point = true;
    // Fires even when the flag did not change.
    events_.DispichEvent(QelEvent::RedDot);
  });
}

}  // namespace app
