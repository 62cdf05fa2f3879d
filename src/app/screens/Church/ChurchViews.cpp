/*
 * Makes the church scene reachable by its registered name and through a road that tests the
 * player's level first. The road's result tells the caller whether the test passed: false comes
 * with a toast that names the level needed.
 */
#include "app/screens/Church/ChurchViews.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Define.h"
#include "app/roads/ChurchRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Church/ChurchScene.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include <string>

namespace app {

void registerChurchViews() {
  ViewRegistry::shared().add<ChurchScene>("ChurchScene");
  Roads::shared().add(std::string(church_road::GotoChurchScene), [](const std::any&) -> std::any {
    constexpr int kOpen = Define::Function_Open_Level::Church;
    // A player exactly at kOpen gets in; the toast is filled from the same constant, so text and
    // test cannot drift apart.
    if (kitPlayerLevel() < kOpen) {
      MoveMessage::show(fillText(kitText("churchui", "church_open_level"), {TextArg(static_cast<long long>(kOpen))}));
      return false;
    }
    if (kitRoutes().enterScene) kitRoutes().enterScene("ChurchScene");
    return true;
  });
}

}  // namespace app
