// The shop scene in the running client against the local server: the home screen's shop
// button, a static purchase through the count dialog, a random shop bought at one tap and
// refreshed, a refused purchase that changes nothing, the energy shortcut that opens its
// goods' dialog by itself, and the way back home.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Store/ShopScene.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/kit/FastGoHelper.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "packages/proto/GameCmd.h"

#include <atomic>
#include <memory>

namespace {

using logintest::GameRoad;

class ShopRoad : public GameRoad {
 protected:
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::ShopScene* shop() { return dynamic_cast<app::ShopScene*>(driver->client().myApp().getCurrentView().get()); }
  app::StoreBuyLayer* dialog() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<app::StoreBuyLayer*>(child.get())) return layer;
    return nullptr;
  }
  bool drawn(int shopId) {
    return driver->runUntil([&] { return shop() && shop()->getCurShopId() == shopId && shop()->cellCount() > 0; }, 600);
  }
  std::size_t cellOf(int goodsId) {
    const auto goods = shop()->shownGoods();
    return static_cast<std::size_t>(std::find(goods.begin(), goods.end(), goodsId) - goods.begin());
  }
};

TEST_F(ShopRoad, AStaticPurchaseThroughTheCountDialogTakesItsSteppedPrice) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Button_shangcheng"));
  ASSERT_TRUE(at("ShopScene"));
  ASSERT_TRUE(drawn(1));
  driver->settle();
  driver->screenshot("shops/static_shop");
  // Goods 7 waits for level 40: locked, with its condition's text.
  auto* lock = dynamic_cast<engine::Text*>(shop()->cell(cellOf(7)).find("Text_condition"));
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->isVisible());
  EXPECT_EQ(lock->string(), "需要主角等級40");
  const auto gold = driver->game().player().info.gold();
  const std::size_t k = cellOf(4);  // 20000 gold, x1.5 from the fifth purchase
  ASSERT_LT(k, shop()->cellCount());
  ASSERT_TRUE(driver->tap(*shop()->cell(k).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 60));
  driver->settle();
  EXPECT_EQ(dialog()->mode(), app::StoreBuyLayer::Mode::Count);
  ASSERT_TRUE(driver->tap("Button_plus10"));
  EXPECT_EQ(dialog()->count(), 5) << "123456 gold pays 4 x 20000 + 30000";
  driver->screenshot("shops/buy_dialog");
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return shop()->countOf(4) == 5; }, 300));
  EXPECT_EQ(driver->game().player().info.gold(), gold - 110000);
  EXPECT_EQ(data().roleData().player_info().gold, gold - 110000);
  EXPECT_EQ(driver->game().shops().bought(4), 5);
  auto* price = dynamic_cast<engine::Text*>(shop()->cell(k).find("Text_price"));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->string(), "30000") << "the sixth purchase's price";

  // A refusal (the server's purse no longer pays) changes nothing on the client.
  driver->game().player().info.set_diamond(0);
  const std::size_t tickets = cellOf(5);
  driver->settle();  // the dialog's closing effect holds the touches
  ASSERT_TRUE(driver->tap(*shop()->cell(tickets).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 60));
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  EXPECT_EQ(shop()->countOf(5), 0) << "a refused purchase leaves its count";
  ASSERT_TRUE(driver->answer("Button_OK"));

  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("HomeScene"));
}

TEST_F(ShopRoad, ARandomShopIsBoughtAtOneTapAndRefreshedForDiamonds) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Button_shangcheng"));
  ASSERT_TRUE(drawn(1));
  ASSERT_TRUE(driver->tap("Image_group_7_normal"));
  ASSERT_TRUE(drawn(7));
  driver->settle();
  driver->screenshot("shops/random_shop");
  EXPECT_NE(driver->find("Text_countdown_7"), nullptr) << "the automatic refresh counts down";
  const auto& pick = driver->game().shops().randomShop(7).pick;
  // The vigor potions for gold: no dialog, bought at once, then sold out.
  std::size_t k = shop()->cellCount();
  for (std::size_t i = 0; i < shop()->cellCount(); ++i)
    if (shop()->shownGoods()[i] == 702) k = i;
  ASSERT_LT(k, shop()->cellCount()) << "goods 702 in the pick";
  ASSERT_TRUE(driver->tap(*shop()->cell(k).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return shop()->countOf(702) == 1; }, 300));
  EXPECT_EQ(dialog(), nullptr);
  driver->settle();
  EXPECT_TRUE(shop()->cell(k).find("Image_sold_out")->isVisible());

  const auto diamonds = driver->game().player().info.diamond();
  const auto before = pick.front().index;
  ASSERT_TRUE(driver->tap("Button_refresh_7"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().shops().randomShop(7).manualToday == 1; }, 300));
  driver->settle();
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 20) << "no refresh tickets: the diamond fallback";
  EXPECT_NE(driver->game().shops().randomShop(7).pick.front().index, before);
  EXPECT_EQ(shop()->countOf(702), 0);
}

