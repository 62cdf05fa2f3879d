/*
 * Forwards scene changes, navigation and item popups to hooks kept in one shared table. An empty
 * hook makes the call do nothing, or answer false for kitIsIos.
 */
#include "app/screens/kit/KitRoutes.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

namespace app {

KitRoutes& kitRoutes() {
  // Built on first use, so hooks can be filled in whatever order the program's other statics are
  // set up.
  static KitRoutes routes;
  return routes;
}

void kitEnterScene(std::string_view scene) {
  // The kit's own hook wins; the model's service is asked only when that hook is empty.
  if (kitRoutes().enterScene) {
    kitRoutes().enterScene(scene);
  } else if (DyDataManager* model = uiKit().model; model && model->services().enterScene) {
    model->services().enterScene(scene);
  }
}

void kitDirectlyGoto(int navigationId) {
  if (kitRoutes().directlyGoto) kitRoutes().directlyGoto(navigationId);
}

void kitShowItemInfo(std::int64_t itemId, int kind) {
  if (kitRoutes().showItemInfo) kitRoutes().showItemInfo(itemId, kind);
}

bool kitIsIos() { return kitRoutes().isIos && kitRoutes().isIos(); }

void kitShowPowerGain() {
  DyDataManager* model = uiKit().model;
  if (model == nullptr) return;
  MoveMessage::showPower(TeamPower(*model).getAscensionPower());
}

}  // namespace app
