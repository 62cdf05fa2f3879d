/*
 * Builds a yes/no popup whose two buttons share one path: the callback, if there is one, hears the
 * answer first, and then the popup closes.
 */
#include "app/screens/Strategy/TowerOverLayer.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

namespace app {

TowerOverLayer::TowerOverLayer(std::function<void(bool)> callback) {
  setName("TowerOverLayer");
  buildLayout("StrategyUIall/StrategyUIView_Tower_choose");
  auto answer = [this, callback](bool yes) {
    if (callback) callback(yes);
    closeWithEffect();
  };
  onRelease(uimap_.find("Button_yes"), true, [answer] { answer(true); });
  onRelease(uimap_.find("Button_no"), true, [answer] { answer(false); });
  openEffect();
}

}  // namespace app
