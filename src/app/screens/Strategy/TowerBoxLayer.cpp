/*
 * Shows the three daily boxes and takes a chosen one from tap to reward. A tap closes the
 * `canSelectedBox_` gate, `selectedBox` judges the box and asks for confirmation, and `openBox`
 * plays the chest and sends the request. The reply then either redraws everything with the gate
 * open again or records the box as taken first. Places run from 1 to 3 while `boxes_` is indexed
 * from 0, hence the `place - 1` throughout.
 */
#include "app/screens/Strategy/TowerBoxLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/Strategy/TowerOverLayer.h"
#include "app/screens/Strategy/TowerRewardLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace app {

namespace {

// The frame on which an opened chest is held still, both after its opening animation and when an
// already open box is drawn.
constexpr int kOpenFrame = 25;

// Reads one number from the tower settings, 0 when there is no model or no such row.
int towerConfig(const char* name) {
  DyDataManager* model = kitModel();
  if (model == nullptr) return 0;
  const Row found = model->config().row("st_tower_config", std::string_view(name));
  return found ? found.whole("value") : 0;
}

engine::ArmatureNode* chestOf(UiMap& box) { return dynamic_cast<engine::ArmatureNode*>(box.find("baoxiang")); }

}  // namespace

TowerBoxLayer::TowerBoxLayer() {
  setName("TowerBoxLayer");
  buildLayout("StrategyUIall/StrategyUIView_Tower_box");
  onRelease(uimap_.find("Button_giveUp"), true, [this] { closeWithEffect(); });
  // The costs must be read before `boxInfoInit`, which builds the box records from them.
  costs_ = {towerConfig("second_time_cost"), towerConfig("second_time_vip"), towerConfig("third_time_cost"),
            towerConfig("third_time_vip")};
  boxInfoInit();
  updateBoxState();
  whileShown([this] {
    return kitOnReply(game_cmd::SGiveTowerReward, [this](const pro_tower::SGiveTowerReward* reply) {
      std::vector<TowerReward> rewards;
      if (reply)
        for (const auto& entry : reply->tower_reward_data()) rewards.push_back({entry.id(), entry.type(), entry.num()});
      // A reply that could not be read is handled as a failure, so the choice is released again
      // instead of waiting forever.
      onReply(reply ? reply->ret() : error_message::FAILUE, rewards);
    });
  });
  openEffect();
}

void TowerBoxLayer::boxInfoInit() {
  // Without tower data the boxes are built from zeros in place of the three stored reward values.
  const TrialTowerData* t = BattleServices::current().trialTower;
  boxes_ = t ? trial_tower::boxInfoInit(t->give_reward1, t->give_reward2, t->give_reward3, costs_)
             : trial_tower::boxInfoInit(0, 0, 0, costs_);
}

// Redraws all three boxes from their records and opens the gate again. It also clears
// `selectedBoxIndex_`, so whoever still needs the chosen place must use it before this call.
void TowerBoxLayer::updateBoxState() {
  canSelectedBox_ = true;
  selectedBoxIndex_ = 0;
  for (int i = 1; i <= 3; ++i) {
    engine::Node* node = uimap_.find("ProjectNode_box_0" + std::to_string(i));
    if (node == nullptr) continue;
    UiMap box = createMap(node->shared_from_this());
    const trial_tower::TowerBox& record = boxes_[static_cast<std::size_t>(i - 1)];
    if (engine::ArmatureNode* chest = chestOf(box)) {
      if (record.isOpen) {
        chest->animation().play("dakai", 0);
        chest->animation().gotoAndPause(kOpenFrame);
      } else {
        chest->animation().play("huangdong", 1);
      }
    }
    onRelease(box.find("Panel_touch"), true, [this, i] {
      // The gate drops the taps that come while an earlier choice is still being confirmed, opened
      // or answered.
      if (!canSelectedBox_) return;
      canSelectedBox_ = false;
      selectedBox(i);
    });
    const bool free = record.cost == 0;
    cell::setVisible(box, "Image_free", free);
    cell::setVisible(box, "Image_baseMap_01", !free);
    cell::setVisible(box, "Text_consume_N", !free);
    cell::setText(box, "Text_consume_N", std::to_string(record.cost));
    cell::setVisible(box, "Image_vip4", !free && record.vip_need == 4);
    cell::setVisible(box, "Image_vip8", !free && record.vip_need == 8);
  }
}

