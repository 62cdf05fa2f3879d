/*
 * Draws the awaken chest on a host node and carries a draw from the button to its rewards. A press
 * goes through chest_, which checks it and remembers its price, and is then sent to the server.
 * The reply comes back through the handler from listenReply, is applied to the shared record, and
 * setData redraws everything from that record. The host has to register the two listeners itself
 * and undo them before the panel goes, as both capture it by plain pointer.
 */
#include "app/screens/Call/AwakenChestPanel.h"

#include "app/base/TextFormat.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace app {

namespace {
// Player level from which the marker for a free draw is shown.
constexpr int kChestDotLevel = 40;
void run(const std::function<void()>& action) {
  if (action) action();
}
}  // namespace

AwakenChestPanel::AwakenChestPanel(engine::Node& host, pro_lottery::LotteryData* record, int vipLevel, Actions actions)
    : host_(host), chest_(AwakenChest::Services{callTables(), heldItem, shortageText, vipLevel}) {
  chest_.use(record);
  uimap_ = UiBuilder::shared().createSceneNode("Lucky_draw/chest_awake");
  // Without the layout no buttons are wired and nothing is drawn, though the panel still exists
  // and chest_ has its record.
  if (!uimap_.root()) return;
  host_.addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([back = actions.back] { run(back); });
  }
  if (auto* armature = dynamic_cast<engine::ArmatureNode*>(uimap_.find("ArmatureNode_awake_1"))) {
    armature->setVisible(true);
    armature->animation().stop();
  }
  // The layout's texts serve as formats and are read once, before setData overwrites them. Read
  // later, they would hold filled-in numbers instead of places to fill.
  dayFormat_ = cell::textOf(uimap_, "Text_day_num");
  awakeFormat_ = cell::textOf(uimap_, "Text_awake");
  soulFormat_ = cell::textOf(uimap_, "Text_soul");
  onRelease(uimap_.find("Button_pick_one"), true, [this] { OnButtonTag(AwakenChest::kOne); });
  onRelease(uimap_.find("Button_pick_ten"), true, [this] { OnButtonTag(AwakenChest::kTen); });
  onRelease(uimap_.find("Button_store_morlmonball"), true, [store = actions.store] { run(store); });
  onRelease(uimap_.find("Button_bag_morlmonball"), true, [bag = actions.bag] { run(bag); });
  setData();
}

std::function<void()> AwakenChestPanel::listenReply() {
  return kitOnReply(game_cmd::SLottery, [this](const pro_lottery::SLottery* reply) {
    if (reply) onReply(*reply);
  });
}

engine::ListenerRegistration AwakenChestPanel::listenOnceMore() {
  return engine::eventDispatcher().addCustom(GetResultLayer::kOnceMore, [this](const engine::CustomEvent& event) {
    // The pointer form of any_cast gives null for a payload that is not an int, so such an event
    // is ignored instead of throwing.
    if (const int* tag = std::any_cast<int>(&event.payload)) OnButtonTag(*tag);
  }, 1);
}

void AwakenChestPanel::setVipLevel(int vipLevel) {
  chest_.setVipLevel(vipLevel);
  setData();
}

