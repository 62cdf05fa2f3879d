#include "app/screens/Activity/ExchangeAwardLayer.h"

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {

ExchangeAwardLayer::ExchangeAwardLayer() : UILayer(true) {
  // The popup base dims the screen and takes every touch: the page's layout, which has no panel
  // of its own, reads over the dim and nothing under it reacts.
  buildLayout("Activity/exchange");
  onRelease(uimap_.find("Button_exchange"), true, [this] {
    if (auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_1"))) sendPackCode(field->string());
  });
  listen();
}

void ExchangeAwardLayer::onEnter() { UILayer::onEnter(); }

void ExchangeAwardLayer::listen() {
  whileShown([this] {
    return kitOnReply(game_cmd::SPackCodeReward, [this](const pro_player::SPackCodeReward* reply) {
      if (!reply) return;
      // A refused code keeps the popup for another try; an accepted one shows what it granted
      // (the success code itself is no message) and closes the popup.
      if (reply->ret() != error_message::SUCCESS) return ErrMessage::show(reply->ret());
      for (const auto& reward : reply->rewards()) RewardTip::addToShow(RewardInfo::fromProto(reward));
      OnExit();
    });
  });
}

void ExchangeAwardLayer::OnExit() {
  auto keep = shared_from_this();
  removeFromParent();
}

}  // namespace app
