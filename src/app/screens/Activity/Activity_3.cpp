/*
 * Passes the typed code to sendPackCode and shows each reward in the server's reply as a toast.
 * The page keeps no state besides its node map, so nothing has to be redrawn after a reply.
 */
#include "app/screens/Activity/Activity_3.h"

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {

engine::NodePtr Activity_3::create(ActivityData&, int, PublicTopNode*, int) {
  map_ = UiBuilder::shared().createCellNode("Activity/exchange");
  onRelease(map_.find("Button_exchange"), true, [this] { exchange(); });
  return map_.root();
}

void Activity_3::exchange() {
  sendPackCode(map_.at<engine::TextField>("TextField_1").string());
}

void Activity_3::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  // The refusal test comes before the command test, so a refusal is handled whichever command it
  // answers.
  if (reportRefusal(msg)) return;
  if (cmd != game_cmd::SPackCodeReward) return;
  // A reply that does not hold the expected message type gives null here and shows no toast.
  if (const auto* reply = msg.as<pro_player::SPackCodeReward>())
    for (const auto& reward : reply->rewards()) RewardTip::addToShow(RewardInfo::fromProto(reward));
}

void Activity_3::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
