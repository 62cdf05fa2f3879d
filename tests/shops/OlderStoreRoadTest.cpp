// The older store popup in the running client against the local server: the church store's
// goods by kind, a purchase through the buy dialog, the refresh of the random servants kind (no
// coupon: the offer to buy one in the church store; then the prompt, whose "do not ask again"
// sends later refreshes at once, also in a later opening), a store that is not open yet, and
// the VIP store's weekly countdown.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/roads/Roads.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Store/StoreCellNode.h"
#include "app/screens/Store/StoreLayer.h"
#include "app/screens/Store/StoreRefreshPrompt.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

using logintest::GameRoad;
using app::StoreLayer;

template <class T>
T* popup() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  for (const auto& child : scene->children())
    if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
  return nullptr;
}

class OlderStoreRoad : public GameRoad {
 protected:
  void SetUp() override { StoreLayer::remembered() = {}; }
  app::DyDataManager& data() { return driver->client().link().data(); }
  StoreLayer* store() { return popup<StoreLayer>(); }
  std::int64_t coupons() { return data().bagData().itemNum(StoreLayer::kRefreshCoupon, app::Define::Item_Type::ITEM); }
  std::string text(const std::string& name) {
    auto* node = dynamic_cast<engine::Text*>(store() ? store()->uimap().find(name) : nullptr);
    return node ? node->string() : "";
  }
  // The refresh question, which the store shows over itself.
  app::StoreRefreshPrompt* prompt() {
    if (!store()) return nullptr;
    for (const auto& child : store()->children())
      if (auto* found = dynamic_cast<app::StoreRefreshPrompt*>(child.get())) return found;
    return nullptr;
  }
  // Whether the popup's node is shown (hidden nodes are not found by name on screen).
  bool shown(const std::string& name) { return driver->find(name) != nullptr; }
  bool open(int index) {
    app::Roads::shared().take("StoreLayer", index);
    return driver->runUntil([&] { return store() && store()->cells().cellCount() > 0; }, 600);
  }
};

