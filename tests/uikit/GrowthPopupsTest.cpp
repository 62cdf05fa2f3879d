/*
 * Tests the popups that report growth of equipment and pets, the full pet bag and a gift. A test
 * prepares the model, since most show calls read from there what to display, and show returns
 * false when there is nothing to report. The growth popups play a title and then their rows, and
 * the tests step time up to isOver before tapping to close. Closing can advance the tutorial,
 * change the scene or open the master popup, so the tests look at the state left behind as well.
 */
#include "TipsFixture.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/tipsDanLayer.h"
#include "app/screens/kit/tipsItemsLayer.h"

namespace {

using app::Define::Master;
using app::Define::streng_type;
namespace cell = app::cell;

// Seconds taken by the title before a popup's own rows start. Waits are written as this plus a
// delay: kTitle + 0.5 is 1.5 s after the popup opened.
constexpr float kTitle = 1.0f;

class GrowthPopupsTest : public uikit::TipsTest {
 protected:
  void SetUp() override {
    TipsTest::SetUp();
    listenTo(app::QelEvent::updateGuide);
  }
  void TearDown() override {
    TipsTest::TearDown();
  }
  // A battle pet in slot 1 with four pieces of equipment at one enhance level, selected.
  void equippedSlot(int level, int grade = 2, int wakeup = 4) {
    placePet(1, 60, 1);
    app::TFData* slot = model->teamFormationData().getData(1);
    for (int type = 1; type <= 4; ++type) slot->equip_info.push_back({type, level, grade, wakeup, {}});
    // The show calls below are given no pet or slot of their own, so the selection has to be in
    // the model first.
    model->teamFormationData().nCurSelePet = 1;
    model->teamFormationData().nCurSeleEquip = 1;
  }
};

// Per-mille columns are summed over the levels and shown in percent; flat columns as they are.
TEST_F(GrowthPopupsTest, MasterTotalsSumTheLevelsUpToTheGivenOne) {
  // Level 0 sums nothing. Level 2 contains level 1: 3.5 is the 1.5 of the first level plus 2.0 of
  // the second. The defence value is not divided, so it stays 90.
  EXPECT_EQ(app::tipsMasterLayer::getAllAttr(streng_type::Equip_QH, 1, 0), 0);
  EXPECT_DOUBLE_EQ(app::tipsMasterLayer::getAllAttr(streng_type::Equip_QH, 1, 1), 1.5);
  EXPECT_DOUBLE_EQ(app::tipsMasterLayer::getAllAttr(streng_type::Equip_QH, 1, 2), 3.5);
  EXPECT_DOUBLE_EQ(app::tipsMasterLayer::getAllAttr(streng_type::Treasure_SJ, 1, 2), 90) << "a flat defence";
}

TEST_F(GrowthPopupsTest, MasterPopupOnlyWhenTheJointLevelRose) {
  EXPECT_FALSE(app::tipsMasterLayer::show()) << "kind NO has no master level";
  equippedSlot(19);
  // Records the joint level before the growth, against which show compares later. Called after the
  // levels are raised, it would leave no rise to report.
  app::TeamPower(*model).setMasterData(Master::CUR_TYPE_QH);  // joint level 1 recorded
  EXPECT_FALSE(app::tipsMasterLayer::show()) << "an enhance within the same joint step";
  // Going from 19 to 20 on all four pieces reaches the next joint step; these levels are written
  // straight into the model.
  for (int type = 0; type < 4; ++type) model->teamFormationData().getData(1)->equip_info[type].level = 20;
  ASSERT_TRUE(app::tipsMasterLayer::show());
  auto* popup = shown<app::tipsMasterLayer>();
  EXPECT_EQ(popup->frame().rows, 5);
  // The left text is the total at the recorded joint level 1, the right one the total at the new
  // level 2, the same 1.5 and 3.5 as summed by getAllAttr.
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_attribute_now_1"), text("DEC", "attack_bonus") + "1.5%");
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_attribute_lev_1"), text("DEC", "attack_bonus") + "3.5%");
  seconds(kTitle + 1.1f);
  ASSERT_TRUE(popup->isOver());
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(popup->uimap().find("Node_attribute_" + std::to_string(row))->isVisible());
    EXPECT_EQ(popup->uimap().find("Image_arrow_" + std::to_string(row))->isVisible(), row <= 3)
        << "the enhance master fills three rows; the two left over show no arrow";
  }
  tap(*popup);
  // Closing uses up the recorded master level. With the kind back at NO, the next show has nothing
  // to compare, as in the first check of this test.
  EXPECT_EQ(model->teamFormationData().MasterType, Master::NO);
  EXPECT_EQ(model->teamFormationData().curMasterLv, 0);
}