void AwakenChestPanel::setData() {
  const AwakenChest& chest = chest_;
  cell::setText(uimap_, "Text_day_num", fillText(dayFormat_, {static_cast<long long>(chest.dayShown()), static_cast<long long>(chest.cap())}));
  cell::setText(uimap_, "Text_awake", fillText(awakeFormat_, {static_cast<long long>(chest.awakeLeft())}));
  cell::setText(uimap_, "Text_soul", fillText(soulFormat_, {static_cast<long long>(chest.soulLeft())}));
  const bool free = chest.freeNow();
  cell::setText(uimap_, "Text_pick_one", thomasText(free ? "freethis" : "OpenOneCount"));
  const std::pair<int, const char*> prices[] = {{AwakenChest::kOne, "pick_one"}, {AwakenChest::kTen, "pick_ten"}};
  for (auto [tag, suffix] : prices) {
    const LotteryRow& r = chest.row(tag);
    const std::string icon = std::string("Image_diamond_") + suffix, label = std::string("Text_diamond_") + suffix;
    const std::int64_t keys = heldItem(r.prop_id);
    // Keys are shown as the price only when they cover the whole draw. With a prop_number of 10,
    // holding 9 shows the diamond price, while holding 10 shows "10/10".
    if (keys < r.prop_number) {
      cell::setImage(uimap_, icon, "UI/icon/daoju/39002.png");
      cell::setText(uimap_, label, std::to_string(r.diamond_num));
      // The colour tells whether the diamonds held cover the price; holding exactly the price
      // counts as payable.
      cell::setTextColor(uimap_, label, heldItem(kDiamondItem) < r.diamond_num ? kShortPrice : kPayablePrice);
    } else {
      cell::setImage(uimap_, icon, "UI/icon/daoju/" + std::to_string(r.prop_id) + ".png");
      cell::setText(uimap_, label, std::to_string(keys) + "/" + std::to_string(r.prop_number));
    }
    // A free single draw hides its price, while the ten draw's price stays visible.
    const bool shown = tag == AwakenChest::kTen || !free;
    cell::setVisible(uimap_, icon, shown);
    cell::setVisible(uimap_, label, shown);
  }
  cell::setVisible(uimap_, "Image_hongdian_chest_awake", free && playerLevel() >= kChestDotLevel);
}

void AwakenChestPanel::OnButtonTag(int tag) {
  // Only Send reaches the server: an ignored press ends silently and one over the cap shows a
  // message. The press is remembered in chest_, and onReply reads its currency, hint and amounts
  // from there.
  switch (chest_.press(tag)) {
    case AwakenChest::Verdict::Ignored: return;
    case AwakenChest::Verdict::OverCap: MoveMessage::show(thomasText("NumberIsNotEnoughCanNotOpen")); return;
    case AwakenChest::Verdict::Send: break;
  }
  pro_lottery::CLottery msg;
  msg.set_lottery_config_id(tag);
  kitSend(game_cmd::CLottery, msg, true);
}

void AwakenChestPanel::onReply(const pro_lottery::SLottery& reply) {
  const int tag = reply.lottery_config_id();
  // The handler hears replies to other lotteries too, so anything but this chest's two tags is
  // dropped before its result code is looked at.
  if (tag != AwakenChest::kOne && tag != AwakenChest::kTen) return;
  if (reply.ret() == error_message::PROP_NOTENOUGH) {
    // Short of diamonds, the player is offered a recharge; short of anything else, the hint of the
    // last press is shown. An alert closed without an answer counts as no, and the recharge step
    // is skipped when payCheckToShow is not set.
    if (chest_.lastPress().currency == kDiamondItem) {
      Alert::show("", thomasText("DiamondIsNotAndRecharge"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
        if (yes.value_or(false) && uiKit().payCheckToShow) uiKit().payCheckToShow();
      });
    } else {
      MoveMessage::show(chest_.lastPress().hint);
    }
    return;
  }
  if (reply.ret() != error_message::SUCCESS) return MoveMessage::showret(reply.ret());
  // The record is updated before the redraw, so the counters and prices show the state after the
  // draw. A reply that apply turns down changes nothing on screen and opens no popup.
  if (!chest_.apply(reply)) return;
  setData();
  // The popup plays the opening and shows the rewards once the chest is open.
  auto armature = uimap_.shared<engine::ArmatureNode>("ArmatureNode_awake_1");
  if (armature) armature->setVisible(true);
  kitSound("Effect_juexingbox");
  const CapsuleMachines::Press& press = chest_.lastPress();
  std::vector<RewardInfo> rewards;
  for (const auto& r : reply.rewards()) rewards.push_back(RewardInfo::fromProto(r));
  // The popup gets its own copy of the price and shares ownership of the armature, so neither
  // depends on what chest_ remembers later.
  host_.addChild(std::make_shared<GetResultLayer>(std::move(rewards), GetResultLayer::Price{press.currency, press.held, press.need, press.hint}, tag,
                                                 std::move(armature)),
                 20);
}

}  // namespace app