// The tutorial as the arena leads into it (step 150, the prestige group): the rewards sub-tab,
// the first goods' buy button, the dialog's own buy button, then home once the purchase is in.
TEST_F(ShopRoad, TheTutorialLeadsFromThePrestigeRewardsToAPurchaseAndHome) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_athletics_dollar(5000); }}));
  auto& guide = data().roleData().player_info().guide;
  guide = 150;
  app::FastGoHelper::shared().directlyGoto(129);
  ASSERT_TRUE(at("ShopScene"));
  ASSERT_TRUE(drawn(2));
  ASSERT_TRUE(driver->followTutorialHand()) << "the prestige rewards sub-tab";
  EXPECT_EQ(guide, 151);
  ASSERT_TRUE(drawn(21));
  EXPECT_EQ(shop()->subTab(), 2);
  ASSERT_TRUE(driver->followTutorialHand()) << "the first goods' buy button";
  EXPECT_EQ(guide, 152);
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 60));
  const int goods = shop()->shownGoods().front();
  ASSERT_TRUE(driver->followTutorialHand()) << "the dialog's buy button";
  ASSERT_TRUE(at("HomeScene")) << "guide " << guide << ", alert " << driver->alertText();
  EXPECT_EQ(guide, 153);
  EXPECT_EQ(driver->game().shops().bought(goods), 1);
  EXPECT_FALSE(app::FastGoHelper::shared().isGoto());
}

TEST_F(ShopRoad, TheEnergyShortcutOpensItsGoodsDialogByItself) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Button_buyPower"));
  ASSERT_TRUE(at("ShopScene"));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 600)) << "goods 2, the energy potions";
  EXPECT_EQ(shop()->group(), 1);
  EXPECT_EQ(dialog()->goods().integer("config_id"), 2) << "the energy potions' dialog, not another goods'";
  EXPECT_EQ(dialog()->goods().text("item_name"), "體力藥水");
  EXPECT_EQ(app::FastGoHelper::shared().nShopid, 0) << "the request is spent once the dialog opened";
}

// The day's purchase counts start again at the server's midnight (UTC+8) while the shop stays
// open, as the server counts them: the stepped price falls back to its first step and the next
// purchase is the day's first on both sides. The older stores' counts of the day and the day's
// refreshes start again too; the VIP packs, bought once for good, keep theirs.
TEST_F(ShopRoad, TheDaysPurchaseCountsStartAgainAtTheServersMidnight) {
  constexpr std::int64_t kMondayMidnight = 1767542400;  // 5 January 2026 00:00 UTC+8
  auto now = std::make_shared<std::atomic<std::int64_t>>(kMondayMidnight - 60);  // Sunday 23:59:00
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [now](devserver::GameServer::Options& o) { o.clock = [now] { return now->load(); }; }}));
  ASSERT_TRUE(driver->tap("Button_shangcheng"));
  ASSERT_TRUE(drawn(1));
  driver->settle();
  const std::size_t k = cellOf(4);  // 20000 gold, x1.5 from the fifth purchase
  ASSERT_LT(k, shop()->cellCount());
  ASSERT_TRUE(driver->tap(*shop()->cell(k).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 60));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_plus10"));
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return shop()->countOf(4) == 5; }, 300));
  auto price = [&] { return dynamic_cast<engine::Text*>(shop()->cell(cellOf(4)).find("Text_price"))->string(); };
  EXPECT_EQ(price(), "30000");
  auto& older = data().dyStore().goods;
  older.setStatic(1, 1, {{4, 3, 0}});  // the general store's goods, bought 3 times today
  older.setStatic(7, 1, {{243, 1, 0}});  // a VIP pack, bought
  older.refresh_times = 2;

  now->store(kMondayMidnight + 1);
  ASSERT_TRUE(driver->runUntil([&] { return shop()->countOf(4) == 0; }, 90 * 60)) << "yesterday's count still shown";
  EXPECT_EQ(price(), "20000") << "the day's first purchase is priced again";
  EXPECT_EQ(older.goodsOf(1, 1, false).front().bought, 0);
  EXPECT_EQ(older.goodsOf(7, 1, false).front().bought, 1) << "the VIP packs are bought for good";
  EXPECT_EQ(older.refresh_times, 0);

  driver->game().player().info.set_gold(100000);  // the five purchases took the purse
  data().roleData().player_info().gold = 100000;
  driver->settle();
  ASSERT_TRUE(driver->tap(*shop()->cell(cellOf(4)).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }, 60));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return shop()->countOf(4) == 1; }, 300)) << driver->alertText();
  EXPECT_EQ(driver->game().shops().bought(4), 1) << "the server's day started again too";
  EXPECT_EQ(driver->game().player().info.gold(), 100000 - 20000);
}

}  // namespace