TEST_F(OlderStoreRoad, TheChurchStoreSellsItsGoodsAndRefreshesItsServantsForACoupon) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(open(StoreLayer::CHURCH_STORE));
  driver->settle();
  driver->screenshot("shops/older_store");
  EXPECT_EQ(store()->kind(), StoreLayer::COMMODITY);
  EXPECT_EQ(store()->cells().cellCount(), 8u) << "shop 4's goods, the maze's dice, the attackers' crystal and the remains' protection among them";
  EXPECT_FALSE(shown("Button_refresh")) << "a static kind has no refresh";
  EXPECT_FALSE(shown("Text_timer_vip"));
  EXPECT_TRUE(shown("Text_timer"));

  // A static purchase: goods 43 (60 diamonds) through the count dialog.
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap(*store()->cells().cell(2).find("Button_buy")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::StoreBuyLayer>() != nullptr; }, 60));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().shops().bought(43) == 1; }, 300));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 60);
  ASSERT_TRUE(driver->runUntil([&] {
    const auto& goods = data().dyStore().goods.goodsOf(StoreLayer::CHURCH_STORE, StoreLayer::COMMODITY, false);
    return goods.size() > 2 && goods[2].bought == 1;
  }, 300));
  driver->settle();

  // The servants: the pet shop's random pick, refreshable.
  ASSERT_TRUE(driver->tap("CheckBox_kind_3"));
  ASSERT_TRUE(driver->runUntil([&] { return store()->kind() == StoreLayer::SOUL; }, 60));
  EXPECT_TRUE(shown("Button_refresh"));
  EXPECT_EQ(text("Text_refresh"), "今日刷新：6/6") << "VIP 3 refreshes six times a day";
  // Each goods shows its own item's picture (the pick holds potions and chips, not pets).
  for (std::size_t k = 0; k < store()->cells().cellCount(); ++k) {
    auto* icon = dynamic_cast<engine::ImageView*>(app::findBelow(*store()->cells().cell(k).root(), "Image_itemIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible() && !icon->image().empty()) << "cell " << k;
  }
  driver->screenshot("shops/older_store_servants");
  const int before = driver->game().shops().randomShop(7).pick.front().index;

  // No coupon: the offer to buy one; yes opens the church store's dialog for it.
  ASSERT_EQ(coupons(), 0);
  ASSERT_TRUE(driver->tap("Button_refresh"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 60));
  EXPECT_NE(driver->alertText().find("刷新券不足，是否前往購買？"), std::string::npos);
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::StoreBuyLayer>() != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return coupons() == 1; }, 300));
  EXPECT_TRUE(StoreLayer::remembered().wentForCoupon);
  driver->settle();
  EXPECT_EQ(text("Text_coupon"), "1");

  // With a coupon: the prompt first; ticking its box spares the next ones.
  ASSERT_TRUE(driver->tap("Button_refresh"));
  ASSERT_TRUE(driver->runUntil([&] { return prompt() != nullptr; }, 60));
  driver->settle();
  driver->screenshot("shops/older_store_refresh_prompt");
  ASSERT_TRUE(driver->tap("CheckBox_warn"));
  EXPECT_TRUE(StoreLayer::remembered().dontWarn);
  ASSERT_TRUE(driver->tap("Button_yes"));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyStore().goods.refresh_times == 1; }, 300));
  driver->settle();
  EXPECT_EQ(coupons(), 0);
  EXPECT_EQ(text("Text_refresh"), "今日刷新：5/6");
  EXPECT_NE(driver->game().shops().randomShop(7).pick.front().index, before);
  const auto& shown = data().dyStore().goods.goodsOf(StoreLayer::CHURCH_STORE, StoreLayer::SOUL, true);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().index, driver->game().shops().randomShop(7).pick.front().index) << "the reply's pick is drawn";

  // Closing fires StoreClose; a later opening remembers the kind and the choice not to ask.
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(driver->runUntil([&] { return store() == nullptr; }, 60));
  ASSERT_TRUE(open(StoreLayer::CHURCH_STORE));
  driver->settle();
  ASSERT_TRUE(driver->tap("CheckBox_kind_3"));
  driver->settle();
  // Another coupon through the church store's dialog, then the refresh asks nothing.
  ASSERT_TRUE(driver->tap("Button_refresh"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 60));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::StoreBuyLayer>() != nullptr; }, 120));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_ok"));
  ASSERT_TRUE(driver->runUntil([&] { return coupons() == 1; }, 300));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_refresh"));
  EXPECT_EQ(prompt(), nullptr) << "sent at once";
  ASSERT_TRUE(driver->runUntil([&] { return data().dyStore().goods.refresh_times == 2; }, 300));
}

TEST_F(OlderStoreRoad, AStoreNotOpenYetKeepsTheShownStore) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_level(16);
    o.player.vip.set_vip_level(0);
  }}));
  ASSERT_TRUE(open(StoreLayer::CHURCH_STORE));
  driver->settle();
  ASSERT_TRUE(driver->tap("CheckBox_store_2"));  // the arena store opens at level 18
  driver->settle();
  EXPECT_EQ(store()->store(), StoreLayer::CHURCH_STORE);
  EXPECT_TRUE(dynamic_cast<engine::CheckBox&>(*store()->uimap().find("CheckBox_store_4")).isSelected());
  EXPECT_FALSE(dynamic_cast<engine::CheckBox&>(*store()->uimap().find("CheckBox_store_2")).isSelected());
  ASSERT_TRUE(driver->tap("CheckBox_store_3"));  // the assault store, open at 15
  ASSERT_TRUE(driver->runUntil([&] { return store()->store() == StoreLayer::ASSAULT_STORE; }, 60));
}

TEST_F(OlderStoreRoad, TheVipStoreOpensOnItsGoodsWithTheWeeklyCountdown) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  app::Roads::shared().take("StoreLayer.open", std::make_pair(int{StoreLayer::VIP_STORE}, int{StoreLayer::COMMODITY}));
  ASSERT_TRUE(driver->runUntil([&] { return store() && store()->cells().cellCount() > 0; }, 600));
  driver->settle();
  driver->screenshot("shops/older_store_vip");
  EXPECT_TRUE(shown("Text_timer_vip"));
  EXPECT_FALSE(shown("Text_timer"));
  EXPECT_FALSE(shown("CheckBox_kind_2")) << "the VIP store has goods only";
}

}  // namespace
