/*
 * Builds the first-recharge gift window once, in the constructor, from the reward list of the
 * gift, then lets refresh() choose which button is seen. The claim button just sends a request;
 * nothing changes on screen until a VIPLevel event runs refresh() again. That call finds the gift
 * taken, closes the window and queues the reward toasts, with closing_ making sure this happens
 * once.
 */
#include "app/screens/PayUI/FirstPayUIlayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Recharge/RechargeOffers.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/Panel.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <cstdio>

namespace app {

namespace {
bool giftTaken() { return kitModel() && kitModel()->dyPay().isFirstPayReward(); }
// Pads to two digits as the layout's node names do: ("Node_armature_", 1) gives
// "Node_armature_01".
std::string numbered(const char* prefix, int n) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%02d", prefix, n);
  return name;
}
void voice(const char* name) {
  if (QelInit::isRunning()) global::QelSound().playStorySound(name);
}
}  // namespace

FirstPayUIlayer::FirstPayUIlayer() : UILayer(true) {
  buildLayout("PayUIall/PayUIView_firstPay");
  int models = 0, items = 0;
  for (const RewardInfo& reward : firstRechargeGift(kitModel())) {
    const bool pet = reward.reward_type == static_cast<int>(Define::Reward_Type::RW_HERO) ||
                     reward.reward_type == static_cast<int>(Define::Reward_Type::RW_MASTER);
    if (pet) {
      // The counter moves on even when the layout has no such holder, so a missing node costs that
      // pet its place and the next pet takes the next number.
      auto* holder = uimap_.find(numbered("Node_armature_", ++models));
      if (!holder) continue;
      const int model = kitRow("st_hero", reward.item_id).whole("icon_id");
      if (auto armature = ModelLoader::forClient().loadHeroModle(model)) {
        ModelLoader::forClient().checkAction(*armature, "stand", std::to_string(model));
        holder->addChild(armature);
      }
      // A touch area over the model shows the pet's press tip.
      auto area = std::make_shared<engine::Panel>();
      // Anchored at the middle of its lower edge, the area reaches 50 to each side of the holder's
      // origin and 300 upwards, over a model standing there.
      area->setContentSize({100, 300});
      area->setAnchorPoint({0.5f, 0});
      area->setTouchEnabled(true);
      holder->addChild(area);
      TipUIHelper::registTip(reward.reward_type, reward.item_id, *area);
    } else {
      auto* node = uimap_.find(numbered("ProjectNode_item_", ++items));
      if (!node) continue;
      UiMap cell = CellHelper::initWithNode(node->sharedPtr());
      CellHelper::setReward(cell, reward, true);
    }
  }
  // Hides the item cells left over: with two items it starts at "ProjectNode_item_03" and stops at
  // the first number the layout lacks, so the cells must be numbered without gaps.
  for (int k = items + 1; auto* unused = uimap_.find(numbered("ProjectNode_item_", k)); ++k) unused->setVisible(false);
  onRelease(uimap_.find("Button_getReward"), true, [] {
    if (giftTaken()) return MoveMessage::show(kitText("vipui", "vip_has_got_first_reward"));
    pro_player::CFetchFirstPayReward msg;
    kitSend(game_cmd::CFetchFirstPayReward, msg);
  });
  onRelease(uimap_.find("Button_payGet"), true, [] { PayUIlayer::checkToShow(); });
  onRelease(uimap_.find("Button_X"), true, [this] {
    if (!giftTaken()) voice("5003_2");
    closeWithEffect();
  });
  whileShown([this] { return kitOnEvent(QelEvent::VIPLevel, this, [this] { refresh(); }); });
  whileShown([this] {
    // The window's own timeline loops while it is shown.
    if (uimap_.animation()) uimap_.animation()->gotoFrameAndPlay(0, true);
    // The function returned here is the undo of the step above: it pauses the timeline when the
    // window is no longer shown.
    return std::function<void()>([this] {
      if (uimap_.animation()) uimap_.animation()->pause();
    });
  });
  refresh();
  openEffect();
  voice("5003_1");
}

void FirstPayUIlayer::refresh() {
  // Further VIPLevel events may arrive while the window goes away; without this check they would
  // queue the rewards again.
  if (closing_) return;
  if (giftTaken()) {
    uimap_.at<engine::Node>("Node_getReward").setVisible(false);
    uimap_.at<engine::Node>("Node_payGet").setVisible(false);
    closing_ = true;
    // Holds the window until this method returns, since close() may give up the last other
    // reference to it.
    auto keep = shared_from_this();
    close();
    for (const RewardInfo& reward : firstRechargeGift(kitModel())) RewardTip::addToShow(reward);
    return;
  }
  // Without a model this is false, so the buy button is the one shown.
  const bool charged = kitModel() && kitModel()->roleData().player_info().charge > 0;
  uimap_.at<engine::Node>("Node_getReward").setVisible(charged);
  uimap_.at<engine::Node>("Node_payGet").setVisible(!charged);
}

}  // namespace app
