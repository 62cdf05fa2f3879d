// The gold hand in the running client against the local server: the day's count and its fees
// come from the server (purchases on the hand of midas page count), a ten-buy that the server
// answers wholly and one it refuses in part, which still ends with the results that came once
// the rows of the first have left, and the ten-buy at the cap.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Activity/Activity.h"
#include "app/screens/Activity/Activity_22.h"
#include "app/screens/GoldHand/GoldhandLayer.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "packages/proto/GameCmd.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using app::GoldhandLayer;

class GoldHandRoad : public logintest::GameRoad {
 protected:
  app::DyDataManager& data() { return driver->client().link().data(); }
  GoldhandLayer* hand() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<GoldhandLayer*>(child.get())) return layer;
    return nullptr;
  }
  bool pressEnded() { return driver->runUntil([&] { return hand() && hand()->ready(); }, 600); }
  template <class T>
  static T* onScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
  }
  // Opens the gold hand as the yes of its gold question does, once the day's count is in.
  bool openHand() {
    const int asked = sent(game_cmd::CBuyGoldData);
    if (!app::PopupRegistry::shared().show("GoldhandLayer")) return false;
    if (!driver->runUntil([&] { return hand() != nullptr && sent(game_cmd::CBuyGoldData) > asked; }, 600)) return false;
    driver->settle();
    return true;
  }
  std::string text(const char* name) { return dynamic_cast<engine::Text&>(*driver->find(name)).string(); }
  static bool textShown(const std::string& text) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene && holdsText(*scene, text);
  }
  static bool holdsText(const engine::Node& node, const std::string& text) {
    if (auto* t = dynamic_cast<const engine::Text*>(&node); t && t->isVisible() && t->string() == text) return true;
    for (const auto& child : node.children())
      if (child->isVisible() && holdsText(*child, text)) return true;
    return false;
  }
  // Buys on the hand of midas page, reached by the top bar's gold button, and closes the window.
  void buyOnHandOfMidas(int buys) {
    ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().activity().GetActivityToType(22) != nullptr; }, 3000));
    ASSERT_TRUE(driver->tap("Button_buyCoin"));
    auto page = [] {
      auto* hub = onScene<app::Activity>();
      return hub ? dynamic_cast<app::Activity_22*>(hub->page()) : nullptr;
    };
    ASSERT_TRUE(driver->runUntil([&] { return page() != nullptr; }, 600));
    for (int k = 1; k <= buys; ++k) {
      driver->settle();
      ASSERT_TRUE(driver->tap(k == 1 ? "Button_pick_Free" : "Button_pick_one")) << k;
      ASSERT_TRUE(driver->runUntil([&] { return driver->game().buyGold().boughtToday() == k && page()->sent() == 0; }, 600)) << k;
    }
    ASSERT_TRUE(driver->tap("Button_back"));
    driver->settle();
    ASSERT_EQ(onScene<app::Activity>(), nullptr);
  }
};

// The fees are st_buy_gold's rows, which hold the earlier popup's table: 10 + 5n up to the 19th
// purchase, 100 + 10(n - 18) after it; the 30th row's price holds for every purchase after it.
TEST_F(GoldHandRoad, FeesAreTheTablesRowsAndHoldAtTheThirtieth) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  struct Case {
    int n;
    std::int64_t fee;
  };
  const Case fees[] = {{0, 10}, {1, 15}, {18, 100}, {19, 110}, {20, 120}, {29, 210}, {30, 210}, {44, 210}};
  for (const auto& c : fees) EXPECT_EQ(GoldhandLayer::fee(c.n), c.fee) << c.n;
  EXPECT_EQ(GoldhandLayer::fees(0, 10), 325);
  EXPECT_EQ(GoldhandLayer::fees(15, 10), 1180);
  EXPECT_EQ(GoldhandLayer::fees(17, 3), 95 + 100 + 110) << "cap 20 at 17: three purchases";
  EXPECT_EQ(GoldhandLayer::fees(28, 4), 200 + 210 + 210 + 210);
  for (int ordinal : {1, 19, 30, 31, 40}) EXPECT_EQ(driver->game().buyGold().costOf(ordinal), GoldhandLayer::fee(ordinal - 1)) << ordinal;
}

