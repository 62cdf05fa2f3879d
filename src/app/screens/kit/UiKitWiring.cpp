/*
 * Fills the hooks through which the kit reaches the game connection and the player's data, and
 * those through which controllers show rewards.
 */
#include "app/screens/kit/UiKitWiring.h"

#include "app/controllers/ControllerContext.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"

#include "packages/net/NetEngine.h"

namespace app {

// Sets the model, `send`, `listen` and `showError`; the kit's other hooks keep what they hold. The
// kit stores the model's address and the functions hold `net` by reference, so both must outlive
// their use through the kit.
void connectUiKit(packages::net::NetEngine& net, DyDataManager& model) {
  UiKitServices& kit = uiKit();
  kit.model = &model;
  kit.send = [&net](std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting) {
    net.sendMessage(cmd, &msg, waiting);
  };
  // The connection keeps one handler per reply: the one registered last answers, and a removal
  // removes whatever is registered then.
  kit.listen = [&net](std::uint32_t cmd, UiKitServices::ReplyHandler handler) {
    net.unregisterCallback(cmd);
    net.registerCallback(cmd, std::move(handler));
    return std::function<void()>([&net, cmd] { net.unregisterCallback(cmd); });
  };
  kit.showError = [](int ret) { ErrMessage::show(ret); };
}

void connectRewardHooks(ControllerHooks& hooks) {
  hooks.showRewards = [](const std::vector<RewardEntry>& rewards) { RewardAlert::show(rewards); };
  hooks.queueRewardTip = [](const RewardEntry& reward) { RewardTip::addToShow(reward); };
}

}  // namespace app
