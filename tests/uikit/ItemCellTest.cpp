/*
 * Checks the common item cell: how kind and id choose its icon, frame and marks, how amounts and
 * levels are written, what an empty cell looks like and what a tap opens. Most tests create a
 * cell, fill it through a static CellHelper setter and read the widgets back by name, with pets
 * and treasures placed in the fixture's model where marks or levels depend on them. The last two
 * tests need no cell: they check how currency ids map to player fields and how table rows become
 * reward entries.
 */
#include "UiKitData.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

using app::CellHelper;
using app::Define::Item_Type;
using app::Define::Reward_Type;
namespace cell = app::cell;

// Cells take the kind as a plain int, which lets the tests pass Reward_Type and Item_Type values
// to the same setter.
constexpr int kChip = static_cast<int>(Reward_Type::RW_CHIP);
constexpr int kHero = static_cast<int>(Reward_Type::RW_HERO);
constexpr int kBall = static_cast<int>(Reward_Type::RW_PET_BALL);

class ItemCellTest : public uikit::UiKitDataTest {
 protected:
  // Builds a new cell for each call, so no mark is carried over from an earlier one. A hidden mark
  // comes back as an empty string.
  std::string mark(int kind, std::int64_t id) {
    app::UiMap c = CellHelper::createOneCell();
    CellHelper::setCell(c, kind, id, "");
    return cell::isVisible(c, "Image_jiban") ? cell::imageOf(c, "Image_jiban") : "";
  }
};

// The placements add up. Pet 62 is first in reinforcement slot 9, then a second one enters battle
// slot 3, and the battle mark a41 wins although the first pet is still there. Placing pet 60 gives
// 61 the bond mark a43.
TEST_F(ItemCellTest, LineupMarkFollowsBattleThenReinforcementThenBond) {
  // Chip 2001 makes pet 62; pet 60's bond group lists 61.
  EXPECT_EQ(mark(kChip, 2001), "");
  placePet(1, 62, 9);
  EXPECT_EQ(mark(kChip, 2001), "UI/gonggong/a42.png");
  placePet(2, 62, 3);
  EXPECT_EQ(mark(kChip, 2001), "UI/gonggong/a41.png");
  EXPECT_EQ(mark(kHero, 61), "");
  placePet(3, 60, 1);
  EXPECT_EQ(mark(kHero, 61), "UI/gonggong/a43.png");
  EXPECT_EQ(mark(kHero, 60), "UI/gonggong/a41.png");    // in battle and in its own bond group
  EXPECT_EQ(mark(kBall, 501), "UI/gonggong/a41.png");   // the ball of a battle pet
  EXPECT_EQ(mark(kChip, 2002), "");                     // equipment chips get no lineup mark
}

// A chip borrows its icon from the thing it makes: 2002 shows equipment 1101, 2001 the head of pet
// 62. The fragment mark tells the two sorts of chip apart, while whole items have none.
TEST_F(ItemCellTest, KindsPickRowIconFrameAndFragmentMark) {
  struct Case {
    int kind;
    std::int64_t id;
    std::string icon, frame;
    std::string fragment;  // "" for none
  };
  const std::vector<Case> cases = {
      {kChip, 2002, "UI/icon/zhuangbei/1101.png", "UI/GeneralUI/daojukuang/Equipment_02.png", "Image_equipFragment"},
      {kChip, 2001, app::IconPath().heroHeadIcon(62), "UI/GeneralUI/daojukuang/Equipment_03.png", "Image_masterServantFragment"},
      {static_cast<int>(Item_Type::PET_CHIP), 2004, app::IconPath().heroHeadIcon(63), "UI/GeneralUI/daojukuang/Equipment_02.png",
       "Image_masterServantFragment"},
      {kChip, 2005, "", "UI/GeneralUI/daojukuang/Equipment_04.png", "Image_masterServantFragment"},  // master: no picture
      {1, 10007, "UI/icon/daoju/10007.png", "UI/GeneralUI/daojukuang/Equipment_05.png", ""},     // no quality: 5
      {static_cast<int>(Reward_Type::RW_MASTER), 1, "", "UI/GeneralUI/daojukuang/Equipment_05.png", ""},
      {static_cast<int>(Item_Type::EQUIP), 1101, "UI/icon/zhuangbei/1101.png", "UI/GeneralUI/daojukuang/Equipment_02.png", ""},
  };
  for (const Case& c : cases) {
    app::UiMap m = CellHelper::createOneCell();
    CellHelper::setCell(m, c.kind, c.id, "");
    EXPECT_EQ(cell::imageOf(m, "Image_itemIcon"), c.icon) << c.kind << "/" << c.id;
    EXPECT_EQ(cell::imageOf(m, "Image_frame"), c.frame) << c.kind << "/" << c.id;
    // Both marks are checked in every case, so showing the wrong one next to the right one fails
    // as well.
    EXPECT_EQ(cell::isVisible(m, "Image_equipFragment"), c.fragment == "Image_equipFragment");
    EXPECT_EQ(cell::isVisible(m, "Image_masterServantFragment"), c.fragment == "Image_masterServantFragment");
  }
}

