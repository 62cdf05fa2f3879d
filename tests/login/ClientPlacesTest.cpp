// The client as it starts fills every place of its service order, the data model it logs in
// with is the one of those places, and a logout resets every data singleton the client holds
// before the next login builds its own.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelInit.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/roads/MyApp.h"
#include "app/roads/SDKCenter.h"

#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> expectedOrder() {
  const auto& order = app::QelInit::registrationOrder();
  return {order.begin(), order.end()};
}

class ClientPlaces : public ::testing::Test {
 protected:
  void SetUp() override { driver.startClient(); }
  bool at(const std::string& scene) { return driver.runUntil([&] { return driver.sceneName() == scene; }); }
  logintest::ClientDriver driver;
};

TEST_F(ClientPlaces, EveryPlaceIsFilledInOrderAndIsWhatTheClientUses) {
  ASSERT_TRUE(at("MainScene"));
  EXPECT_EQ(app::QelInit::created(), expectedOrder());
  auto& link = driver.client().link();
  EXPECT_EQ(app::QelInit::find<app::ConfigData>("ConfigData"), &link.config());
  EXPECT_EQ(app::QelInit::find<app::DyDataManager>("DyDataManager"), &link.data());
  EXPECT_EQ(app::QelInit::find<app::ModelsManager>("ModelsManager"), &link.models());
  EXPECT_EQ(app::QelInit::find<app::SDKCenter>("SDKCenter"), &driver.client().sdk());
  // The update step's run read the switches the launch step downloaded.
  ASSERT_TRUE(driver.tap("Button_confirm"));
  ASSERT_TRUE(at("LoginScene"));
  const auto* switches = app::QelInit::find<app::OpenConfig>("OpenConfig");
  ASSERT_NE(switches, nullptr);
  EXPECT_TRUE(switches->rank);  // published on; a switch the file lacks stays off
  EXPECT_FALSE(switches->need_guide);

  // A reload replaces every place by a fresh copy; the link built with it uses the new ones.
  const auto oldData = app::QelInit::share<app::DyDataManager>("DyDataManager");
  const auto oldSdk = app::QelInit::share<app::SDKCenter>("SDKCenter");
  driver.client().reloadScripts();
  EXPECT_EQ(app::QelInit::created(), expectedOrder());
  EXPECT_NE(app::QelInit::find<app::DyDataManager>("DyDataManager"), oldData.get());
  EXPECT_NE(app::QelInit::find<app::SDKCenter>("SDKCenter"), oldSdk.get());
  EXPECT_EQ(&driver.client().link().data(), app::QelInit::find<app::DyDataManager>("DyDataManager"));
  EXPECT_EQ(&driver.client().sdk(), app::QelInit::find<app::SDKCenter>("SDKCenter"));
}

TEST_F(ClientPlaces, LoginPreparesTheLookupsAndALogoutResetsEverySingleton) {
  ASSERT_TRUE(at("MainScene"));
  ASSERT_TRUE(driver.tap("Button_confirm"));
  ASSERT_TRUE(at("LoginScene"));
  // The login scene prepared the stage lists from the tables before anything asked for them.
  EXPECT_TRUE(driver.client().link().stage().tollgate.hasIndex());

  ASSERT_TRUE(driver.runUntil([&] { return driver.find("TextField_accountInput") != nullptr; }));
  auto* field = dynamic_cast<engine::TextField*>(driver.find("TextField_accountInput"));
  ASSERT_NE(field, nullptr);
  field->setString("places-first");
  ASSERT_TRUE(driver.tap("Button_login"));
  ASSERT_TRUE(driver.runUntil([&] { return driver.find("Button_enter") != nullptr; }));
  ASSERT_TRUE(driver.tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver.alertText();

  auto& link = driver.client().link();
  const auto data = app::QelInit::share<app::DyDataManager>("DyDataManager");
  const std::size_t pets = data->dyHero().heroes().size();
  ASSERT_GT(pets, 0u);
  ASSERT_FALSE(data->bagData().state().stores.empty());
  ASSERT_FALSE(data->roleData().player_info().name.empty());
  auto* stage = &link.stage();
  EXPECT_TRUE(stage->story.hasInit()) << "the stories are grouped at login";
  // Every singleton the client holds answers the registry's reset.
  const std::set<std::string_view> notInTheClient = {"DyChat", "StrategyData", "DyMaze",
                                                     "FriendInteractionData", "LeaguesListData", "LeaguesFightData"};
  for (std::string_view name : data->unattached()) EXPECT_TRUE(notInTheClient.count(name)) << name << " is not reset";

  stage->tollgate.buy_hiden_times = 3;
  stage->fight.seed = 4242;
  driver.client().myApp().restart();
  EXPECT_TRUE(data->dyHero().heroes().empty());
  EXPECT_TRUE(data->bagData().state().stores.empty());
  EXPECT_TRUE(data->roleData().player_info().name.empty());
  EXPECT_EQ(stage->tollgate.buy_hiden_times, 0);
  EXPECT_NE(stage->fight.seed, 4242);
  EXPECT_FALSE(stage->story.hasInit());

  // The next login runs on the services of the next run: a fresh data model, filled once.
  ASSERT_TRUE(driver.logInTo("places-second")) << driver.alertText();
  auto& next = driver.client().link().data();
  EXPECT_NE(&next, data.get());
  EXPECT_EQ(next.dyHero().heroes().size(), pets);
  EXPECT_TRUE(driver.client().link().stage().tollgate.hasIndex());
}

}  // namespace
