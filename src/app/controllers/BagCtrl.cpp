/*
 * Carries the server's item, chip, ball and treasure messages into BagData and TreasureData and
 * tells the open screens about them. The login lists are stored silently, while the change
 * messages store first and then fire the event their listeners redraw on. Replies to using,
 * decomposing and rebirth do not touch the bag here: they show the error or the rewards and fire
 * an event. Everything is registered in init and runs through the hooks, the event center and the
 * tables of the shared context.
 */
#include "app/controllers/BagCtrl.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/TreasureData.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"
#include "pro_morlball.pb.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {
using Define::Item_Type;
}  // namespace

void BagCtrl::fire(std::string_view event) { context_.events.DispichEvent(event); }

void BagCtrl::toast(const std::string& text) {
  if (context_.hooks.toast) context_.hooks.toast(text);
}

void BagCtrl::init() {
  // The handlers below hold these two references, so both objects must stay in place until clean
  // removes the handlers.
  BagData& bag = context_.data.bagData();
  TreasureData& treasures = context_.data.treasureData();
  handlers_.on<pro_item::SItemData>(game_cmd::SItemData, [&bag](const pro_item::SItemData* msg) {
    if (!msg) return;
    // The item type is cast from the message as it stands, so the values of Item_Type have to
    // match the numbers the server sends.
    for (const auto& item : msg->item_datas())
      bag.addItem({static_cast<Item_Type>(item.item_type()), item.item_id(), item.number()});
  });
  handlers_.on<pro_treasure::STreasureData>(game_cmd::STreasureData, [&treasures](const pro_treasure::STreasureData* msg) {
    if (!msg) return;
    for (const auto& t : msg->data()) treasures.addTreasure(toProtoTreasure(t));
  });
  handlers_.on<pro_treasure::STreasureRewardList>(
      game_cmd::STreasureRewardList, [&treasures](const pro_treasure::STreasureRewardList* msg) {
        // A reply without a body is read as an empty message: the task list is emptied and the
        // protection time takes the message's default. The handler for STreasureProtectTime
        // differs, as it leaves the time alone when there is no body.
        const auto& m = msg ? *msg : pro_treasure::STreasureRewardList::default_instance();
        treasures.setTreasureTime(m.protect_finish_timestamp());
        std::vector<RobTaskEntry> tasks;
        for (const auto& task : m.list()) tasks.push_back({task.config_id(), task.current_num()});
        treasures.setTreasureRewardList(std::move(tasks));
      });
  handlers_.on<pro_treasure::STreasureProtectTime>(
      game_cmd::STreasureProtectTime, [&treasures](const pro_treasure::STreasureProtectTime* msg) {
        if (msg) treasures.setTreasureTime(msg->protect_finish_timestamp());
      });
  handlers_.on<pro_item::SPropChange>(game_cmd::SPropChange, [this](const pro_item::SPropChange* msg) {
    onPropChange(msg ? *msg : pro_item::SPropChange::default_instance());
  });
  handlers_.on<pro_morlball::SMorlballChange>(game_cmd::SMorlballChange,
                                              [this, &bag](const pro_morlball::SMorlballChange* msg) {
                                                // A missing body changes nothing, yet the event
                                                // still fires; the chip and treasure handlers below
                                                // do the same.
                                                if (msg) bag.changeItem(Item_Type::PET_BALL, msg->treasure_id(), msg->count());
                                                fire(QelEvent::updateBag);
                                              });
  handlers_.on<pro_item::SChipChange>(game_cmd::SChipChange, [this, &bag](const pro_item::SChipChange* msg) {
    if (msg) bag.changeItem(Item_Type::PET_CHIP, msg->chip_id(), msg->number());
    // Chips are announced twice, since the bag lists and the chip views listen to different
    // events.
    fire(QelEvent::updateBag);
    fire(QelEvent::updateChip);
  });
  handlers_.on<pro_treasure::SNewTreasureChange>(
      game_cmd::SNewTreasureChange, [this, &treasures](const pro_treasure::SNewTreasureChange* msg) {
        if (msg)
          for (const auto& t : msg->data()) treasures.addTreasure(toProtoTreasure(t));
        fire(QelEvent::updateBag);
      });
  // The open lists follow a removal as they follow a new treasure.
  handlers_.on<pro_treasure::SRemoveTreasures>(game_cmd::SRemoveTreasures,
                                               [this, &treasures](const pro_treasure::SRemoveTreasures* msg) {
                                                 if (msg) treasures.removeTreasure({msg->ids().begin(), msg->ids().end()});
                                                 fire(QelEvent::updateBag);
                                               });
  handlers_.on<pro_item::SUseProp>(game_cmd::SUseProp, [this](const pro_item::SUseProp* msg) { onUseProp(msg); });
  handlers_.on<pro_item::SDecompose>(game_cmd::SDecompose, [this](const pro_item::SDecompose* msg) {
    // Without a body there is no result code to read, so only this text is shown: no rewards and
    // no event.
    if (!msg) return toast("SDecompose_nil");
    // On a refusal the error display is the only answer; DecomposeSucc is left out, so listeners
    // can take it as proof of success.
    if (msg->ret() != error_message::SUCCESS) {
      if (context_.hooks.showError) context_.hooks.showError(msg->ret());
      return;
    }
    if (context_.hooks.showRewards) context_.hooks.showRewards(toRewardEntries(msg->rewards()));
    fire(QelEvent::DecomposeSucc);
  });
  handlers_.on<pro_item::SReborn>(game_cmd::SReborn, [this](const pro_item::SReborn* msg) {
    if (!msg) return toast("SReborn_nil");
    if (msg->ret() != error_message::SUCCESS) {
      if (context_.hooks.showError) context_.hooks.showError(msg->ret());
      return;
    }
    // Same course as decomposition, but the returned goods come in the field items.
    if (context_.hooks.showRewards) context_.hooks.showRewards(toRewardEntries(msg->items()));
    fire(QelEvent::RebornSucc);
  });
}