// One cell serves all the steps, so each setter must also clear what the one before it drew. A
// numeric amount is written even when it is 0.
TEST_F(ItemCellTest, AmountsCountersAndLevels) {
  app::UiMap m = CellHelper::createOneCell();
  CellHelper::setCell(m, 1, 10003, "");
  EXPECT_EQ(cell::textOf(m, "AtlasLabel_amount"), "");
  CellHelper::setCell(m, 1, 10003, 0);
  EXPECT_EQ(cell::textOf(m, "AtlasLabel_amount"), "0");
  // The third argument is the amount needed, the fourth the amount held. Having exactly enough, 3
  // of 3, is green, and 2 of 3 is red. The pair takes the place of the single amount label.
  CellHelper::setNeedItem(m, 1, 10003, 3, 3);
  EXPECT_EQ(cell::textOf(m, "AtlasLabel_amount"), "");
  EXPECT_TRUE(cell::isVisible(m, "Node_amount"));
  EXPECT_EQ(m.at<engine::Text>("Text_fenzi").textColor(), (engine::Color3B{0, 255, 0}));
  CellHelper::setNeedItem(m, 1, 10003, 3, 2);
  EXPECT_EQ(m.at<engine::Text>("Text_fenzi").textColor(), (engine::Color3B{255, 0, 0}));

  app::ProtoTreasure t;
  t.id = 77;
  t.treasure_id = 3001;
  t.level = 1;
  model->treasureData().addTreasure(t);
  // Here the treasure is found by its own id, 77, and not by its table id 3001. Level 1 hides the
  // level label; level 5 shows "+5".
  CellHelper::setBaojuCell(m, 77);
  EXPECT_FALSE(cell::isVisible(m, "Text_qhdj"));
  // getItem gives access to the stored record, so the change reaches the model; the cell is filled
  // again to show it.
  model->treasureData().getItem(77)->level = 5;
  CellHelper::setBaojuCell(m, 77);
  EXPECT_TRUE(cell::isVisible(m, "Text_qhdj"));
  EXPECT_EQ(cell::textOf(m, "Text_qhdj"), "+5");
}

// The two empty forms differ. A null bag entry hides frame and icon, while an empty pet keeps a
// visible frame, number 00, and its base picture.
TEST_F(ItemCellTest, EmptyFormsAndTheirFrames) {
  app::UiMap bag = CellHelper::createOneCell();
  CellHelper::setdata(bag, nullptr);
  EXPECT_FALSE(cell::isVisible(bag, "Image_frame"));
  EXPECT_FALSE(cell::isVisible(bag, "Image_itemIcon"));
  const app::ItemData entry{Item_Type::ITEM, 10003, 4};
  // The cell that was just emptied is filled, so the setter must make the hidden frame visible
  // again.
  CellHelper::setdata(bag, &entry);
  EXPECT_TRUE(cell::isVisible(bag, "Image_frame"));
  EXPECT_EQ(cell::textOf(bag, "AtlasLabel_amount"), "4");

  app::UiMap pet = CellHelper::createOneCell();
  CellHelper::setPetdata(pet, std::nullopt);
  EXPECT_TRUE(cell::isVisible(pet, "Image_frame"));
  EXPECT_EQ(cell::imageOf(pet, "Image_frame"), "UI/GeneralUI/daojukuang/Equipment_00.png");
  EXPECT_EQ(cell::imageOf(pet, "Image_baseMap"), "UI/GeneralUI/daojukuang/baseMap_01.png");
}

