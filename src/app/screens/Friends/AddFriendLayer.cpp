/*
 * Popup that sends a friend request for the typed player name. Sending leaves it open; the no
 * button or a touch on the layer itself closes it through OnExit, which then announces the closing
 * by a custom event.
 */
#include "app/screens/Friends/AddFriendLayer.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"

namespace app {

AddFriendLayer::AddFriendLayer() : UILayer(true) {
  setName("AddFriendLayer");
  auto& map = buildLayout("Haoyou/Node_tianjia");
  onRelease(map.find("Button_tianjiahy"), true, [this] {
    auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_tianjiahy"));
    pro_friend::CFriendRequest msg;
    msg.set_player_name(field ? field->string() : std::string());
    kitSend(game_cmd::CFriendRequest, msg);
  });
  onRelease(map.find("Button_tianjiahy_no"), true, [this] { OnExit(); });
  onRelease(this, true, [this] { OnExit(); });
  openEffect();
}

void AddFriendLayer::OnExit() {
  // Holds a reference so that the layer lives until this method returns, whatever close()
  // releases.
  auto keep = shared_from_this();
  close();
  engine::eventDispatcher().dispatchCustom("Message_ExitAddFriendLayer");
}

}  // namespace app
