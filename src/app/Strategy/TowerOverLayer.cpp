/*
 * Asks a yes-or-no question and passes the answer to the callback given at construction; either
 * button then closes the popup.
 */
#include "app/Strategy/TowerOverLayer.h"

#include "app/UiBuilder.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

namespace app {

TowerOverLayer::TowerOverLayer(std::function<void(bool)> callback) {
  setName("TowerOverLayer");
  buildLayout("StrategyUIall/StrategyUIView_Tower_choose");
  auto answer = [this, callback](bool yes) {
    // The callback may be empty; it runs before closing starts.
    if (callback) callback(yes);
    closeWithEffect();
  };
  onRelease(uimap_.find("Button_yes"), true, [answer] { answer(true); });
  onRelease(uimap_.find("Button_no"), true, [answer] { answer(false); });
  openEffect();
}

}  // namespace app
