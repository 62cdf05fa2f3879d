// The item bag's lists, buttons and use rules over the packaged tables.
#include "app/PackagedTables.h"
#include "app/records/Bag/BagRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Bag/choose3to1Layer.h"

#include <gtest/gtest.h>

namespace {

using app::ItemData;
using IT = app::Define::Item_Type;

using app::test::packagedTables;

// gtest builds a new fixture for each test, so holdings and player values set in one never reach
// another. No client or server runs here: the rules are called directly on a model over the
// packaged tables.
class BagRules : public ::testing::Test {
 protected:
  BagRules() : model(packagedTables()) {}
  void hold(IT kind, std::int64_t id, std::int64_t n) { model.bagData().addItem({kind, id, n}); }
  // The order is kept, so comparing the result checks the sorting as well as the contents.
  std::vector<std::int64_t> ids(const std::vector<ItemData>& list) {
    std::vector<std::int64_t> out;
    for (const auto& d : list) out.push_back(d.item_id);
    return out;
  }
  app::DyDataManager model;
};

// Nine ids go in out of order and five come out: 10013, 14, 99 and 10096 are dropped. Within
// quality 3 the smaller id leads, which puts 4101 before 10001.
TEST_F(BagRules, PropsLeaveOutCurrenciesSketchesAndOrderByQualityThenId) {
  for (std::int64_t id : {10013, 10001, 10015, 10002, 10014, 14, 99, 4101, 10096})
    hold(IT::ITEM, id, 3);
  hold(IT::EQUIP_UP, 4002, 1);
  hold(IT::EQUIP_UP, 4001, 1);
  const auto lists = app::BagLists::build(model);
  // 10015 quality 5, 10014 quality 4, then the quality 3 props by id; 10013 is a sketch.
  EXPECT_EQ(ids(lists.props), (std::vector<std::int64_t>{10015, 10014, 4101, 10001, 10002}));
  EXPECT_EQ(ids(lists.equip_ups), (std::vector<std::int64_t>{4001, 4002}));
  EXPECT_TRUE(lists.pet_balls.empty());
  // The addresses are compared, so the fallback must be the first list itself and not an equal
  // copy.
  EXPECT_EQ(&lists.tab(7), &lists.props) << "a tab outside 1 to 3 falls back to the first";
}

TEST(BagButtons, FollowTheTabAndTheProp) {
  using P = app::ButtonPlace;
  EXPECT_EQ(app::buttonsOfTab(1), (app::ActionButtons{P::Left, P::Right}));
  EXPECT_EQ(app::buttonsOfTab(2), (app::ActionButtons{P::Hidden, P::Hidden}));
  EXPECT_EQ(app::buttonsOfTab(3), (app::ActionButtons{P::Hidden, P::Centre}));
  // The pair holds the use button's place first and the sell button's second. With both allowed
  // they stand left and right; one alone moves to the centre.
  struct Case {
    bool use, sell;
    app::ActionButtons buttons;
  } cases[] = {{true, true, {P::Left, P::Right}}, {false, true, {P::Hidden, P::Centre}},
               {true, false, {P::Centre, P::Hidden}}, {false, false, {P::Hidden, P::Hidden}}};
  for (const auto& c : cases) EXPECT_EQ(app::buttonsOfProp(c.use, c.sell), c.buttons) << c.use << c.sell;
}

TEST_F(BagRules, UseRulesOfAProp) {
  using V = app::UseVerdict;
  // This is a reference into the model, so the energy set for each case is what useVerdict reads.
  auto& player = model.roleData().player_info();
  struct Case {
    const char* what;
    std::int64_t id, held, energy;
    V::Kind kind;
  } cases[] = {
      {"a reward box held once is used at once", 10010, 1, 0, V::UseNow},
      {"two held open the use-several popup", 10010, 2, 0, V::UseSeveral},
      {"a choice box opens its popup even when one is held", 10015, 1, 0, V::ChooseOne},
      {"stamina reaching the cap exactly is used", 10001, 1, 125, V::UseNow},
      {"stamina passing the cap is refused", 10001, 1, 126, V::Toast},
  };
  for (const auto& c : cases) {
    player.energy = c.energy;
    EXPECT_EQ(app::useVerdict(model, {IT::ITEM, c.id, c.held}).kind, c.kind) << c.what;
  }
  player.energy = 100;
  // A potion gives 25 and the cap is 150: from 100, two reach 150 exactly and pass, while three
  // would make 175. Reaching the cap is allowed, passing it is not.
  EXPECT_EQ(app::capCheck(model, 10001, 2).kind, V::UseNow);
  EXPECT_EQ(app::capCheck(model, 10001, 3).kind, V::Toast) << "three potions would pass 150";
  EXPECT_EQ(app::capCheck(model, 10010, 99).kind, V::UseNow) << "other props have no cap";
}

// The step is added first and the sum then held to the bounds: 1 + 10 gives 11, and 21 + 10 gives
// 31, cut to 25. In the last row the upper bound 0 lies below the lower bound 1, and the lower one
// wins, so the count stays 1.
TEST(BagCounts, StepWithinTheirBounds) {
  struct Case {
    std::int64_t count, delta, low, high, expected;
  } cases[] = {
      {1, 10, 1, 5, 5}, {5, -10, 1, 5, 1}, {1, 10, 1, 25, 11}, {11, 10, 1, 25, 21}, {21, 10, 1, 25, 25},
      {1, 1, 1, 1, 1},  {1, -1, 1, 1, 1},  {1, -1, 0, 9, 0},   {1, 1, 1, 0, 1},
  };
  for (auto c : cases)
    EXPECT_EQ(app::stepCount(c.count, c.delta, c.low, c.high), c.expected) << c.count << "+" << c.delta << " in " << c.low << ".." << c.high;
}

// Each kind is priced from its own table, and a pet, which has no sale price, gives 0.
TEST_F(BagRules, SalePricesComeFromTheEntrysTable) {
  EXPECT_EQ(app::unitPrice(model, {IT::ITEM, 10003, 1}), 20);
  EXPECT_EQ(app::unitPrice(model, {IT::EQUIP_UP, 4001, 1}), 200);
  EXPECT_EQ(app::unitPrice(model, {IT::PET, 60, 1}), 0);
}

}  // namespace