TEST_F(GrowthPopupsTest, RankUpClosesIntoTheMasterPopupAndItsStep) {
  equippedSlot(19);
  app::TeamPower(*model).setMasterData(Master::CUR_TYPE_QH);
  for (int type = 0; type < 4; ++type) model->teamFormationData().getData(1)->equip_info[type].level = 20;
  model->roleData().player_info().guide = 100;
  ASSERT_TRUE(app::tipsShengJieLayer::show());
  auto* popup = shown<app::tipsShengJieLayer>();
  // The rows of this popup end between 1.5 s and 1.7 s, so it is checked once on either side.
  seconds(kTitle + 0.5f);
  EXPECT_FALSE(popup->isOver());
  seconds(0.2f);
  ASSERT_TRUE(popup->isOver());
  // The rise in joint level was recorded before the popup, so the tap both moves guide from 100 to
  // 101 and lets the master popup follow.
  tap(*popup);
  EXPECT_EQ(model->roleData().player_info().guide, 101);
  EXPECT_EQ(events, std::vector<std::string>{std::string(app::QelEvent::updateGuide)});
  seconds(0.1f);
  EXPECT_EQ(onScene<app::tipsMasterLayer>().size(), 1u);
}

TEST_F(GrowthPopupsTest, AwakeningBelowLevelFourLeavesThePercentRowEmpty) {
  for (int wakeup : {3, 4}) {
    model = std::make_unique<app::DyDataManager>(uikit::packagedConfig());
    // The kit holds a plain pointer, and the assignment above has just destroyed the model it
    // pointed to. It must be set again before anything is shown. A fresh model also keeps the four
    // pieces of the last round out of this one.
    app::uiKit().model = model.get();
    equippedSlot(10, 2, wakeup);
    ASSERT_TRUE(app::tipsJueXingLayer::show(streng_type::Equip_JX));
    auto* popup = shown<app::tipsJueXingLayer>();
    const bool empty = cell::textOf(popup->uimap(), "Text_attribute_now_jiacheng").empty();
    EXPECT_EQ(empty, wakeup < 4) << wakeup;
    engine::Node& row2 = popup->uimap().at("Node_attribute_2");
    bool decorated = false;
    // The decoration is found by its tag and must also be visible: with wakeup 3 none may show,
    // with 4 one must.
    for (const auto& child : row2.children()) decorated = decorated || (child->tag() == 3353 && child->isVisible());
    EXPECT_EQ(decorated, wakeup >= 4) << wakeup;
    popup->close();
    seconds(0.1f);
  }
}

TEST_F(GrowthPopupsTest, BallAwakeningRevealsOnlyItsOwnRowAndNeverTheMaster) {
  equippedSlot(19);
  // The same rise that opens the master popup after a rank-up is set up here, so its absence at
  // the end is due to the ball kind alone.
  app::TeamPower(*model).setMasterData(Master::CUR_TYPE_QH);
  for (int type = 0; type < 4; ++type) model->teamFormationData().getData(1)->equip_info[type].level = 20;
  ASSERT_TRUE(app::tipsJueXingLayer::show(streng_type::Ball_JX));
  auto* popup = shown<app::tipsJueXingLayer>();
  seconds(kTitle + 0.25f);
  // Row 3 shows at 1.25 s while row 1 stays hidden; at 1.65 s the popup is over.
  EXPECT_TRUE(cell::isVisible(popup->uimap(), "Node_attribute_3"));
  EXPECT_FALSE(cell::isVisible(popup->uimap(), "Node_attribute_1"));
  seconds(0.4f);
  ASSERT_TRUE(popup->isOver());
  tap(*popup);
  seconds(0.1f);
  EXPECT_TRUE(onScene<app::tipsMasterLayer>().empty());
}