// The message names only the prop id and number; the item_type column of st_prop decides which bag
// type stores it and which event follows.
void BagCtrl::onPropChange(const pro_item::SPropChange& msg) {
  BagData& bag = context_.data.bagData();
  const Row prop = context_.data.config().index("st_prop").find(msg.prop_id());
  // A prop the table does not know has no kind: nothing is stored, the dot still refreshes.
  if (prop) {
    switch (static_cast<Define::ITEM_PROP_type>(prop.whole("item_type"))) {
      // Stored like a normal item but announced by GCEchange, so listeners of updateBag alone do
      // not hear of it.
      case Define::ITEM_PROP_type::NO:
        bag.changeItem(Item_Type::ITEM, msg.prop_id(), msg.number());
        fire(QelEvent::GCEchange);
        break;
      case Define::ITEM_PROP_type::NORMAL:
        bag.changeItem(Item_Type::ITEM, msg.prop_id(), msg.number());
        fire(QelEvent::updateBag);
        break;
      // The one kind kept under a bag type of its own, so lookups under ITEM will not find it.
      case Define::ITEM_PROP_type::EQUIP_UP:
        bag.changeItem(Item_Type::EQUIP_UP, msg.prop_id(), msg.number());
        fire(QelEvent::updateBag);
        break;
    }
  }
  // Fires on every path, including an item_type none of the cases handles.
  fire(QelEvent::RedDot);
}

void BagCtrl::onUseProp(const pro_item::SUseProp* msg) {
  // An empty reply is read as a default message, so its default result code decides between
  // failure and success.
  const auto& m = msg ? *msg : pro_item::SUseProp::default_instance();
  if (m.ret() != error_message::SUCCESS) {
    if (context_.hooks.showError) context_.hooks.showError(m.ret());
    fire(QelEvent::useItemFailed);
    return;
  }
  fire(QelEvent::useItem);
  // Each reward is queued as its own small tip, unlike decomposition and rebirth, which show
  // theirs together in one popup.
  if (context_.hooks.queueRewardTip)
    for (const RewardEntry& reward : toRewardEntries(m.rewards())) context_.hooks.queueRewardTip(reward);
  // Widened first, so the products below are computed in long long.
  const long long used = m.use_number();
  const Language& texts = context_.language;
  // The texts name the total gained, not the number used: three used give 75 for TL (25 each), 30
  // for JL (10 each) and 3 for QSJ. The two BAOJU texts take no number, and other props show no
  // toast.
  switch (m.prop_id()) {
    case Define::AddTL_ID: toast(fillText(texts.text("USE", "TL"), {25 * used})); break;
    case Define::AddJL_ID: toast(fillText(texts.text("USE", "JL"), {10 * used})); break;
    case Define::AddQSJ_ID: toast(fillText(texts.text("USE", "QSJ"), {used})); break;
    case Define::BAOJU_ID_1: toast(texts.text("USE", "XYC1")); break;
    case Define::BAOJU_ID_2: toast(texts.text("USE", "XYC2")); break;
    default: break;
  }
}

}  // namespace app
