/*
 * Takes payment, shop and mission replies into the data model and then tells the screens through
 * events. Each handler stores first and dispatches afterwards, so listeners read the new state. A
 * failed shop answer stores nothing and sends no event.
 */
#include "app/models/PayStoreTaskCtrl.h"

#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/DyHero.h"
#include "app/DataCenter/DyPay.h"
#include "app/DataCenter/DyTask.h"
#include "app/QelEventCenter/QelEvent.h"
#include "app/QelEventCenter/QelEventCenter.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_mission.pb.h"
#include "pro_shop.pb.h"

#include <algorithm>
#include <memory>

namespace app {

void PayCtrl::init() {
  handlers_.on<pro_player::SPayData>(game_cmd::SPayData, [this](const pro_player::SPayData* msg) {
    DyPay& pay = context_.data.dyPay();
    if (msg) {
      for (const auto& r : msg->pay_datas())
        pay.addPayData(ProtoPayData{r.product_id(), r.times(), r.month_card_day(), r.is_got()});
      pay.setFirstPayReward(msg->is_first_pay_reward());
    }
    // Both events go out even for a reply without a body, which leaves the payment data unchanged.
    context_.events.DispichEvent(QelEvent::GCEchange);
    context_.events.DispichEvent(QelEvent::VIPLevel);
  });
}

namespace {
// Keeps a successful shop answer for the screens, or shows why it failed.
template <class Message>
bool keepShopAnswer(ControllerContext& context, const Message* msg) {
  // A reply without a body counts as a success, and a default message is kept in its place below.
  const int ret = msg ? msg->ret() : error_message::SUCCESS;
  if (ret != error_message::SUCCESS) {
    if (context.hooks.showError) context.hooks.showError(ret);
    return false;
  }
  std::shared_ptr<const google::protobuf::Message> kept = std::make_shared<Message>(msg ? *msg : Message());
  // Both shop replies share this one slot, so the newer replaces the older and a reader has to
  // expect the message type that fits the event. It holds a copy, independent of the handler's
  // msg.
  context.data.dyHero().msgShop = kept;
  return true;
}
}  // namespace

void StoreCtrl::init() {
  handlers_.on<pro_shop::SGetShopData>(game_cmd::SGetShopData, [this](const pro_shop::SGetShopData* msg) {
    if (keepShopAnswer(context_, msg)) context_.events.DispichEvent(QelEvent::GetShopData);
  });
  handlers_.on<pro_shop::SBuyItem>(game_cmd::SBuyItem, [this](const pro_shop::SBuyItem* msg) {
    if (keepShopAnswer(context_, msg)) context_.events.DispichEvent(QelEvent::BuyGoods);
  });
}

void TaskCtrl::init() {
  handlers_.on<pro_mission::SMissionChange>(game_cmd::SMissionChange, [this](const pro_mission::SMissionChange* msg) {
    if (!msg) return;
    const auto& missions = msg->mission_infos();
    // All changes are applied before the event, so listeners never see half of a batch.
    for (const auto& m : missions) data_.dyTask().changeData({m.mission_id(), m.status(), m.finish()});
    // One mission with status 3 is enough: statuses 1, 3, 2 raise the flag. A batch without one
    // leaves the flag as it was and does not lower it.
    if (std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m.status() == 3; }))
      have_red_point = true;
    events_.DispichEvent(QelEvent::RedDot);
  });
}

}  // namespace app
