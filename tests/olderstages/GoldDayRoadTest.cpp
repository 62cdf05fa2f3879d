// The gold stage's day in the running client against the local server: a quick challenge and a
// claimed tier from the earlier daily-stage screen, the day's damage and tiers read again after a
// restart of the client, and both back at 0 on client and server at the server's midnight.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/OlderStages/GoldTollgateInfoLayer.h"
#include "app/screens/OlderStages/GoldTollgateRewardLayer.h"
#include "app/screens/OlderStages/TollgateDailyLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-29 23:59:00 in the server's zone (UTC+8).
constexpr std::int64_t kGoldDayMinuteBeforeMidnight = 1798473600 + 24 * 3600 - 60;
constexpr std::int64_t kQuickDamage = 60 * 5000;  // level 60

template <class T>
T* childOf(engine::Node& parent) {
  for (const auto& child : parent.children())
    if (auto* found = dynamic_cast<T*>(child.get())) return found;
  return nullptr;
}

class GoldDayRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.player.info.set_level(60);
      o.clock = [this] { return now; };
    };
    driver = std::make_unique<logintest::ClientDriver>(setup);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }
  app::DyTollgate& records() { return driver->client().link().stage().tollgate; }
  // The gold stage's dialog, opened from the earlier daily-stage screen's gold card.
  app::GoldTollgateInfoLayer* openGoldDialog() {
    if (!app::PopupRegistry::shared().show("TollgateDailyLayer")) return nullptr;
    driver->settle();
    engine::Scene* scene = engine::Director::instance().runningScene();
    auto* plan = scene ? childOf<app::TollgateDailyLayer>(*scene) : nullptr;
    if (plan == nullptr || !driver->tap("Image_baseMap_07")) return nullptr;
    driver->settle();
    return childOf<app::GoldTollgateInfoLayer>(*plan);
  }
  void restartClient() {
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice"));
  }

  std::int64_t now = kGoldDayMinuteBeforeMidnight;
  std::unique_ptr<logintest::ClientDriver> driver;
};

TEST_F(GoldDayRoad, TheDaysDamageAndTiersSurviveARestartAndEndAtServerMidnight) {
  app::GoldTollgateInfoLayer* dialog = openGoldDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(driver->tap("Button_quickChallenge"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_EQ(records().gold_gate_hurt, kQuickDamage);

  ASSERT_TRUE(driver->tap("Button_rewardView"));
  driver->settle();
  auto* tiers = childOf<app::GoldTollgateRewardLayer>(*dialog);
  ASSERT_NE(tiers, nullptr);
  ASSERT_TRUE(driver->tap(*tiers->row(0).find("Button_get")));
  ASSERT_TRUE(driver->runUntil([&] { return records().gold_gate_reward == 1; })) << driver->alertText();
  EXPECT_EQ(driver->game().olderStages().claimedTiers(), 1);

  // A restarted client starts from the server's record of the day, not from 0. It logs in 8 s
  // before the server's midnight.
  now = kGoldDayMinuteBeforeMidnight + 52;
  ASSERT_NO_FATAL_FAILURE(restartClient());
  EXPECT_EQ(records().gold_gate_hurt, kQuickDamage);
  EXPECT_EQ(records().gold_gate_reward, 1);
  dialog = openGoldDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(driver->tap("Button_rewardView"));
  driver->settle();
  tiers = childOf<app::GoldTollgateRewardLayer>(*dialog);
  ASSERT_NE(tiers, nullptr);
  EXPECT_EQ(tiers->uimap().at<engine::Text>("Text_todayTotalHurt_N").string(), std::to_string(kQuickDamage));
  EXPECT_FALSE(tiers->row(0).find("Button_get")->isVisible()) << "the claimed tier stays claimed";

  // At midnight the client's day timer and the server both start the day again.
  now += 8;
  ASSERT_TRUE(driver->runUntil([&] { return records().gold_gate_hurt == 0; }, 10 * 60));
  EXPECT_EQ(records().gold_gate_reward, 0);
  EXPECT_EQ(driver->game().olderStages().dayHurt(), 0);

  ASSERT_NO_FATAL_FAILURE(restartClient());
  EXPECT_EQ(records().gold_gate_hurt, 0);
  EXPECT_EQ(records().gold_gate_reward, 0);
}

}  // namespace
