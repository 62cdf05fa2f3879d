// The shop scene's rules over the sample tables: the sub-tabs' shops, the goods cells' limits,
// locks and sold-out marks, the refresh cost's steps, and the buy dialog's count steps.
#include "app/DataCenter/BagData.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/Define.h"
#include "app/DataCenter/DyStore.h"
#include "app/DataCenter/RoleData.h"
#include "app/Store/ShopRules.h"
#include "app/Store/StoreBuyLayer.h"

#include "app/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace app;

class ShopRules : public app::test::DataTest {
 protected:
  Row goods(int id) { return model.config().row("st_static_shop", id); }
};

TEST_F(ShopRules, SubTabsNameTheirShopsAndTheRandomGroupsHaveNone) {
  const auto& config = model.config();
  EXPECT_EQ(shop_rules::shopIdOf(config, 1, 1), 1);
  EXPECT_EQ(shop_rules::shopIdOf(config, 1, 2), 102);
  EXPECT_EQ(shop_rules::shopIdOf(config, 3, 4), 33);
  EXPECT_EQ(shop_rules::shopIdOf(config, 7, 2), 0);
  EXPECT_TRUE(shop_rules::isStatic(config, 1));
  EXPECT_FALSE(shop_rules::isStatic(config, 7));
  EXPECT_EQ(shop_rules::subTabsOf(6), 3);
  EXPECT_EQ(shop_rules::subTabsOf(8), 0);
}

// Goods 5: 150 diamonds, x1.1 from the third purchase, limit 3 + VIP level.
TEST_F(ShopRules, GoodsCellsFollowLimitsLocksAndPrices) {
  model.roleData().vip_info().vip_level = 0;
  struct Case {
    int goods;
    std::int64_t count;
    std::int64_t price;
    bool greyed, soldOut;
  };
  const Case cases[] = {
      {5, 0, 150, false, false}, {5, 2, 165, false, false},  // 1.1 x 150 is 165 exactly
      {5, 3, 165, true, true},   {5, 4, 165, true, false},   // a limit below the count: no sold-out mark
      {2, 0, 50, false, false},  {2, 5, 100, true, false},
  };
  for (const auto& c : cases) {
    const auto s = shop_rules::goodsState(model, goods(c.goods), c.count, true);
    EXPECT_EQ(s.price, c.price) << c.goods << " at " << c.count;
    EXPECT_EQ(s.greyed(), c.greyed) << c.goods << " at " << c.count;
    EXPECT_EQ(s.soldOut(), c.soldOut) << c.goods << " at " << c.count;
  }
  model.roleData().player_info().level = 30;
  const auto locked = shop_rules::goodsState(model, goods(7), 0, true);  // level 40 needed
  EXPECT_TRUE(locked.locked);
  EXPECT_FALSE(locked.met);
  EXPECT_FALSE(locked.lockText.empty());
  const auto random = shop_rules::goodsState(model, model.config().row("st_random_shop", 701), 1, false);
  EXPECT_TRUE(random.soldOut());
  EXPECT_EQ(shop_rules::goodsState(model, model.config().row("st_random_shop", 701), 0, false).price, 980);
}

TEST_F(ShopRules, ExactDecimalPricesRoundUp) {
  EXPECT_EQ(model.dyStore().getPrice(goods(5), 3), 165);
  EXPECT_EQ(model.dyStore().getPrice(goods(4), 5), 30000);
  EXPECT_EQ(model.dyStore().getAllPrice(goods(4), 3, 3), 20000 + 30000 + 30000);
}

// Refresh of the pet shop: 1, 2 then 3 refresh tickets by refreshes made; 20, 40, 60 diamonds
// when the tickets run short.
TEST_F(ShopRules, RefreshCostStepsAndItsFallback) {
  model.roleData().vip_info().vip_level = 0;
  model.roleData().player_info().diamond = 100;
  struct Case {
    std::int64_t done, tickets, item, need;
    bool fallback;
  };
  const Case cases[] = {{0, 5, 10014, 1, false}, {1, 5, 10014, 1, false}, {2, 5, 10014, 2, false},
                        {5, 5, 10014, 3, false}, {2, 1, 2, 40, true}};
  for (const auto& c : cases) {
    model.bagData().setNormalItem(Define::Item_Type::ITEM, 10014, c.tickets);
    const auto s = shop_rules::refreshState(model, 7, 7, c.done);
    EXPECT_EQ(s.item, c.item) << "after " << c.done;
    EXPECT_EQ(s.need, c.need) << "after " << c.done;
    EXPECT_EQ(s.fallback, c.fallback);
    EXPECT_EQ(s.left, s.max - c.done);
  }
}

// Goods 4: 20000 gold, x1.5 from the fifth purchase; no limit.
TEST_F(ShopRules, PlusStepsStopAtThePurseAndAtTheLimit) {
  model.roleData().vip_info().vip_level = 0;
  struct Case {
    int goods;
    std::int64_t bought;
    int n, step;
    std::int64_t held;
    int result;
  };
  const Case cases[] = {
      {4, 0, 1, 10, 70000, 3},    // 20000 x 3 within 70000, a fourth is over
      {4, 0, 3, 1, 70000, 3},     // plus 1 then stays
      {4, 3, 1, 10, 50000, 2},    // purchases 4 and 5 cost 20000 + 30000, exactly the purse
      {5, 1, 1, 10, 100000, 2},   // limit 3 at VIP 0 with one bought: two left
      {5, 3, 1, 1, 100000, 1},    // the limit reached: the count stays
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoreBuyLayer::getplusNumber(model.dyStore(), goods(c.goods), c.bought, c.n, c.step, c.held), c.result)
        << c.goods << " bought " << c.bought << " from " << c.n << " by " << c.step;
  EXPECT_EQ(StoreBuyLayer::minusNumber(4, 10), 1);
  EXPECT_EQ(StoreBuyLayer::minusNumber(1, 1), 1);
  EXPECT_EQ(StoreBuyLayer::minusNumber(12, 10), 2);
}

}  // namespace