// The kind given is the bag's PET_CHIP, yet the popup must show the name from the chip table, so
// the kind is translated on the way.
TEST_F(ItemCellTest, TapTipOpensTheInformationPopupWithTheFoldedKind) {
  app::UiMap m = CellHelper::createOneCell();
  m.root()->setPosition({300, 300});
  scene->addChild(m.root());
  // The last argument asks for the popup on a tap.
  CellHelper::setCell(m, static_cast<int>(Item_Type::PET_CHIP), 2004, "", true);
  seconds(0.1f);
  tap(m.at("Image_itemIcon"));
  const auto popups = onScene<app::tipsItemsLayer>();
  // An assertion, since the lines after it read the first popup.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_FALSE(popups[0]->isContentsView());
  EXPECT_EQ(cell::textOf(popups[0]->uimap(), "Text_item_name"), tableText("st_chip", 2004));
  // Removed so that the count at the end of the test covers the bag cell's popup alone.
  popups[0]->removeFromParent();

  // Both taps asked of a bag cell: the information popup wins.
  app::UiMap bag = CellHelper::createOneCell();
  bag.root()->setPosition({600, 300});
  scene->addChild(bag.root());
  const app::ItemData entry{Item_Type::ITEM, 10003, 4};
  CellHelper::setdata(bag, &entry, true, true);
  seconds(0.1f);
  tap(bag.at("Image_itemIcon"));
  // The second flag asked for another reaction to the tap; the empty list shows that it did not
  // run.
  EXPECT_TRUE(getWays.empty());
  EXPECT_EQ(onScene<app::tipsItemsLayer>().size(), 1u);
}

}  // namespace

namespace {

// Every field gets a different amount, so a mix-up between two ids cannot go unnoticed. Ids 14 and
// 100 give an empty optional, which a caller can tell apart from a currency that stands at 0.
TEST(RewardEntry, CurrenciesAreFieldsOfThePlayerRecordNotBagEntries) {
  app::PlayerInfo player;
  player.gold = 11;
  player.diamond = 22;
  player.energy = 33;
  player.vigor = 44;
  player.vip_exp = 55;
  player.contribution = 66;
  struct Case {
    std::int64_t id;
    std::optional<std::int64_t> amount;
  };
  // Ids 3 and 4 hold stamina and vigor although their names say otherwise.
  for (const Case& c : std::vector<Case>{{1, 11}, {2, 22}, {3, 33}, {4, 44}, {5, 55}, {16, 66}, {14, std::nullopt}, {100, std::nullopt}}) {
    EXPECT_EQ(app::currencyAmount(player, c.id), c.amount) << c.id;
  }
}

// Each entry holds kind, id and amount. The first row reads as kind 1, id 2, amount 100; the
// second must come out as one pet 62, its table index turned into Item_Type::PET.
TEST(RewardEntry, StaticRowsCarryTheTableIndexOfTheirKind) {
  const app::ConfigData& config = uikit::packagedConfig();
  const auto rewards = app::rewardsFromTableRows(config.list("st_reward", 1));
  // The size is asserted first because both entries are indexed next.
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0], (app::RewardInfo{1, 2, 100}));
  EXPECT_EQ(rewards[1], (app::RewardInfo{static_cast<int>(Item_Type::PET), 62, 1}));
  // An index outside 1-8 reads as an item.
  EXPECT_EQ(app::rewardsFromTableRows(config.list("st_reward", 2))[0].reward_type, static_cast<int>(Item_Type::ITEM));
}

}  // namespace