// Four purchases on the hand of midas page: the gold hand opened next counts them, shows the
// fifth purchase's fee, and its ten-buy costs what the server takes, row by row.
TEST_F(GoldHandRoad, PurchasesOnTheHandOfMidasPageCountAndTheRowsShowWhatTheServerTook) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_diamond(2000); }}));
  ASSERT_NO_FATAL_FAILURE(buyOnHandOfMidas(4));
  EXPECT_EQ(data().roleData().vip_info().buy_gold_times, 0) << "the client's own record knows nothing of them";
  ASSERT_TRUE(openHand());
  driver->settle();
  EXPECT_EQ(hand()->bought(), 4);
  EXPECT_EQ(text("Text_used"), "4");
  EXPECT_EQ(text("Text_price_one"), "30");
  EXPECT_EQ(text("Text_price_ten"), std::to_string(GoldhandLayer::fees(4, 10)));
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_ten"));
  ASSERT_TRUE(pressEnded());
  EXPECT_EQ(driver->game().buyGold().boughtToday(), 14);
  EXPECT_EQ(hand()->bought(), 14);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - GoldhandLayer::fees(4, 10)) << "the price shown is the price taken";
  ASSERT_EQ(hand()->shown().size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(hand()->shown()[static_cast<std::size_t>(k)].fee, GoldhandLayer::fee(4 + k)) << k;
  EXPECT_EQ(text("Text_price_one"), std::to_string(GoldhandLayer::fee(14)));
}

// Four purchases in the popup, closed and opened again: before the server answers the new
// opening's question, it shows the four and the fifth purchase's fee, not the count it was
// first told.
TEST_F(GoldHandRoad, AReopenedGoldHandStartsFromItsOwnPurchasesBeforeTheServerAnswers) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_diamond(2000); }}));
  ASSERT_TRUE(openHand());
  ASSERT_EQ(hand()->bought(), 0);
  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(driver->tap("Button_one")) << k;
    ASSERT_TRUE(driver->runUntil([&] { return hand()->bought() == k; }, 600)) << k;
    ASSERT_TRUE(pressEnded()) << k;
  }
  hand()->removeFromParent();
  driver->settle();
  ASSERT_EQ(hand(), nullptr);
  // Read at once, with no frame run: the opening's question has not even left.
  ASSERT_TRUE(app::PopupRegistry::shared().show("GoldhandLayer"));
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->bought(), 4);
  EXPECT_EQ(text("Text_used"), "4");
  EXPECT_EQ(text("Text_price_one"), std::to_string(GoldhandLayer::fee(4)));
  driver->settle();
  EXPECT_EQ(text("Text_used"), "4") << "and after the answer";
}

// At the cap the ten-buy buys nothing and says so, whatever the diamonds; the one-buy short of
// its fee still offers diamonds.
TEST_F(GoldHandRoad, TheTenBuyAtTheCapSaysTheDayIsDoneWhateverTheDiamonds) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_diamond(5000); }}));
  data().roleData().vip_info().vip_level = 0;  // the popup's cap: 20 (the server allows VIP 3's 35)
  ASSERT_TRUE(openHand());
  ASSERT_EQ(hand()->cap(), 20);
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(driver->tap("Button_ten")) << press;
    ASSERT_TRUE(pressEnded()) << press;
  }
  ASSERT_EQ(hand()->bought(), 20);
  data().roleData().player_info().diamond = 0;
  const int buys = sent(game_cmd::CBuyGold);
  ASSERT_TRUE(driver->tap("Button_ten"));
  const std::string done = app::kitText("goldui", "finish_count");
  ASSERT_FALSE(done.empty());
  EXPECT_TRUE(driver->runUntil([&] { return textShown(done); }, 60)) << "the finish_count toast";
  EXPECT_EQ(onScene<app::ImageAlert>(), nullptr) << "no diamonds offered for a press that costs nothing";
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_one"));
  EXPECT_TRUE(driver->runUntil([&] { return onScene<app::ImageAlert>() != nullptr; }, 60)) << "the one-buy short of its fee";
  EXPECT_EQ(sent(game_cmd::CBuyGold), buys);
}

