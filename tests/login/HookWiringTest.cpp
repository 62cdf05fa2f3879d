// Every hook the controllers, the data model, the UI kit and the result-code display declare is
// filled by the client as it starts (a hook left empty would make its feature silently do
// nothing), and the hooks reach what answers them.
#include "login/ClientDriver.h"

#include "app/application/Startup/ClientHooks.h"
#include "app/application/Startup/GameLink.h"
#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/RemoteLog.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"

#include "fight/BattleController.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/HeroRecordJson.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Names of the hooks of one group that are empty.
class UnsetHooks {
 public:
  template <typename Hook>
  UnsetHooks& check(const char* name, const Hook& hook) {
    if (!hook) unset.emplace_back(name);
    return *this;
  }
  std::vector<std::string> unset;
};

#define HOOK(owner, member) check(#member, (owner).member)

class HookWiring : public ::testing::Test {
 protected:
  void SetUp() override { driver.startClient(); }
  logintest::ClientDriver driver;
};

TEST_F(HookWiring, TheStartedClientLeavesNoHookUnset) {
  auto& link = driver.client().link();
  const app::ControllerHooks& c = link.controllers().hooks;
  UnsetHooks controllers;
  controllers.HOOK(c, showError).HOOK(c, messageBox).HOOK(c, restart).HOOK(c, sdkSetUserInfo).HOOK(c, analytics)
      .HOOK(c, worldBossInit).HOOK(c, preloadSounds).HOOK(c, toast).HOOK(c, showRewards).HOOK(c, queueRewardTip)
      .HOOK(c, bondTipOrPowerGain).HOOK(c, dispatchCustom).HOOK(c, setStrikeConfigId).HOOK(c, saveFightTeams)
      .HOOK(c, enterScene).HOOK(c, showPopup).HOOK(c, remoteLog).HOOK(c, serverTimeSet);
  EXPECT_EQ(controllers.unset, std::vector<std::string>{}) << "controller hooks";

  const app::DataServices& d = link.data().services();
  UnsetHooks data;
  data.HOOK(d, fireEvent).HOOK(d, sendMessage).HOOK(d, serverTime).HOOK(d, countdownText).HOOK(d, text)
      .HOOK(d, toast).HOOK(d, enterScene).HOOK(d, openBatchUse).HOOK(d, setPendingGoods).HOOK(d, setFeatureFlag)
      .HOOK(d, navigationJump).HOOK(d, visitedPlayerId).HOOK(d, ownsMaster).HOOK(d, warn);
  EXPECT_EQ(data.unset, std::vector<std::string>{}) << "data services";

  const app::UiKitServices& k = app::uiKit();
  UnsetHooks kit;
  kit.HOOK(k, model).HOOK(k, send).HOOK(k, listen).HOOK(k, showError).HOOK(k, openGetWay).HOOK(k, showGuide)
      .HOOK(k, payShowCheck).HOOK(k, payCheckToShow).HOOK(k, hiddenTriesBought).HOOK(k, hiddenTriesPurchased).HOOK(k, guildActionPointsBought)
      .HOOK(k, towerAllRewards).HOOK(k, resetTowerAllRewards).HOOK(k, towerFloorCount);
  EXPECT_EQ(kit.unset, std::vector<std::string>{}) << "kit services";

  const app::KitRoutes& r = app::kitRoutes();
  UnsetHooks routes;
  routes.HOOK(r, enterScene).HOOK(r, directlyGoto).HOOK(r, showProfile).HOOK(r, sendDailyActivityMsg)
      .HOOK(r, showRecharge).HOOK(r, addEnergy).HOOK(r, addVigor).HOOK(r, useNewDan).HOOK(r, isIos)
      .HOOK(r, platformName).HOOK(r, developerBuild).HOOK(r, showItemInfo);
  EXPECT_EQ(routes.unset, std::vector<std::string>{}) << "kit routes";

  const app::ErrMessageHooks& e = app::ErrMessage::hooks();
  UnsetHooks errors;
  errors.HOOK(e, battleLog).HOOK(e, uploadBattleLog).HOOK(e, enterHome).HOOK(e, restart).HOOK(e, guildHasOutText);
  EXPECT_EQ(errors.unset, std::vector<std::string>{}) << "result-code display";

  const app::AppHooks& a = driver.client().myApp().hooks();
  UnsetHooks application;
  application.HOOK(a, clearCache).HOOK(a, resetNet).HOOK(a, cleanModels).HOOK(a, resetData).HOOK(a, clearTimers)
      .HOOK(a, resetSdk).HOOK(a, netEnterBackground).HOOK(a, netBackToForeground).HOOK(a, dispatchBackgroundEvent)
      .HOOK(a, stopAllSound);
  EXPECT_EQ(application.unset, std::vector<std::string>{}) << "application";
}

