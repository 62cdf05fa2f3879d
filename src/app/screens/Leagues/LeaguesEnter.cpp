/*
 * Offers league registration for the war in a popup. Registering sends a request and waits for the
 * reply, while the other button reports false at once; both paths close the popup before calling
 * back.
 */
#include "app/screens/Leagues/LeaguesEnter.h"

#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

namespace app {

LeaguesEnter::LeaguesEnter(std::function<void(bool)> callback) : UILayer(true), callback_(std::move(callback)) {
  setName("LeaguesEnter");
  auto& map = buildLayout("League/league_war/Node_baoming");
  onRelease(map.find("Button_baoming"), true, [] { kitSend(game_cmd::CGuildReg, pro_guild_fight::CGuildReg()); });
  onRelease(map.find("Button_shbm"), true, [this] {
    // OnExit() clears callback_, so a copy is taken first and called last.
    auto callback = callback_;
    OnExit();
    if (callback) callback(false);
  });
  openEffect();
}

void LeaguesEnter::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SGuildReg, [this](const pro_guild_fight::SGuildReg* reply) {
      const int ret = league_kit::retOf(reply);
      // The result message is shown for success as well as refusal.
      MoveMessage::showret(ret);
      auto callback = callback_;
      OnExit();
      if (callback) callback(ret == error_message::SUCCESS);
    });
  });
}

void LeaguesEnter::OnExit() {
  callback_ = nullptr;
  close();
}

}  // namespace app
