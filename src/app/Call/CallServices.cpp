/*
 * Gives the call screens one place to reach the controller, tables, server time, bag counts and
 * player level. The pointer lookups return null while their source is not there, so callers must
 * check them.
 */
#include "app/Call/CallServices.h"

#include "app/DataCenter/BagData.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/Login/LoginServices.h"
#include "app/QelInit.h"
#include "app/ServerTime.h"
#include "app/models/MailCallStrategyCtrl.h"
#include "app/models/ModelsManager.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

namespace app {

CallCtrl* callCtrl() {
  auto* models = LoginServices::current().models;
  if (!models) return nullptr;
  // The controller is found by its type, and the first match wins.
  for (const auto& controller : models->models())
    if (auto* call = dynamic_cast<CallCtrl*>(controller.get())) return call;
  return nullptr;
}

const ConfigData* callTables() { return kitModel() ? &kitModel()->config() : nullptr; }

const ServerTime* callServerTime() { return QelInit::isRunning() ? &global::ServerTime() : nullptr; }

std::int64_t heldItem(std::int64_t itemId) {
  auto* model = kitModel();
  // Without a model the count is 0, the same as holding none.
  return model ? model->bagData().itemNum(itemId, Define::Item_Type::ITEM) : 0;
}

std::string shortageText(std::int64_t itemId) {
  return kitRow("st_prop", itemId).text("name") + kitText("thomas", "Props_NotToy");
}

int playerLevel() { return kitPlayerLevel(); }

}  // namespace app
