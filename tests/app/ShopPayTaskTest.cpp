/*
 * Checks how the store, payment and task records turn plain rows and pushed messages into answers
 * for the screens. The store tests write player figures, bag contents or a team slot into the
 * shared model and then ask the store, which reads that same model, so a changed figure shows in
 * the next call. The payment and task tests build their own object instead and feed it records
 * before they query it. Order matters within a test, because later expectations rest on what
 * earlier calls left behind.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TableReader.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

class ShopTest : public DataTest {
 protected:
  // Both references point into the model that the base fixture owns, so what a test writes through
  // role is what the store sees when it is asked.
  DyStore& store = model.dyStore();
  RoleData& role = model.roleData();
  Row goods(std::int64_t id) { return model.config().row("st_static_shop", id); }
};

TEST_F(ShopTest, SteppedPrices) {
  // price 75, steps {1, 3, 6}, factors {1, 1.5, 2}
  const std::int64_t expected[] = {75, 75, 113, 113, 113, 150, 150};
  // The purchase number counts from 1, and a factor applies from its step up to the next one:
  // purchases 3 to 5 cost 75 * 1.5 = 112.5, rounded to 113, and from the 6th the price is 75 * 2 =
  // 150.
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(store.getPrice(goods(3), n), expected[n - 1]) << n;
  // The second argument is the number already bought and the third the number to buy now. One
  // bought and three more means purchases 2, 3 and 4: 75 + 113 + 113 = 301.
  EXPECT_EQ(store.getAllPrice(goods(3), 1, 3), 301);
  EXPECT_EQ(store.getAllPrice(goods(3), 0, 0), 0);
  EXPECT_EQ(store.getPrice(goods(22), 1), 30);  // steps {2, 5}: before the first step the first factor
  EXPECT_EQ(store.getPrice(goods(22), 5), 60);
  auto shortFactors = TableReader::read("st_static_shop", R"([{"price": 10, "price_buy_times": [1, 2, 3], "price_change": [1, 3]}])");
  EXPECT_EQ(store.getPrice(shortFactors->row(0), 3), 30);  // the last factor goes on applying
}

TEST_F(ShopTest, BuyConditions) {
  auto rows = TableReader::read("st_static_shop", R"([
    {"condition": 0, "arg": 0}, {"condition": 1, "arg": 3}, {"condition": 2, "arg": 100},
    {"condition": 3, "arg": 4}, {"condition": 4, "arg": 30}, {"condition": 5, "arg": 20},
    {"condition": 6, "arg": 50}, {"condition": 7, "arg": 2}, {"condition": 8, "arg": 6},
    {"condition": 9, "arg": 3}, {"condition": 12, "arg": 1}, {"condition": 12, "arg": 2}])");
  // Expected answers, in the order of the rows above. The last two entries, for condition 12, are
  // alike in both tables because none of the figures set below affects them.
  struct Case {
    bool locked, limit;
  } met[] = {{false, true}, {false, true}, {false, true}, {false, true}, {false, true}, {false, true},
             {false, true}, {false, true}, {false, true}, {false, true}, {false, false}, {true, false}},
    unmet[] = {{false, true}, {true, false}, {true, true}, {true, true}, {true, false}, {true, true},
               {true, true}, {true, true}, {true, true}, {true, false}, {false, false}, {true, false}};
  OtherData& o = role.otherdata();
  // A delta of 0 puts each figure exactly on its row's arg, and -1 leaves it one short. The arena
  // rank is subtracted so that -1 gives 101, which is worse than the required 100.
  auto setFigures = [&](int delta) {
    role.vip_info().vip_level = 3 + delta;
    o.arena_top_rank = 100 - delta;  // a larger rank is worse
    o.tower_max_finished_chapter_id = 4 + delta;
    role.player_info().level = 30 + delta;
    o.tower_total_star = 20 + delta;
    o.arena_win_times = 50 + delta;
    o.use_strike_ticket_times = 2 + delta;
    o.world_boss_fight_times = 6 + delta;
    o.guild_level = 3 + delta;
  };
  // Being exactly on the arg already meets the condition, so the bounds are inclusive: VIP 3
  // satisfies an arg of 3.
  setFigures(0);
  for (std::size_t i = 0; i < rows->rowCount(); ++i) {
    EXPECT_EQ(store.getBuyConditions(rows->row(i)).first, met[i].locked) << "met " << i;
    EXPECT_EQ(store.isHaveLimit(rows->row(i)), met[i].limit) << "met " << i;
  }
  // One short of the arg, conditions 1 to 9 all lock, but they differ in the second answer:
  // isHaveLimit turns false for conditions 1, 4 and 9 and stays true for the rest. Locked and
  // limited are therefore separate questions.
  setFigures(-1);
  for (std::size_t i = 0; i < rows->rowCount(); ++i) {
    EXPECT_EQ(store.getBuyConditions(rows->row(i)).first, unmet[i].locked) << "unmet " << i;
    EXPECT_EQ(store.isHaveLimit(rows->row(i)), unmet[i].limit) << "unmet " << i;
  }
  // The text carries the condition number and its arg, here condition 4 with arg 30. A row without
  // a condition gives an empty text.
  EXPECT_EQ(store.getBuyConditions(goods(20)).second, "shop.4:30");
  EXPECT_EQ(store.getBuyConditions(rows->row(0)).second, "");
}

TEST_F(ShopTest, VipPurchaseLimits) {
  role.vip_info().vip_level = 3;  // limit 5 at VIP 3
  // The pair is whether more can be bought and how many are left: 5 of 5 bought gives false and 0,
  // 2 of 5 gives true and 3. Without a limit the answer is true with 0, so a zero alone does not
  // mean sold out.
  EXPECT_EQ(store.isHaveLimitNumber(goods(22), 5), (std::pair<bool, std::int64_t>{false, 0}));
  EXPECT_EQ(store.isHaveLimitNumber(goods(22), 2), (std::pair<bool, std::int64_t>{true, 3}));
  role.vip_info().vip_level = 0;  // no limit at VIP 0
  EXPECT_EQ(store.isHaveLimitNumber(goods(22), 40), (std::pair<bool, std::int64_t>{true, 0}));
  role.vip_info().vip_level = 15;  // a level the row has no column for
  EXPECT_EQ(store.isHaveLimitNumber(goods(22), 40), (std::pair<bool, std::int64_t>{true, 0}));
}

TEST_F(ShopTest, CollectingHints) {
  // The hint text is the number held over the number needed, so 4 chips towards 10 read "4/10".
  model.bagData().addItem({Define::Item_Type::PET_CHIP, 2001, 4});
  EXPECT_EQ(store.isCollect(goods(20)), (DyStore::Collect{false, true, "4/10"}));
  EXPECT_EQ(store.isCollect(goods(21)), (DyStore::Collect{}));  // no equipment needs the stone
  // A slot with two pieces at grade 5 gives the stone a use, so the same goods that had no hint a
  // moment ago now get one. The slot must be in the formation before the store is asked.
  ProtoFormation slot;
  slot.position = 2;
  slot.hero_unique_id = 1;
  slot.equip_info = {{1, 10, 5, 0, {}}, {2, 10, 5, 0, {}}};
  model.teamFormationData().setTeamFormationData(slot);
  model.bagData().addItem({Define::Item_Type::EQUIP_UP, 4001, 2});
  EXPECT_EQ(store.isCollect(goods(21)), (DyStore::Collect{true, true, "2/6"}));
  EXPECT_EQ(store.isCollect(goods(2)), (DyStore::Collect{}));
}

TEST_F(ShopTest, EarlierStoreTabsAndShortages) {
  // The number in the result is the level that opens the tab: index 2 is shut at 17 and open at
  // 18. For index 7 it is a VIP level, so player level 99 does not help while VIP 1 does.
  struct Case {
    int index, level, vip;
    std::pair<bool, int> result;
  } cases[] = {{1, 1, 0, {true, 0}},   {2, 17, 0, {false, 18}}, {2, 18, 0, {true, 18}}, {3, 15, 0, {true, 15}},
               {4, 1, 0, {true, 0}},   {5, 27, 0, {false, 28}}, {6, 30, 0, {true, 30}}, {7, 99, 0, {false, 1}},
               {7, 1, 1, {true, 1}},   {8, 99, 9, {false, 0}}};
  for (const Case& c : cases) {
    role.player_info().level = c.level;
    role.vip_info().vip_level = c.vip;
    EXPECT_EQ(store.isOpenStore(c.index), c.result) << c.index << " at " << c.level;
  }
  EXPECT_EQ(store.promptStr(1), ".not_enough_gold");
  EXPECT_EQ(store.promptStr(11), ".not_guild_currency");
  EXPECT_EQ(store.promptStr(12), "");
  // A plus press goes through only if the gold covers the price. With 100 gold, a price of 100
  // raises the count from 3 to 4 and a price of 101 leaves it at 3. An unknown sign changes
  // nothing.
  role.player_info().gold = 100;
  EXPECT_EQ(store.pressModified("+", 3, 1, 100), 4);
  EXPECT_EQ(store.pressModified("+", 3, 1, 101), 3);
  EXPECT_EQ(store.pressModified("-", 3, 1, 100), 2);
  EXPECT_EQ(store.pressModified("*", 3, 1, 100), 3);
}

TEST(DyPayTest, CardsAndTimes) {
  DyPay pay;
  // With no records the day figure is -1, which differs from the 0 reached below when the last day
  // is used up.
  EXPECT_EQ(pay.GetMonthCardData(), -1);
  EXPECT_FALSE(pay.isBuyMonthCard(2));
  EXPECT_FALSE(pay.isBuyYongJiuCard());
  EXPECT_FALSE(pay.GetMonthCardReward());
  EXPECT_FALSE(pay.GetYongJiuKaReward());
  EXPECT_EQ(pay.getAllTimes(), 0);
  EXPECT_FALSE(pay.canGetTodyMonthCardDiamond(2));

  pay.addPayData({10, 4, 0, false});
  EXPECT_EQ(pay.getAllTimes(), 0);  // products beyond the diamond tiers do not count
  // The second number is how often the product was bought, so the total is 2 + 1 + 1 = 4, without
  // the 4 purchases of product 10.
  pay.addPayData({3, 2, 0, false});
  pay.addPayData({1, 1, 0, false});
  pay.addPayData({2, 1, 1, false});
  EXPECT_EQ(pay.getAllTimes(), 4);
  EXPECT_TRUE(pay.checkRedPoint());
  EXPECT_TRUE(pay.canGetTodyMonthCardDiamond(1));
  EXPECT_TRUE(pay.canGetTodyMonthCardDiamond(2));

  pay.SetYongJiuCardDay(2);
  EXPECT_EQ(pay.getTimes(1), 1);
  // Passing -1 must leave the figure at 1 rather than -1, since the claim below counts down from
  // it.
  pay.SetMonthCardDay(2, -1);
  EXPECT_EQ(pay.GetMonthCardData(), 1);
  // Claiming the month card's last day.
  pay.SetMonthCardDay(2, pay.GetMonthCardData() - 1);
  // At 0 days the card no longer counts as bought, yet its reward flag stays set.
  // isGetAllMonthCard turns true once the other card's reward is claimed as well.
  pay.SetMonthCardReward(true);
  EXPECT_EQ(pay.GetMonthCardData(), 0);
  EXPECT_FALSE(pay.isBuyMonthCard(2));
  EXPECT_TRUE(pay.GetMonthCardReward());
  EXPECT_FALSE(pay.isGetAllMonthCard());
  pay.SetYongJiuKaReward(true);
  EXPECT_TRUE(pay.isGetAllMonthCard());
  EXPECT_FALSE(pay.canGetTodyMonthCardDiamond(1));

  // Products 1 and 2 keep their count of one through the reset, while product 3 drops from 2 to 0.
  pay.resetTimes();
  EXPECT_EQ(pay.getTimes(1), 1);
  EXPECT_EQ(pay.getTimes(2), 1);
  EXPECT_EQ(pay.getTimes(3), 0);
}

TEST(DyTaskTest, RecordsByKind) {
  DyTask tasks(sampleConfig());
  // The first number is the mission id, whose config row decides the store it goes to, and the
  // second is the status. Status 2 raises no red point, even with 3 as the last number, and status
  // 3 does.
  tasks.addProtoTask({101, 2, 1});
  tasks.addProtoTask({201, 2, 3});
  tasks.addProtoTask({1, 2, 3});
  tasks.addProtoTask({301, 2, 0});
  tasks.addProtoTask({302, 2, 0});
  tasks.addProtoTask({401, 3, 0});
  tasks.addProtoTask({999, 3, 0});  // no st_mission row
  // This is a reference to live state, so the changes made further down are visible through it.
  const auto& s = tasks.state();
  // Kind 1 (the achievements, listed under the main line) and kind 2 (the daily tasks of the
  // everyday tab, which carry the points) each land in the store that tab reads.
  EXPECT_EQ(s.achievesData.count(101), 1u);
  EXPECT_EQ(s.achievesData.count(201), 1u);
  EXPECT_EQ(s.tasksData.count(1), 1u);
  EXPECT_EQ(s.tasksData.count(201), 0u);
  // Two main line records were added but one entry remains, 302, the later of the two.
  ASSERT_EQ(s.maintaskData.size(), 1u);
  EXPECT_EQ(s.maintaskData.begin()->first, 302);
  EXPECT_EQ(s.epictaskData.mission_id, 401);
  EXPECT_FALSE(tasks.checkRedPoint());  // the epic task does not count

  // changeData replaces a known record within its own store and does not copy it into the daily
  // one. For an id not seen before, such as 102, it adds the record.
  tasks.changeData({101, 3, 3});
  EXPECT_EQ(s.achievesData.at(101).status, 3);
  EXPECT_EQ(s.tasksData.count(101), 0u);
  EXPECT_TRUE(tasks.checkRedPoint());
  tasks.changeData({102, 2, 0});
  EXPECT_EQ(s.achievesData.count(102), 1u);
}

}  // namespace
}  // namespace app::test
