// The shop scene's rules over the sample tables: the sub-tabs' shops, the goods cells' limits,
// locks and sold-out marks, the refresh cost's steps, and the buy dialog's count steps.
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Store/ShopRules.h"
#include "app/screens/Store/StoreBuyLayer.h"
#include "app/screens/Store/StoreLayer.h"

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

// The k-th purchase costs ceil(multiplier x price), the multiplier being the decimal the table
// writes: binary fractions must not add a unit, at small prices or large ones.
TEST_F(ShopRules, PriceStepsTakeTheTablesDecimalMultipliers) {
  const ConfigData tables = test::configWith({{"st_static_shop.json", R"([
      {"config_id": 1, "price": 100, "price_buy_times": [1, 5, 10], "price_change": [1, 1.5, 2]},
      {"config_id": 2, "price": 100, "price_buy_times": [3, 6], "price_change": [1.1, 1.2]},
      {"config_id": 3, "price": 15, "price_buy_times": [1], "price_change": [1.5]},
      {"config_id": 4, "price": 11000000, "price_buy_times": [1], "price_change": [2.2]},
      {"config_id": 5, "price": 3000000, "price_buy_times": [1], "price_change": [1.15]}])"}});
  struct Case {
    int goods;
    std::int64_t ordinal, price;
  } cases[] = {
      {1, 1, 100}, {1, 4, 100}, {1, 5, 150}, {1, 9, 150}, {1, 10, 200}, {1, 40, 200},
      {2, 1, 110}, {2, 2, 110},  // before the first step: the first multiplier
      {2, 3, 110}, {2, 6, 120},
      {3, 1, 23},                // 22.5 goes up to 23
      {4, 1, 24200000}, {5, 1, 3450000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model.dyStore().getPrice(tables.row("st_static_shop", c.goods), c.ordinal), c.price)
        << "goods " << c.goods << ", purchase " << c.ordinal;
  EXPECT_EQ(model.dyStore().getAllPrice(tables.row("st_static_shop", 1), 3, 3), 100 + 150 + 150);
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

namespace {

// The older store's refresh button: the day's cap first, then the coupon, then the question.
TEST(OlderStoreRefresh, CapThenCouponThenQuestion) {
  using Step = app::StoreLayer::RefreshStep;
  struct Case {
    int made, allowed;
    std::int64_t coupons;
    bool dontWarn;
    Step step;
  } cases[] = {
      {3, 3, 5, false, Step::RunOut},     // allowed 3, 3 made: no question asked
      {3, 3, 0, true, Step::RunOut},
      {0, 0, 1, true, Step::RunOut},      // a VIP row without refreshes
      {2, 3, 0, false, Step::OfferCoupon},
      {2, 3, 1, false, Step::Ask},
      {2, 3, 1, true, Step::Send},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::StoreLayer::refreshStep(c.made, c.allowed, c.coupons, c.dontWarn), c.step)
        << c.made << "/" << c.allowed << " coupons " << c.coupons;
}

}  // namespace
