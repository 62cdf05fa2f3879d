/*
 * Checks how the bag stores, counts and spends items, and what can be composed from them.
 * Currencies pass through the bag into the player record, pets and treasures are counted from
 * their own records, and the rest are bag entries with a mark for new ones. Actions are judged by
 * what the fixture records of them: requests sent, batch-use prompts, goods to show in the shop,
 * toasts and scene changes. The composing tests follow chains in which a missing piece may itself
 * be made from chips or other pieces.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using IT = Define::Item_Type;

// Both references point into the fixture's model, so what the bag writes to a currency is seen at
// once through player. The base class builds the model before they are bound.
class BagTest : public DataTest {
 protected:
  BagData& bag = model.bagData();
  PlayerInfo& player = model.roleData().player_info();
};

TEST_F(BagTest, CurrenciesLiveInThePlayerRecord) {
  struct Case {
    std::int64_t id;
    std::int64_t PlayerInfo::*field;
  } cases[] = {{1, &PlayerInfo::gold}, {2, &PlayerInfo::diamond}, {3, &PlayerInfo::energy},
               {4, &PlayerInfo::vigor}, {5, &PlayerInfo::vip_exp}, {6, &PlayerInfo::exp},
               {7, &PlayerInfo::prestige}, {8, &PlayerInfo::guard_times}, {9, &PlayerInfo::elf_dollar},
               {10, &PlayerInfo::color_feather}, {11, &PlayerInfo::morlball_piece},
               {12, &PlayerInfo::athletics_dollar}, {13, &PlayerInfo::justice_point},
               {16, &PlayerInfo::contribution}};
  for (const Case& c : cases) {
    // The amount differs for each currency, so a value written to the wrong field shows up.
    // changeItem sets the new total; it does not add to the old one.
    bag.changeItem(IT::ITEM, c.id, 500 + c.id);
    EXPECT_EQ(player.*c.field, 500 + c.id) << c.id;
    EXPECT_EQ(bag.itemNum(c.id, IT::ITEM), 500 + c.id);
  }
  // A currency leaves neither a bag entry nor a new mark.
  EXPECT_TRUE(bag.state().stores.empty());
  EXPECT_TRUE(bag.state().new_data.empty());

  bag.changeItem(IT::ITEM, 14, 3);  // below 100 but no currency: a bag entry
  EXPECT_EQ(bag.getItem(IT::ITEM, 14)->number, 3);
  EXPECT_TRUE(bag.isNewItem(IT::ITEM, 14));
  EXPECT_EQ(bag.itemNum(14, IT::ITEM), 3);
}

TEST_F(BagTest, NewMarksAndCounts) {
  // addItem fills the bag without marking anything as new, and changing the amount of an item
  // already held does not mark it either.
  bag.addItem({IT::ITEM, 10001, 4});
  EXPECT_FALSE(bag.isNewItem(IT::ITEM, 10001));
  bag.changeItem(IT::ITEM, 10001, 6);
  EXPECT_FALSE(bag.isNewItem(IT::ITEM, 10001));

  // An item first seen through changeItem is marked. Setting it to 0 removes the entry, but the
  // mark stays until clearNewData.
  bag.changeItem(IT::PET_CHIP, 2001, 4);
  bag.changeItem(IT::PET_CHIP, 2001, 0);
  EXPECT_EQ(bag.getItem(IT::PET_CHIP, 2001), nullptr);
  EXPECT_TRUE(bag.isNewItem(IT::PET_CHIP, 2001));
  bag.clearNewData();
  // The chip had run out, so getting it again counts as new.
  bag.changeItem(IT::PET_CHIP, 2001, 5);
  EXPECT_TRUE(bag.isNewItem(IT::PET_CHIP, 2001));

  // An item not held, a missing id and a missing type all count as 0 instead of failing.
  EXPECT_EQ(bag.itemNum(10002, IT::ITEM), 0);
  EXPECT_EQ(bag.itemNum(std::nullopt, IT::ITEM), 0);
  EXPECT_EQ(bag.itemNum(10001, std::nullopt), 0);

  // Pets and treasures are counted from their own records, whatever the bag holds.
  bag.addItem({IT::PET, 60, 9});
  model.dyHero().addProtoHero(petMessage(5001, 60));
  model.dyHero().addProtoHero(petMessage(5002, 60));
  // Two pet records share the id 60, so the answer is 2 and not the 9 in the bag.
  EXPECT_EQ(bag.itemNum(60, IT::PET), 2);
  model.treasureData().addTreasure(treasureMessage(9001, 3001));
  EXPECT_EQ(bag.itemNum(3001, IT::TREASURE), 1);

  bag.addItem({IT::ITEM, 10010, 1});
  // Item 10001 is still in the bag, so this also shows that items with another effect are left
  // out.
  auto boxes = bag.getItemByEffect(6);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].item_id, 10010);
}

TEST_F(BagTest, UseRequests) {
  // The bag is empty here: useProp builds its request without checking what is held. Only
  // TYPE_HEROUSE adds sub_id, and the unknown kind 7 sends nothing.
  bag.useProp(10001, 3, BagData::TYPE_NORMAL);
  bag.useProp(10010, 1, BagData::TYPE_HEROUSE, 2);
  bag.useProp(10001, 1, 7);
  EXPECT_EQ(sent, (std::vector<std::string>{"CUseProp prop_id=10001 use_number=3",
                                            "CUseProp prop_id=10010 use_number=1 sub_id=2"}));
}

// With two or more held, the plain actions ask for a batch use; with one they use it directly;
// with none they lead to the shop. The Ex actions ask for a batch use even for a single item and
// only show a toast when there is none.
TEST_F(BagTest, QuickActionsByItemsHeld) {
  struct Case {
    void (*action)(BagData&);
    std::int64_t item;
    std::int64_t held;
    std::vector<int> batch;
    std::vector<std::string> sent;
    std::vector<int> goods;
    std::vector<std::string> toasts;
  } cases[] = {
      {[](BagData& b) { b.AddTL(); }, 10001, 2, {10001}, {}, {}, {}},
      {[](BagData& b) { b.AddTL(); }, 10001, 1, {}, {"CUseProp prop_id=10001 use_number=1"}, {}, {}},
      {[](BagData& b) { b.AddTL(); }, 10001, 0, {}, {}, {2}, {}},
      {[](BagData& b) { b.AddJL(); }, 10002, 0, {}, {}, {3}, {}},
      {[](BagData& b) { b.AddQSJ(); }, 10007, 0, {}, {}, {13}, {}},
      {[](BagData& b) { b.AddTLEx(); }, 10001, 1, {10001}, {}, {}, {}},
      {[](BagData& b) { b.AddTLEx(); }, 10001, 0, {}, {}, {}, {".not_enough_energy"}},
      {[](BagData& b) { b.AddJLEx(); }, 10002, 0, {}, {}, {}, {"public.Vigor_short"}},
  };
  for (const Case& c : cases) {
    // All cases share one fixture, so both its records and the bag must be emptied, or one case
    // would see the items and calls of the case before.
    batchUse.clear(), sent.clear(), pendingGoods.clear(), toasts.clear(), scenes.clear();
    bag.reset();
    if (c.held) bag.addItem({IT::ITEM, c.item, c.held});
    c.action(bag);
    SCOPED_TRACE(c.item);
    EXPECT_EQ(batchUse, c.batch);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(pendingGoods, c.goods);
    EXPECT_EQ(toasts, c.toasts);
    if (!c.goods.empty()) {
      EXPECT_EQ(scenes, std::vector<std::string>{"ShopScene"});
      EXPECT_EQ(model.dyStore().shop_group_id, 1);
    }
  }
}

TEST_F(BagTest, VigorItemPastTheCapOnlyWarns) {
  bag.addItem({IT::ITEM, 10002, 5});
  player.vigor = 21;  // 21 + 10 is above the cap of 30
  bag.AddJL();
  EXPECT_EQ(toasts, std::vector<std::string>{"Labyrinthui.buy_beat_maze"});
  EXPECT_TRUE(batchUse.empty());
  // 20 + 10 reaches the cap of 30 exactly, which is still allowed.
  player.vigor = 20;
  bag.AddJL();
  EXPECT_EQ(batchUse, std::vector<int>{10002});
}

TEST_F(BagTest, BallExperienceItems) {
  bag.addItem({IT::ITEM, 10003, 2});
  bag.addItem({IT::ITEM, 10005, 1});
  // An id is listed once for each piece held, so two of 10003 appear twice.
  EXPECT_EQ(bag.getAllupgradeBallID(), (std::vector<std::int64_t>{10003, 10003, 10005}));
  EXPECT_EQ(bag.getAllupgradeBallExp(), 1200);
  // The map holds all three ball ids at 0, whatever the bag contains.
  EXPECT_EQ(bag.getNullupgradeBallNumber(), (std::map<std::int64_t, int>{{10003, 0}, {10004, 0}, {10005, 0}}));
}

TEST_F(BagTest, ChipsAndComposing) {
  ChipData chips(model);
  // The description's marks name what the chip becomes: a pet, an equipment piece.
  const auto names = [&](std::int64_t chip, const char* table, std::int64_t target) {
    const std::string text = chips.getChipDesc(chip), name = model.config().row(table, target).text("name");
    // An empty name would be found in any text and make the next check pass for nothing.
    EXPECT_FALSE(name.empty()) << table << " " << target;
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_EQ(text.find("[VALUE1]"), std::string::npos) << text;
  };
  names(2001, "st_hero", 62);
  names(2002, "st_equip", 1101);
  EXPECT_FALSE(bag.ishaveCompoundChip());
  // Chip 2001 needs ten pieces, so nine are one short.
  bag.addItem({IT::PET_CHIP, 2001, 9});
  EXPECT_FALSE(bag.isCanCompoundChip(2001));
  bag.changeItem(IT::PET_CHIP, 2001, 10);
  EXPECT_TRUE(bag.isCanCompoundChip(2001));
  EXPECT_TRUE(bag.ishaveCompoundChip());

  bag.addItem({IT::CHIP, 2004, 8});
  EXPECT_TRUE(bag.hasCompundChip(Define::Chip_Type::HERO));
  model.dyHero().addProtoHero(petMessage(63, 63));  // a pet stored under the target id
  // Owning the pet rules its chip out. The ten pet chips of 2001, still composable, do not count
  // for this question.
  EXPECT_FALSE(bag.hasCompundChip(Define::Chip_Type::HERO));

  CompoundData compose(model);
  bag.addItem({IT::EQUIP, 1101, 1});
  EXPECT_FALSE(compose.canCompundEquip(1102));  // needs two claws, one held, none composable
  // Five of chip 2002 make one claw, 1101: one held and one composed give the two that 1102 needs.
  bag.addItem({IT::CHIP, 2002, 5});
  EXPECT_TRUE(compose.canCompundEquip(1102));   // the second claw comes from chips
  EXPECT_TRUE(compose.canCompundEquip(1103));   // claw held, silver claw composable
  EXPECT_FALSE(compose.canCompundEquip(1104));
  EXPECT_FALSE(compose.canCompundEquip(424242));
}

// Piece 1 is made from 2, 2 from 3 and 3 from 1 again. A search that did not notice the repeat
// would never end.
TEST(CompoundLoopTest, ALoopInTheComposeChainAnswersFalse) {
  ConfigData config = configWith({{"st_equip.json", R"([
    {"config_id": 1, "composeType": 1, "composeValue1": 2, "composeValue2": 1},
    {"config_id": 2, "composeType": 2, "composeValue1": 3, "composeValue2": 0},
    {"config_id": 3, "composeType": 1, "composeValue1": 1, "composeValue2": 1}])"}});
  std::vector<std::string> warnings;
  DataServices services;
  // The warning is caught here because the answer false alone would not tell a loop from a piece
  // that is simply missing.
  services.warn = [&](std::string_view w) { warnings.emplace_back(w); };
  DyDataManager model(config, services);
  EXPECT_FALSE(CompoundData(model).canCompundEquip(1));
  EXPECT_FALSE(warnings.empty());
  // With 3 in the bag the search stops there: 3 gives 2, and 2 gives 1.
  model.bagData().addItem({IT::EQUIP, 3, 1});  // holding a piece breaks the chain
  EXPECT_TRUE(CompoundData(model).canCompundEquip(1));
}

}  // namespace
}  // namespace app::test