// Each outcome must either reopen the gate or hand it to a popup whose "no" reopens it; a path
// that did neither would leave all the boxes dead to taps.
void TowerBoxLayer::selectedBox(int place) {
  const trial_tower::TowerBox& box = boxes_[static_cast<std::size_t>(place - 1)];
  DyDataManager* model = kitModel();
  const int vip = model ? model->roleData().vip_info().vip_level : 0;
  const std::int64_t diamonds = model ? model->roleData().player_info().diamond : 0;
  auto again = [this] { canSelectedBox_ = true; };
  switch (trial_tower::judgeBox(box, vip, diamonds)) {
    case trial_tower::BoxTap::AlreadyOpen:
      MoveMessage::show(kitText("towerui", "box_reward_is_get"));
      return again();
    case trial_tower::BoxTap::VipTooLow:
      MoveMessage::show(kitText("towerui", "vip_not_reach"));
      return again();
    case trial_tower::BoxTap::TooFewDiamonds:
      MoveMessage::show(kitText("not_enough_diamond"));
      return again();
    case trial_tower::BoxTap::Free:
      addChild(std::make_shared<TowerOverLayer>([this, place](bool yes) {
                 if (yes) openBox(place);
                 else canSelectedBox_ = true;
               }),
               5);
      return;
    case trial_tower::BoxTap::AskDiamonds:
      Alert::show("", fillText(kitText("towerui", "open_box_with_diamond"), {static_cast<long long>(box.cost)}), Alert::TYPE_YES_NO,
                  [this, place](std::optional<bool> yes) {
                    // An alert that ends without an answer counts as "no".
                    if (yes.value_or(false)) openBox(place);
                    else canSelectedBox_ = true;
                  });
      return;
  }
}

// Holds the touch lock from here until the request is sent, so nothing else can be pressed during
// the chest animation. The gate stays closed longer, until the reply arrives.
void TowerBoxLayer::openBox(int place) {
  lock_ = TouchLock::shared().hold();
  selectedBoxIndex_ = place;
  // The price is kept apart from the record, because `onReply` updates the records before it
  // reports the purchase.
  give_tower_reward_cost_ = boxes_[static_cast<std::size_t>(place - 1)].cost;
  const int type = boxes_[static_cast<std::size_t>(place - 1)].reward_type;
  auto send = [this, type] {
    pro_tower::CGiveTowerReward request;
    request.set_select(type);
    kitSend(game_cmd::CGiveTowerReward, request);
    lock_.reset();
  };
  engine::Node* node = uimap_.find("ProjectNode_box_0" + std::to_string(place));
  UiMap box = node ? createMap(node->shared_from_this()) : UiMap();
  engine::ArmatureNode* chest = node ? chestOf(box) : nullptr;
  // With no chest to animate the request goes out at once; otherwise it waits for the end of the
  // opening movement.
  if (chest == nullptr) return send();
  chest->animation().play("dakai", 0);
  onMovementEnd(*chest, [chest, send] {
    chest->animation().gotoAndPause(kOpenFrame);
    send();
  });
}

void TowerBoxLayer::onReply(int ret, const std::vector<TowerReward>& rewards) {
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    // The chest is drawn closed again and the choice is free again; nothing was taken.
    updateBoxState();
    return;
  }
  // This has to come before `updateBoxState`, which resets the chosen place to 0, a value
  // `updateBoxInfo` ignores.
  updateBoxInfo(selectedBoxIndex_);
  updateBoxState();
  // Only a box paid with diamonds is reported as a purchase; the free one has cost 0.
  if (give_tower_reward_cost_ > 0)
    if (auto* analytics = QelInit::find<AnalyticsHelp>("AnalyticsHelp"))
      analytics->onPurchase("GiveTowerReward", 1, static_cast<double>(give_tower_reward_cost_));
  addChild(std::make_shared<TowerRewardLayer>(rewards, TrialTowerData::REWARD_TYPE_BOX), 6);
  kitEvent(QelEvent::TowerRewardCallback);
}

void TowerBoxLayer::updateBoxInfo(int place) {
  if (place < 1 || place > 3) return;
  const int type = boxes_[static_cast<std::size_t>(place - 1)].reward_type;
  // The taken type is also written to the shared tower data, from which `boxInfoInit` builds the
  // boxes the next time this popup opens. Each field takes its own type number, so taking type 2
  // sets `give_reward2` to 2.
  if (TrialTowerData* t = BattleServices::current().trialTower) {
    if (type == 1) t->give_reward1 = 1;
    if (type == 2) t->give_reward2 = 2;
    if (type == 3) t->give_reward3 = 3;
  }
  trial_tower::updateBoxInfo(boxes_, place, type, costs_);
}

}  // namespace app