// A road whose feature is not built yet logs once and does nothing; once the feature adds it,
// the same hook reaches it without any other change.
TEST_F(HookWiring, ARoadNotBuiltLogsOnceThenConnectsWhenAdded) {
  std::vector<std::string> warnings;
  engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning && text.find(app::road::GetWayLayer) != std::string_view::npos)
      warnings.emplace_back(text);
  });
  app::Roads::shared().remove(app::road::GetWayLayer);
  app::uiKit().openGetWay(1001, 1);
  app::uiKit().openGetWay(1002, 1);
  EXPECT_EQ(warnings.size(), 1u);

  std::vector<std::int64_t> opened;
  app::Roads::shared().add(std::string(app::road::GetWayLayer), [&](const std::any& args) {
    opened.push_back(std::any_cast<const app::GetWay&>(args).itemId);
    return std::any();
  });
  app::uiKit().openGetWay(1003, 2);
  EXPECT_EQ(opened, std::vector<std::int64_t>{1003});
  app::Roads::shared().remove(app::road::GetWayLayer);
  engine::setLogSink({});
}

// A battle the server computed differently is reported with the log of the battle the client
// ran: its packs and draws reach the log server's form, not an empty text.
TEST(DesyncReport, CarriesTheLogOfTheLastBattleToTheUploadForm) {
  logintest::ClientDriver driver({.remoteLog = true});
  driver.startClient();
  ASSERT_TRUE(driver.runUntil([&] { return driver.sceneName() == "MainScene"; }));  // origin info read

  fight::MemoryTables tables;
  fight::LoadBattleTables(testsupport::sourceDir() + "/res/data", tables);
  std::ifstream file(testsupport::sourceDir() + "/tests/fight/golden/mode1_timeout.json");
  const nlohmann::json golden = nlohmann::json::parse(file);
  fight::BattleController battle(tables);
  battle.InitBattle(fight::HeroRecordsFromJson(golden["our"]["heros"]),
                    fight::HeroRecordsFromJson(golden["peer"][0]["heros"]), golden["mode"].get<int>(),
                    std::stod(golden["seed"].get<std::string>()));
  for (int step = 0; step < 50 && battle.Update() == fight::FIGHTRESULT::PASS; ++step) {
  }
  const std::string log = battle.GetAllLog();
  ASSERT_GT(log.size(), 100u);
  app::LastBattleLog::keep(log);

  driver.client().link().controllers().hooks.showError(52);  // the battle check failed
  const std::string form = "log=" + app::RemoteLog::compressBattleLog(log) + "&type=2";
  EXPECT_TRUE(driver.runUntil([&] {
    for (const auto& body : driver.http().posted("/log"))
      if (body.find(form) != std::string::npos) return true;
    return false;
  }, 300)) << driver.http().posted("/log").size() << " reports";
  EXPECT_TRUE(driver.alertShown());
}

// The hooks reach the parts that answer them in the running client.
TEST_F(HookWiring, HooksReachTheRunningClient) {
  auto& link = driver.client().link();
  link.controllers().hooks.setStrikeConfigId(88);
  EXPECT_EQ(link.stage().tollgate.strike_config_id, 88);
  link.stage().tollgate.buy_hiden_times = 2;
  EXPECT_EQ(app::uiKit().hiddenTriesBought(), 2);

  int heard = 0;
  auto listener = engine::eventDispatcher().addCustom("Message_FriendRequestNotify", [&](const engine::CustomEvent&) {
    ++heard;
  });
  link.controllers().hooks.dispatchCustom("Message_FriendRequestNotify", {});
  EXPECT_EQ(heard, 1);

  EXPECT_EQ(link.data().services().textOf("updater", "title_fail"), "更新失敗");

  // The chapter-pass popup's badge is the one whose levels are being earned.
  link.data().roleData().player_info().badge_lv = 7;
  EXPECT_EQ(app::global::IconPath().getCurBadgeIcon(), "UI/icon/huizhang/2.png");
}

}  // namespace
