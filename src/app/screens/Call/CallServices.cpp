/*
 * Gives the draw screens short access to the running client: its call controller, tables, clock,
 * item counts and player values, and the two summon requests. The client is looked up at the time
 * of the call, and readers such as callTables and heldItem return null or 0 without it, so callers
 * have to check the pointers.
 */
#include "app/screens/Call/CallServices.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/LoginServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UiKit.h"

#include "engine/platform/FileUtils.h"
#include "packages/proto/GameCmd.h"

#include "pro_lottery.pb.h"

namespace app {

CallCtrl* callCtrl() {
  auto* models = LoginServices::current().models;
  if (!models) return nullptr;
  // The controllers are searched by type; the first CallCtrl in the list wins, and a list without
  // one gives null.
  for (const auto& controller : models->models())
    if (auto* call = dynamic_cast<CallCtrl*>(controller.get())) return call;
  return nullptr;
}

const ConfigData* callTables() { return kitModel() ? &kitModel()->config() : nullptr; }

// The running check comes before the global clock is reached.
const ServerTime* callServerTime() { return QelInit::isRunning() ? &global::ServerTime() : nullptr; }

std::int64_t heldItem(std::int64_t itemId) {
  auto* model = kitModel();
  return model ? model->bagData().itemNum(itemId, Define::Item_Type::ITEM) : 0;
}

std::string shortageText(std::int64_t itemId) {
  // The two texts are joined without a space, so any gap has to come from the texts themselves.
  return kitRow("st_prop", itemId).text("name") + kitText("thomas", "Props_NotToy");
}

int playerLevel() { return kitPlayerLevel(); }

int playerVipLevel() {
  auto* model = kitModel();
  return model ? model->roleData().vip_info().vip_level : 0;
}

ModelLoader callModels() { return ModelLoader::forClient(); }

std::int64_t playerDiamonds() {
  auto* model = kitModel();
  return model ? model->roleData().player_info().diamond : 0;
}

void sendSummon(const std::string& lotteryType) {
  pro_lottery::CLottery msg;
  msg.set_lottery_type(lotteryType);
  kitSend(game_cmd::CLottery, msg, true);
}

void sendLimitSummon(int configId) {
  pro_lottery::CLimitLottery msg;
  msg.set_config_id(configId);
  kitSend(game_cmd::CLimitLottery, msg, true);
}

const std::string& thomasText(std::string_view key) { return kitText("thomas", key); }

}  // namespace app