namespace {

// The numbers are those the popup works with: sub_id 2 is the second slot, and its 5000 of item 1
// is the gold that choice pays per box. An unknown prop gives an empty list, not an error. The
// sizes are asserted first because the entries are then read by index.
TEST(ChooseOne, ChoicesComeByTheirNumberFromTheListOfTheProp) {
  const auto box = app::choose_one::choicesOf(packagedTables(), 10015);
  ASSERT_EQ(box.size(), 2u) << "two choices: slots 3 and 4 stay hidden";
  EXPECT_EQ(box[0].sub_id, 1);
  EXPECT_EQ(box[1].sub_id, 2);
  EXPECT_EQ(box[1].item_id, 1);
  EXPECT_EQ(box[1].number, 5000);
  const auto gift = app::choose_one::choicesOf(packagedTables(), 10020);
  ASSERT_EQ(gift.size(), 4u);
  EXPECT_EQ(gift[3].item_type, static_cast<int>(IT::CHIP)) << "table kind 3 is a chip";
  EXPECT_TRUE(app::choose_one::choicesOf(packagedTables(), 999999).empty());
}

// Choice 0 stands for nothing ticked, so tapping 2 twice goes 0, 2, 0, while tapping 3 with 2
// ticked moves the tick.
TEST(ChooseOne, TheTickedBoxCanBeEmptiedAndTheClaimChecksInOrder) {
  using app::choose_one::Claim;
  EXPECT_EQ(app::choose_one::toggle(0, 2), 2);
  EXPECT_EQ(app::choose_one::toggle(2, 2), 0) << "tapping the ticked box leaves none chosen";
  EXPECT_EQ(app::choose_one::toggle(2, 3), 3);
  struct Case {
    bool gift;
    int level, chosen;
    std::int64_t count;
    Claim expected;
  } cases[] = {
      {true, 4, 2, 4, Claim::LevelTooLow},  // whatever was chosen
      {true, 5, 2, 4, Claim::Send},
      {false, 1, 0, 4, Claim::NoChoice},
      {false, 1, 2, 0, Claim::Nothing},
      {false, 1, 2, 4, Claim::Send},
  };
  // The required level is 5 and binds only the gift: level 4 is refused and 5 is sent, while an
  // ordinary box is sent at level 1. Each refused row breaks one condition alone, so its result
  // names that condition.
  for (const auto& c : cases) EXPECT_EQ(app::choose_one::claim(c.gift, c.level, 5, c.chosen, c.count), c.expected);
}

}  // namespace
