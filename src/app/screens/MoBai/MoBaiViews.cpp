#include "app/screens/MoBai/MoBaiViews.h"

#include "app/roads/FriendRoads.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/screens/MoBai/MoBaiFriendListLayer.h"
#include "app/screens/MoBai/MoBaiLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

namespace app {

void registerMoBaiViews() {
  constexpr int kPopupZ = 4;
  // The navigation opens it on a friend's home only: worship mode.
  PopupRegistry::shared().add("MoBaiLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<MoBaiLayer>(true); }, kPopupZ);
  // The arena's look at a rival, once the visited-player data holds him: view mode.
  Roads::shared().add(std::string(friend_road::LineupView), [](const std::any&) -> std::any {
    addToRunningScene(std::make_shared<MoBaiLayer>(false), kPopupZ);
    return {};
  });
  Roads::shared().add(std::string(friend_road::FriendListPanel), [](const std::any&) -> std::any {
    addToRunningScene(std::make_shared<MoBaiFriendListLayer>(), kPopupZ);
    return {};
  });
}

}  // namespace app
