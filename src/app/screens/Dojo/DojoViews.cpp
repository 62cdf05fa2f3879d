/*
 * Makes the dojo scene reachable by name and adds a road that checks the player's level before
 * entering.
 */
#include "app/screens/Dojo/DojoViews.h"

#include "app/records/DataCenter/Define.h"
#include "app/roads/DojoRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Dojo/DojoScene.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include <string>

namespace app {

void registerDojoViews() {
  ViewRegistry::shared().add<DojoScene>("DojoScene");
  Roads::shared().add(std::string(dojo_road::GotoDojoScene), [](const std::any&) -> std::any {
    // A player exactly at the opening level passes.
    if (kitPlayerLevel() < Define::Function_Open_Level::Dojo) {
      MoveMessage::show(kitText("homeui", "dojo_open_level"));
      return false;
    }
    // With no enterScene set the road still returns true, so true only means the level sufficed.
    if (kitRoutes().enterScene) kitRoutes().enterScene("DojoScene");
    kitUISound("UI_dakai");
    return true;
  });
}

}  // namespace app