TEST_F(GoldHandRoad, ATenBuyEndsWhenEveryRequestIsAnsweredEvenWithRefusals) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_diamond(2000); }}));
  ASSERT_TRUE(openHand());
  driver->settle();
  EXPECT_EQ(hand()->cap(), 35) << "VIP 3";
  const auto gold = driver->game().player().info.gold();
  ASSERT_TRUE(driver->tap("Button_ten"));
  ASSERT_TRUE(pressEnded());
  EXPECT_EQ(sent(game_cmd::CBuyGold), 10);
  EXPECT_EQ(hand()->bought(), 10);
  EXPECT_EQ(hand()->shown().size(), 10u);
  EXPECT_EQ(driver->game().player().info.diamond(), 2000 - 325);
  EXPECT_GT(driver->game().player().info.gold(), gold);
  EXPECT_EQ(data().roleData().player_info().gold, driver->game().player().info.gold());
  driver->settle();
  driver->screenshot("goldhand/gold_hand");

  // The server's purse pays three of the next ten: the press still ends, with three rows.
  driver->game().player().info.set_diamond(60 + 65 + 70);
  ASSERT_TRUE(driver->tap("Button_ten"));
  // The ten rows of the first press leave one at a time, the list shrinking a row each time.
  ASSERT_TRUE(driver->runUntil([&] { return !hand()->pressing(); }, 600));
  auto& list = dynamic_cast<engine::ScrollView&>(*driver->find("ScrollView_result"));
  EXPECT_FALSE(hand()->ready());
  EXPECT_EQ(list.children().size(), 10u);
  const float tall = list.innerContainerSize().height;
  ASSERT_TRUE(driver->runUntil([&] { return list.children().size() == 9u; }, 60));
  EXPECT_FLOAT_EQ(list.innerContainerSize().height, tall - GoldhandLayer::kRowHeight);
  EXPECT_FALSE(hand()->ready());
  ASSERT_TRUE(pressEnded());
  EXPECT_EQ(list.children().size(), 3u);
  EXPECT_EQ(sent(game_cmd::CBuyGold), 20);
  EXPECT_EQ(hand()->shown().size(), 3u);
  EXPECT_EQ(hand()->bought(), 13) << "the server's count: the refused requests bought nothing";
  ASSERT_TRUE(driver->alertShown()) << "the refusal is shown once";
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  EXPECT_FALSE(driver->alertShown());
  // Closing writes the count back.
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {20, 20});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {20, 20});
  driver->settle();
  EXPECT_EQ(hand(), nullptr);
  EXPECT_EQ(data().roleData().vip_info().buy_gold_times, 13);
}

// The questions a screen asks when a step costs more gold or diamonds than the player holds
// (the servant, master and church screens ask them): yes opens the gold hand or the recharge
// popup that those features register in the running client, no opens nothing.
TEST_F(GoldHandRoad, TheGoldAndDiamondQuestionsOpenWhatTheirFeaturesRegister) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  struct Case {
    const char* what;
    void (*ask)();
    std::function<bool()> opened;
  } cases[] = {
      {"gold", app::ImageAlert::askGold, [&] { return hand() != nullptr; }},
      {"diamonds", app::ImageAlert::askDiamonds, [] { return onScene<app::PayUIlayer>() != nullptr; }},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"Button_N", "Button_Y"}) {
      c.ask();
      ASSERT_TRUE(driver->runUntil([] { return onScene<app::ImageAlert>() != nullptr; }, 60)) << c.what;
      driver->settle();
      ASSERT_TRUE(driver->tap(answer)) << c.what << " " << answer;
      driver->settle();
      EXPECT_EQ(onScene<app::ImageAlert>(), nullptr) << c.what << " " << answer;
      const bool yes = std::string(answer) == "Button_Y";
      EXPECT_EQ(driver->runUntil(c.opened, yes ? 120 : 30), yes) << c.what << " " << answer;
    }
    engine::Scene* scene = engine::Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);
    for (const auto& child : std::vector(scene->children()))
      if (dynamic_cast<GoldhandLayer*>(child.get()) || dynamic_cast<app::PayUIlayer*>(child.get())) child->removeFromParent();
    driver->settle();
  }
}

}  // namespace
