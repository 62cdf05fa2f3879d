// The day's diamond purchases (energy, maze points, a hidden stage's tries) in the running client
// against the local server, over a new login and over the server's midnight: each prompt names
// the price and the count the server will take, and the diamonds it takes are the ones shown.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/KitText.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/VIPLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace {

constexpr int kHiddenStage = 40001;  // cleared by the sample player, so it has a record
constexpr std::int64_t kDiamondItem = 2;
constexpr std::int64_t kMidnightAfterPinnedNoon = logintest::ClientDriver::kPinnedNow + 12 * 3600;

// One kind of purchase: how its prompt opens, the counts of both sides and the text its prompt
// shows before purchase `bought` + 1 (the sample player is VIP 3).
struct DayPurchase {
  const char* what;
  std::function<void()> open;
  std::function<int(logintest::ClientDriver&)> clientCount;
  std::function<int(logintest::ClientDriver&)> serverCount;
  std::array<std::int64_t, 3> prices;  // of the day's first three purchases (st_consume)
  std::function<std::string(std::int64_t price, int bought)> offer;
};

app::RoleData& role(logintest::ClientDriver& driver) { return driver.client().link().data().roleData(); }

const std::array<DayPurchase, 3>& dayPurchases() {
  static const std::array<DayPurchase, 3> purchases{{
      {"energy", [] { app::VIPLayer::showBuyEnergy(); },
       [](logintest::ClientDriver& d) { return role(d).vip_info().buy_energy_times; },
       [](logintest::ClientDriver& d) { return d.game().energyPurchases().boughtToday(); },
       {50, 100, 100},
       [](std::int64_t price, int bought) {
         // VIP 3 allows five, and one purchase more than that.
         return app::fillText(app::kitText("energyui", "diamond_spend_buy"), {price, static_cast<long long>(bought), 6LL - bought});
       }},
      {"maze points", [] { app::PlayMaze::show(); },
       [](logintest::ClientDriver& d) { return role(d).vip_info().buy_maze_point_times; },
       [](logintest::ClientDriver& d) { return d.game().maze().pointsBoughtToday(); },
       {20, 40, 60},
       [](std::int64_t price, int bought) {
         return app::fillText(app::kitText("Labyrinthui", "diamond_spend_buymaze"), {price, static_cast<long long>(bought), 6LL - bought});
       }},
      {"hidden-stage tries", [] { app::VIPLayer::checkBuyHideTollgateTimes(kHiddenStage); },
       [](logintest::ClientDriver& d) { return d.client().link().stage().tollgate.buy_hiden_times; },
       [](logintest::ClientDriver& d) { return d.game().hiddenStages().boughtToday(); },
       {20, 40, 80},
       [](std::int64_t price, int bought) {
         // Three a day at VIP 3, each giving back the stage's three tries.
         return app::fillText(app::kitText("energyui", "hide_tollgate_times_alert"), {price, 3LL, 3LL - bought});
       }},
  }};
  return purchases;
}

class DayPurchaseCounts : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<logintest::ClientDriver>(logintest::ServerSetup{.adjust = [now = now](devserver::GameServer::Options& o) {
      o.player.info.set_diamond(5000);
      o.clock = [now] { return now->load(); };
    }});
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("day-buyer")) << driver->alertText();
  }
  std::int64_t serverDiamonds() { return driver->game().goods().count(devserver::PlayerGoods::kItem, kDiamondItem); }
  // Energy and maze points are bought only well below their ceilings: both sides hold none.
  void emptyStocks() {
    driver->game().player().info.set_energy(0);
    driver->game().player().info.set_maze_point(0);
    role(*driver).player_info().energy = 0;
    role(*driver).player_info().maze_point = 0;
  }
  // Opens the purchase's prompt, expects the offer of purchase `bought` + 1 and accepts it; the
  // server must take the price shown and both sides count the purchase.
  void buy(const DayPurchase& p, int bought) {
    SCOPED_TRACE(std::string(p.what) + ", purchase " + std::to_string(bought + 1));
    emptyStocks();
    const std::int64_t before = serverDiamonds();
    p.open();
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 120)) << "no prompt";
    ASSERT_NE(driver->alertText().find(p.offer(p.prices[bought], bought)), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_YES"));
    ASSERT_TRUE(driver->runUntil([&] { return p.clientCount(*driver) == bought + 1; }, 600))
        << driver->alertText() << " (the server counts " << p.serverCount(*driver) << ")";
    EXPECT_EQ(p.serverCount(*driver), bought + 1);
    EXPECT_EQ(serverDiamonds(), before - p.prices[bought]) << "the price shown is the price taken";
  }
  std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(kMidnightAfterPinnedNoon - 3600);
  std::unique_ptr<logintest::ClientDriver> driver;
};

// A new login in the same server day starts the client on the server's counts: the next offer
// is the third purchase of the day, at the third price.
TEST_F(DayPurchaseCounts, ANewLoginOffersTheNextPurchaseOfTheServersDay) {
  for (const DayPurchase& p : dayPurchases()) {
    ASSERT_NO_FATAL_FAILURE(buy(p, 0));
    ASSERT_NO_FATAL_FAILURE(buy(p, 1));
  }
  driver->client().myApp().restart();
  ASSERT_TRUE(driver->logInTo("day-buyer")) << driver->alertText();
  for (const DayPurchase& p : dayPurchases()) {
    ASSERT_TRUE(driver->runUntil([&] { return p.clientCount(*driver) == 2; }, 300))
        << p.what << ": the client counts " << p.clientCount(*driver) << " after the new login";
    ASSERT_NO_FATAL_FAILURE(buy(p, 2));
  }
}

// Kept running across the server's midnight, the client starts its counts again with the
// server's: the day's first purchase is offered at the first price.
TEST_F(DayPurchaseCounts, TheServersMidnightStartsEveryCountAgainOnBothSides) {
  for (const DayPurchase& p : dayPurchases()) ASSERT_NO_FATAL_FAILURE(buy(p, 0));
  now->store(kMidnightAfterPinnedNoon + 1);
  driver->moveClientClock(kMidnightAfterPinnedNoon - 1);
  for (const DayPurchase& p : dayPurchases()) {
    ASSERT_TRUE(driver->runUntil([&] { return p.clientCount(*driver) == 0; }, 300)) << p.what << ": yesterday's count kept";
    ASSERT_NO_FATAL_FAILURE(buy(p, 0));
  }
}

}  // namespace