// The pet in battle slot 1 is the partner of the new pet: (main, partner) = (60, 61).
TEST_F(GrowthPopupsTest, BondPopupPlaysItsRowsBeforeItCanCloseAndNoLetteringWithoutAPicture) {
  placePet(1, 60, 1);
  EXPECT_FALSE(app::tipsJiBanLayer::show(0)) << "a reinforcement slot reports no battle pet";
  EXPECT_FALSE(app::tipsJiBanLayer::show(62));
  model->roleData().player_info().guide = 23;
  ASSERT_TRUE(app::tipsJiBanLayer::show(61));
  auto* popup = shown<app::tipsJiBanLayer>();
  const app::UiMap& map = popup->uimap();
  engine::Node& row2 = popup->uimap().at("Node_jiban_2");
  EXPECT_EQ(row2.opacity(), 0);
  // The checks fall at 1.5, 1.7, 2.1, 2.8 and 3.1 s. Being visible and being opaque are separate:
  // row 2 is switched on first and fades in later.
  seconds(kTitle + 0.5f);
  EXPECT_TRUE(cell::isVisible(map, "Node_jiban_2")) << "shown at 0.4 s, still transparent";
  EXPECT_EQ(row2.opacity(), 0);
  EXPECT_FALSE(cell::isVisible(map, "Sprite_skill"));
  seconds(0.2f);
  // The bond's skill (1101) has an empty `icon_zi`: its lettering has no picture to show.
  EXPECT_FALSE(cell::isVisible(map, "Sprite_skill")) << "no lettering picture for an empty icon_zi";
  EXPECT_FALSE(cell::isVisible(map, "TX_shazi"));
  seconds(0.4f);
  EXPECT_TRUE(cell::isVisible(map, "TX_shazi"));
  seconds(0.7f);
  // At 2.8 s row 2 is still fading in, so the popup is not over yet; it is over at 3.1 s with the
  // row at full opacity.
  EXPECT_FALSE(popup->isOver());
  EXPECT_GT(row2.opacity(), 0);
  seconds(0.3f);
  EXPECT_EQ(row2.opacity(), 255);
  ASSERT_TRUE(popup->isOver());
  tap(*popup);
  EXPECT_EQ(model->roleData().player_info().guide, 24);
}

TEST_F(GrowthPopupsTest, BreakthroughClosesHomeFromItsTutorialStep) {
  placePet(1, 60, 1);
  model->roleData().player_info().guide = 61;
  ASSERT_TRUE(app::tipsTupoLayer::show());
  auto* popup = shown<app::tipsTupoLayer>();
  // Still playing at 1.9 s and over at 2.1 s.
  seconds(kTitle + 0.9f);
  EXPECT_FALSE(popup->isOver());
  seconds(0.2f);
  ASSERT_TRUE(popup->isOver());
  tap(*popup);
  // From this step the tap does more than close: guide goes from 61 to 62 and the home scene is
  // requested.
  EXPECT_EQ(model->roleData().player_info().guide, 62);
  EXPECT_EQ(scenes, std::vector<std::string>{"HomeScene"});
}

TEST_F(GrowthPopupsTest, PetBagWarnsAtEitherCapacity) {
  // VIP 0 holds 100 pets; "biandang_max" is 3 food pets. The player's own character is a pet.
  const struct {
    // The warning comes on reaching a limit, not on passing it: 100 pets or 3 food pets are full,
    // while 99 pets, or 10 pets with 2 food pets, are not.
    int pets, food;
    bool full;
  } cases[] = {{99, 0, false}, {100, 0, true}, {0, 3, true}, {10, 2, false}};
  for (const auto& c : cases) {
    model = std::make_unique<app::DyDataManager>(uikit::packagedConfig());
    app::uiKit().model = model.get();
    // One counter runs through both loops, so pets and food pets never share an id.
    std::int64_t id = 1;
    for (int i = 0; i < c.pets; ++i) model->dyHero().addProtoHero(petEntry(id++, i == 0 ? 1 : 62));
    for (int i = 0; i < c.food; ++i) model->dyHero().addProtoHero(petEntry(id++, 90));
    EXPECT_EQ(app::tipsPetLayer::show(), c.full) << c.pets << " " << c.food;
  }
  // Two of the four rounds opened a popup and none was closed, so more than one can be on the
  // scene; the first is used.
  auto popups = onScene<app::tipsPetLayer>();
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.front()->localZOrder(), 5);
  tap(popups.front()->uimap().at("Button_YES"));
  EXPECT_EQ(scenes, std::vector<std::string>{"BagPetScene"});
}

TEST_F(GrowthPopupsTest, GiftRewardTapOpensTheItemPopupAndBesideClosesTheGift) {
  auto gift = app::tipsDanLayer::show();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->choiceCount(), 4);
  seconds(0.4f);
  engine::Node* icon = gift->uimap().at("FileNode_reward_1").childByName("Image_itemIcon");
  ASSERT_NE(icon, nullptr);
  tap(*icon);
  seconds(0.1f);
  // The item popup opens above the gift without replacing it, so one of each is on the scene.
  EXPECT_EQ(onScene<app::tipsItemsLayer>().size(), 1u);
  EXPECT_EQ(onScene<app::tipsDanLayer>().size(), 1u);
  // The item popup goes first, and time passes before the next touch, so that the touch at the
  // edge is meant for the gift.
  onScene<app::tipsItemsLayer>().front()->close();
  seconds(0.5f);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {20, 20});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {20, 20});
  seconds(0.1f);
  EXPECT_TRUE(onScene<app::tipsDanLayer>().empty());
}

}  // namespace
