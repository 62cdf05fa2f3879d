/*
 * Fills a popup with one reward's icon, name, description and amount, and routes both the button
 * and a tap outside to close. Only the button goes through confirm, which runs the stored action
 * first.
 */
#include "app/Activity/AwardTipLayer.h"

#include "app/DataCenter/RewardInfo.h"
#include "app/public/CellHelper.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

AwardTipLayer::AwardTipLayer(std::int64_t itemId, int rewardType, std::int64_t amount, std::function<void()> action)
    : UILayer(true), action_(std::move(action)) {
  buildLayout("Activity/Node_award_tip");
  if (auto* node = uimap_.find("FileNode_item")) {
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(cell, RewardInfo{rewardType, itemId, amount});
    uimap_.at<engine::Text>("Text_name").setString(CellHelper::frameReward(rewardType, itemId).cfg.text("name"));
    uimap_.at<engine::Text>("Text_desc").setString(CellHelper::frameReward(rewardType, itemId).cfg.text("desc"));
  }
  uimap_.at<engine::Text>("Text_number").setString("x" + std::to_string(amount));
  // Tests the member, because the constructor's parameter has already been moved from.
  uimap_.at<engine::Button>("Button_sure").setTitleText(kitText("handgold", action_ ? "qiandao" : "Sure"));
  onRelease(uimap_.find("Button_sure"), true, [this] { confirm(); });
  // The window swallows its touches so that a tap inside it does not reach the layer's own close
  // handler below.
  if (auto* window = dynamic_cast<engine::Widget*>(uimap_.find("Panel_window"))) window->setSwallowTouches(true);
  onRelease(this, true, [this] { close(); });
  openEffect();
}

void AwardTipLayer::confirm() {
  // The action may drop the last outside reference to this layer; the local one keeps it alive
  // until close has run.
  auto keep = shared_from_this();
  if (action_) action_();
  close();
}

}  // namespace app
