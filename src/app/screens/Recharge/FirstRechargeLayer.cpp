/*
 * Shows the first-recharge gift with one button that either claims it or leads to the recharge
 * panel. The purchase count read at construction decides both the button's text and its action, so
 * the two agree as long as the window lives. Sending a claim does not close the window; the claim
 * event brings back a result code, and its handler does.
 */
#include "app/screens/Recharge/FirstRechargeLayer.h"

#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/controllers/PayNotices.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/Recharge/RechargeOffers.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {

FirstRechargeLayer::FirstRechargeLayer() : UILayer(true) {
  buildLayout("renwu_vip_paihang/First_recharge");
  // Without a model the count stays 0, so the button leads to the recharge panel.
  if (auto* model = kitModel()) total_ = model->dyPay().getAllTimes();
  uimap_.at<engine::Text>("Text_go").setString(kitText("Recharge", total_ > 0 ? "GoReceive" : "GoRechanrge"));
  onRelease(uimap_.find("Button_go"), true, [this] { onGo(); });
  // A release anywhere else on the window closes it.
  onRelease(this, true, [this] {
    auto keep = shared_from_this();
    close();
  });
  whileShown([this] {
    fillRewards();
    // Held by shared pointer so that the returned undo function can be copied and still ends this
    // one registration.
    auto registration = std::make_shared<engine::ListenerRegistration>(engine::eventDispatcher().addCustom(
        std::string(pay_notice::FirstPayClaimed), [this](const engine::CustomEvent& event) {
          if (const int* ret = std::any_cast<int>(&event.payload)) onClaimed(*ret);
        }));
    return [registration] { registration->reset(); };
  });
}

// Walks the cells from number 0 until the layout has no next one: with 4 cells and 3 rewards,
// cells 0 to 2 are filled and cell 3 is hidden. Rewards beyond the last cell are not shown.
void FirstRechargeLayer::fillRewards() {
  const auto rewards = firstRechargeGift(kitModel());
  for (std::size_t k = 0;; ++k) {
    auto* node = uimap_.find("FileNode_recharge_reward_" + std::to_string(k));
    if (!node) break;
    node->setVisible(k < rewards.size());
    if (k >= rewards.size()) continue;
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(cell, rewards[k].reward_type, rewards[k].item_id, rewards[k].number, true);
  }
}

void FirstRechargeLayer::onGo() {
  if (total_ > 0) {
    pro_player::CFetchFirstPayReward msg;
    return kitSend(game_cmd::CFetchFirstPayReward, msg);
  }
  // Keeps the window alive until this method returns, since closing may release its last owner.
  auto keep = shared_from_this();
  close();
  PopupRegistry::shared().show("RechargeLayer");
}

void FirstRechargeLayer::onClaimed(int ret) {
  auto keep = shared_from_this();
  if (ret == 0) {
    if (QelInit::isRunning()) global::QelSound().playStorySound("5003_3");
    RewardAlert::show(firstRechargeGift(kitModel()));
  }
  close();
}

}  // namespace app
