/*
 * Checks what pet heads, lineup slots and the equipment, treasure and ball cells show for given
 * game data. A typical test puts pets, chips or a level into the fixture's model, builds a cell,
 * hands its UiMap to a static setter of HeadUIHelper or EquipUIHelper, and reads the widgets back
 * by node name. Where the data changes later, the test calls the setter again before it checks.
 * Filling one cell twice also shows that a setter undoes what the earlier fill left behind.
 */
#include "UiKitData.h"
#include "support/RequiredCellNames.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Widget.h"

#include <functional>

#include <gtest/gtest-spi.h>

namespace {

using app::EquipUIHelper;
using app::HeadUIHelper;
namespace cell = app::cell;

// Both builders attach the new root to the scene and return the map by value, so a test goes on
// looking up nodes in a tree that hangs in the scene.
class HeadGearCellsTest : public uikit::UiKitDataTest {
 protected:
  // Adds the pet to the pet record and gives it no lineup slot, unlike placePet. The breakup level
  // is what a name can show as a suffix: 2 becomes "+2".
  void idlePet(std::int64_t uniqueId, std::int64_t staticId, int breakup = 0) {
    app::ProtoHero pet;
    pet.id = uniqueId;
    pet.hero_id = staticId;
    pet.breakup_level = breakup;
    model->dyHero().addProtoHero(pet);
  }
  app::UiMap head() {
    app::UiMap map = HeadUIHelper::createOneCell();
    scene->addChild(map.root());
    return map;
  }
  // The large equipment and ball panel of the growth tabs.
  app::UiMap bigPanel() {
    // The small cells come ready from createOneCell; here the node is built from its layout path
    // first and the helper wraps its root.
    app::UiMap map = EquipUIHelper::initWithBigNode(app::UiBuilder::shared().createCellNode("buzhentu/equip/bigcell").root());
    scene->addChild(map.root());
    return map;
  }
};

// A name a cell helper requires and the cell's layout lacks fails the test, naming the layout and
// the name (the reinforcement head once asked for a red mark the head cell does not have); the
// same name taken as optional is skipped, and a name the layout has is set.
TEST_F(HeadGearCellsTest, ARequiredNameTheLayoutLacksFailsNamingTheLayoutAndTheName) {
  // A named object, so that it lives until the end of the test. A temporary would be destroyed at
  // the end of this statement, before the first setter runs.
  const support::FailOnMissingCellNames failing;
  app::UiMap map = head();
  const std::string layout = map.root()->name();
  // The macro passes when the statement raises exactly one non-fatal failure containing the given
  // text, and keeps that failure from failing the test. The layout name comes from the root, so
  // the message is tied to the cell really used.
  EXPECT_NONFATAL_FAILURE(cell::setVisible(map, "Image_hongdian", true), "layout " + layout + " has no node Image_hongdian");
  EXPECT_NONFATAL_FAILURE(cell::setText(map, "Text_title", "x"), "layout " + layout + " has no node Text_title");
  // Nothing catches a failure here, so an optional name that still reported one would fail the
  // test directly.
  cell::setVisible(map, cell::Optional{"Image_hongdian"}, true);
  cell::setText(map, cell::Optional{"Text_title"}, "x");
  cell::setVisible(map, "Image_shengpin", true);
  EXPECT_TRUE(cell::isVisible(map, "Image_shengpin"));
}

// Battle slot, reinforcement slot, a bond with a battle pet, nothing: one mark each, in that
// precedence, in the one mark widget of the cell.
TEST_F(HeadGearCellsTest, HeadCellShowsTheLineupMarkOfThePetsPlace) {
  placePet(101, 60, 3);   // battle; its bond group names 61
  placePet(102, 62, 9);   // reinforcement
  idlePet(103, 61);       // completes the battle pet's bond
  idlePet(104, 63);       // nothing
  // An empty mark stands for a hidden mark widget. Pets 101 and 102 hold slots 3 and 9, while 103
  // and 104 are idle and differ in whether the static id belongs to the bond group of pet 60.
  const struct {
    std::int64_t pet;
    std::string mark;
  } cases[] = {{101, HeadUIHelper::kBattleMark}, {102, HeadUIHelper::kBackupMark}, {103, HeadUIHelper::kBondMark}, {104, ""}};
  for (const auto& c : cases) {
    app::UiMap map = head();
    HeadUIHelper::setCell(map, c.pet);
    EXPECT_TRUE(cell::isVisible(map, "Node_head")) << c.pet;
    EXPECT_EQ(cell::isVisible(map, "Image_yuanfen"), !c.mark.empty()) << c.pet;
    // The picture is compared just for a visible mark; what a hidden widget holds is left open.
    if (!c.mark.empty()) {
      EXPECT_EQ(cell::imageOf(map, "Image_yuanfen"), c.mark) << c.pet;
    }
  }
  app::UiMap empty = head();
  // Id 0 means no pet and hides the whole head node, not merely the mark.
  HeadUIHelper::setCell(empty, 0);
  EXPECT_FALSE(cell::isVisible(empty, "Node_head"));
}

// The add mark doubles as the head cell's tap area: over a drawn head it draws nothing (a faint
// cross over every pet of a list otherwise) and still takes taps; an emptied cell shows it again.
TEST_F(HeadGearCellsTest, TheAddMarkDrawsOnlyOnAnEmptyHeadAndStaysTheTapArea) {
  placePet(101, 60, 3);
  // The setters take different arguments, so each is wrapped in a function of the map alone and
  // all run through the same checks.
  const struct {
    const char* what;
    std::function<void(app::UiMap&)> fill;
  } filled[] = {
      {"owned pet", [](app::UiMap& map) { HeadUIHelper::setCell(map, 101); }},
      {"static pet", [](app::UiMap& map) { HeadUIHelper::setStaticCell(map, 61); }},
      {"static pet with its marks", [](app::UiMap& map) { HeadUIHelper::setCellEx(map, 62, false); }},
      {"the player's own head", [](app::UiMap& map) { HeadUIHelper::setMainHeadCell(map, 1); }},
  };
  for (const auto& c : filled) {
    app::UiMap map = head();
    // Without this check before the fill, a cell whose add mark was invisible from the start would
    // pass the drawing check below.
    ASSERT_TRUE(cell::isVisible(map, "Image_tianjia")) << "an empty head shows its add mark";
    c.fill(map);
    engine::Node& add = map.at("Image_tianjia");
    // Hidden or fully transparent both count as drawing nothing. The check on the tap area below
    // then rules out hidden, which leaves opacity 0 as the one state that passes both.
    EXPECT_TRUE(add.isVisible() == false || add.opacity() == 0) << c.what << ": the add mark draws over the head";
    // The map yields a plain Node and touch state belongs to Widget. The cast gives null for
    // another node type, and the assertion stops the test before the pointer is used.
    auto* area = dynamic_cast<engine::Widget*>(&add);
    ASSERT_TRUE(area) << c.what;
    EXPECT_TRUE(area->isVisible() && area->isTouchEnabled()) << c.what << ": the tap area goes on taking taps";
  }
  app::UiMap emptied = head();
  HeadUIHelper::setCellEx(emptied, 62, false);
  // The same cell is emptied with id 0, so the setter has to bring the opacity back from 0 to 255;
  // a fresh cell would not show that.
  HeadUIHelper::setCellEx(emptied, 0, false);
  EXPECT_EQ(emptied.at("Image_tianjia").opacity(), 255) << "emptied again, the add mark shows";
}

// Static id 1 is the player's own character, named from the player record and not from the hero
// table. Pet 202 has breakup level 2: the head cell writes the table name plus "+2", the move cell
// the bare table name.
TEST_F(HeadGearCellsTest, NamesCarryThePlayersNameAndTheBreakthroughOnlyWhereAsked) {
  model->roleData().player_info().name = "Aster";
  idlePet(201, 1);
  idlePet(202, 62, 2);
  app::UiMap map = head();
  HeadUIHelper::setCellName(map, 201);
  EXPECT_EQ(cell::textOf(map, "Text_2"), "Aster");
  HeadUIHelper::setCellName(map, 202);
  EXPECT_EQ(cell::textOf(map, "Text_2"), tableText("st_hero", 62) + "+2");

  app::UiMap slot = HeadUIHelper::createOneMoveCell();
  scene->addChild(slot.root());
  // The third argument shifts the root to x = 30. The later call with false expects 0, so the
  // setter must write x in both cases and not just when shifting.
  HeadUIHelper::setMoveCell(slot, 202, true, false);
  EXPECT_EQ(cell::textOf(slot, "Text_1"), tableText("st_hero", 62));
  EXPECT_EQ(slot.root()->position().x, 30);
  // An empty optional is the empty slot. Its add mark stays at opacity 0, whereas an emptied head
  // cell returns to 255.
  HeadUIHelper::setMoveCell(slot, std::nullopt, false, false);
  EXPECT_EQ(slot.root()->position().x, 0);
  EXPECT_EQ(slot.at("Image_tianjia").opacity(), 0) << "an emptied slot keeps its transparent add mark";
}

// The value 1 or 2 picks the mark by adding 4 to it: 1 gives a45.png, 2 gives a46.png. The name
// shown is the table name, as a static pet has no record in the model.
TEST_F(HeadGearCellsTest, StaticHeadMarksLeaderAndPartner) {
  for (int zhufu : {1, 2}) {
    app::UiMap map = head();
    HeadUIHelper::setStaticCell(map, 60, true, zhufu);
    EXPECT_EQ(cell::imageOf(map, "Image_yuanfen"), "UI/gonggong/a4" + std::to_string(zhufu + 4) + ".png");
    EXPECT_EQ(cell::textOf(map, "Text_2"), tableText("st_hero", 60));
  }
}

// The chip count stays at 10 while the level goes from 7 to 8, so the level alone decides the dot.
// The count and the fragment mark must show at both levels.
TEST_F(HeadGearCellsTest, ChipRedDotNeedsTheChipsAndLevelEight) {
  hold(static_cast<int>(app::Define::Item_Type::PET_CHIP), 2001, 10);  // exactly use_number
  for (int level : {7, 8}) {
    model->roleData().player_info().level = level;
    app::UiMap map = head();
    HeadUIHelper::setChipCell(map, 2001);
    EXPECT_EQ(cell::isVisible(map, "Image_shengpin"), level >= 8) << level;
    EXPECT_EQ(cell::textOf(map, "Text_num"), "10");
    EXPECT_TRUE(cell::isVisible(map, "Image_suipian"));
  }
}

// Formation slot 4 opens at level 9 in the packaged table.
TEST_F(HeadGearCellsTest, SlotLockShowsTheOpeningLevelUntilReached) {
  app::UiMap slot = HeadUIHelper::createOneMoveCell();
  scene->addChild(slot.root());
  model->roleData().player_info().level = 8;
  // Level 8 is below 9, so the slot is closed: the result is false and the hint is visible. The
  // check after it looks for the digit and leaves the wording around it free.
  EXPECT_FALSE(HeadUIHelper::setMoveIsOpen(slot, true, 4));
  EXPECT_TRUE(cell::isVisible(slot, "Text_kaiqi_N"));
  EXPECT_NE(cell::textOf(slot, "Text_kaiqi_N").find("9"), std::string::npos);
  // With the second argument false, slot 4 counts as open although the level is still 8. A caller
  // has to pass true for the level to close this slot.
  EXPECT_TRUE(HeadUIHelper::setMoveIsOpen(slot, false, 4)) << "a later slot checked without its text";
  model->roleData().player_info().level = 9;
  // At level 9, exactly the opening level, the slot is open, and the hint shown by the earlier
  // call must be hidden again.
  EXPECT_TRUE(HeadUIHelper::setMoveIsOpen(slot, true, 4));
  EXPECT_FALSE(cell::isVisible(slot, "Text_kaiqi_N"));

  app::UiMap headSlot = head();
  model->roleData().player_info().level = 8;
  // The head cell has its own lock function. A closed slot there also loses its add mark.
  EXPECT_FALSE(HeadUIHelper::setIsOpen(headSlot, true, 4));
  EXPECT_FALSE(cell::isVisible(headSlot, "Image_tianjia"));
}

// The image number follows the quality where a picture is meant for it: 5 small gives 5, 6 large
// gives 6, 15 gives 15. Qualities 0 and 8 fall back to 1, and so does 6 in the small form. The
// grey base goes with 15 and with none of the other cases.
TEST_F(HeadGearCellsTest, SlotBackgroundByQuality) {
  const struct {
    int quality;
    bool small;
    int image;
    bool greyBase;
  } cases[] = {{6, false, 6, false}, {6, true, 1, false}, {5, true, 5, false},
               {15, false, 15, true}, {0, false, 1, false}, {8, false, 1, false}};
  for (const auto& c : cases) {
    app::UiMap slot = HeadUIHelper::createOneMoveCell();
    HeadUIHelper::setMoveBK(slot, c.quality, c.small);
    EXPECT_EQ(cell::imageOf(slot, "Image_border_morlomon"), "UI/buzhentu/hpwmui_di" + std::to_string(c.image) + ".png")
        << c.quality << (c.small ? " small" : "");
    EXPECT_EQ(cell::isVisible(slot, "Image_huise_di"), c.greyBase) << c.quality;
  }
}

// The up index is the band of the advance level and the down index the step inside it, starting
// again at 1 with each new band. Level 7 is step 4 of band 3, and level 8 opens band 4 at step 1.
// The cases sit on such borders, where an off-by-one would show.
TEST_F(HeadGearCellsTest, AdvanceBandsAndSteps) {
  const struct {
    int advance, up, down;
  } cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 3, 1}, {7, 3, 4}, {8, 4, 1}, {19, 6, 4}, {20, 7, 1}, {24, 8, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeadUIHelper::getUpIndex(c.advance), c.up) << c.advance;
    EXPECT_EQ(HeadUIHelper::getDownIndex(c.advance), c.down) << c.advance;
  }
  app::UiMap advance = app::UiBuilder::shared().createCellNode("HeadUI");
  // The setter takes the root node, and the checks read through the map made with it. Level 7 lies
  // in band 3, hence the 03 in both picture names.
  HeadUIHelper::setHero(*advance.root(), 60, 7, true);
  EXPECT_EQ(cell::imageOf(advance, "Image_up"), "UI/GeneralUI/touxiangkuang/HeadUI_03_05.png");
  EXPECT_EQ(cell::imageOf(advance, "Image_down"), "UI/GeneralUI/touxiangkuang/HeadUI_03_04.png");
  EXPECT_TRUE(cell::isVisible(advance, "Image_selected"));
  // The fifth argument moves the portrait from Image_headIcon to Image_headIcon_out, so one must
  // be hidden when the other shows.
  HeadUIHelper::setHero(*advance.root(), 60, 8, false, true);
  EXPECT_EQ(cell::imageOf(advance, "Image_up"), "UI/GeneralUI/touxiangkuang/HeadUI_04_00.png");
  EXPECT_FALSE(cell::isVisible(advance, "Image_headIcon"));
  EXPECT_TRUE(cell::isVisible(advance, "Image_headIcon_out"));
  HeadUIHelper::setMaster(*advance.root());
  EXPECT_FALSE(cell::isVisible(advance, "Image_headIcon_out")) << "no master clears the head";
}

// Until a frame is worn the plain one is drawn. Wearing frame 3 changes the record, and the second
// setMainHead on the same cell must replace the picture with head_frame_3.png.
TEST_F(HeadGearCellsTest, PlayersHeadTakesTheChosenFrame) {
  placePet(301, 60, 1);
  app::UiMap map = head();
  HeadUIHelper::setMainHead(map);
  EXPECT_EQ(cell::imageOf(map, "Image_border"), HeadUIHelper::kPlainHeadFrame);
  model->roleData().HeadFrame().OnWearHeadFrame(3);
  HeadUIHelper::setMainHead(map);
  EXPECT_EQ(cell::imageOf(map, "Image_border"), "UI/GeneralUI/daojukuang/head_frame_3.png");
}

// Levels run in groups of five: the picture changes after 5 and after 10, and the count starts
// again at 1. Level 6 gives one mark of the second picture, level 10 five of it, level 11 one of
// the third. Level 0 shows none.
TEST_F(HeadGearCellsTest, WakeMarksCountAndPictureFollowTheLevel) {
  const struct {
    int level, count;
    const char* image;
  } cases[] = {{0, 0, ""},
               {3, 3, "UI/gonggong/xingxing.png"},
               {5, 5, "UI/gonggong/xingxing.png"},
               {6, 1, "UI/gonggong/yueliang.png"},
               {10, 5, "UI/gonggong/yueliang.png"},
               {11, 1, "UI/gonggong/taiyang.png"},
               {15, 5, "UI/gonggong/taiyang.png"}};
  for (const auto& c : cases) {
    app::UiMap equip = EquipUIHelper::createOneCell(app::Define::Item_Type::EQUIP);
    // The fields are filled by position: 7 is the level drawn as "+7", and the fourth value is the
    // wake level under test.
    const app::EquipEntry entry{1, 7, 3, c.level, {}};
    EquipUIHelper::setEquipCell(equip, &entry, false);
    int shown = 0;
    // A bool adds as 0 or 1, so the sum is the number of visible marks among the five.
    for (int i = 1; i <= 5; ++i) shown += cell::isVisible(equip, "Image_jinglian_" + std::to_string(i));
    EXPECT_EQ(shown, c.count) << c.level;
    if (c.count > 0) {
      EXPECT_EQ(cell::imageOf(equip, "Image_jinglian_1"), c.image) << c.level;
    }
  }
}

// Three marks stand 18 apart around x = 0, giving -18, 0 and 18. In the large panel the same three
// start at -670 - 50 = -720 and end at -620, and the fourth star stays hidden.
TEST_F(HeadGearCellsTest, WakeMarksStandCentredInARow) {
  app::UiMap equip = EquipUIHelper::createOneCell(app::Define::Item_Type::EQUIP);
  const app::EquipEntry entry{1, 7, 3, 3, {}};
  EquipUIHelper::setEquipCell(equip, &entry, false);
  EXPECT_EQ(equip.at("Image_jinglian_1").position(), (engine::Vec2{-18, -32}));
  EXPECT_EQ(equip.at("Image_jinglian_2").position(), (engine::Vec2{0, -32}));
  EXPECT_EQ(equip.at("Image_jinglian_3").position(), (engine::Vec2{18, -32}));
  EXPECT_EQ(cell::textOf(equip, "Text_num"), "+7");
  EXPECT_FALSE(cell::isVisible(equip, "Image_shengpin")) << "a given flag suppresses the red dot";

  // The large panel: a row centred on -670, 50 apart, as many as the wake level shows, and the
  // potential from the grade.
  app::UiMap big = bigPanel();
  EquipUIHelper::setEquipBigCell(big, &entry);
  EXPECT_EQ(big.at("Image_star_1").position(), (engine::Vec2{-720, -111}));
  EXPECT_EQ(big.at("Image_star_3").position(), (engine::Vec2{-620, -111}));
  EXPECT_TRUE(big.at("Image_star_3").isVisible());
  EXPECT_FALSE(big.at("Image_star_4").isVisible());
  EXPECT_NE(cell::textOf(big, "Text_qianli").find("30"), std::string::npos);
}

// The record is a local one that is never added to the model, so the setter has to draw from the
// pointer it is given. Refine level 2 goes into the name as "+2", the level into the separate
// number text.
TEST_F(HeadGearCellsTest, TreasureCellNamesTheRefineAndMarksItsBond) {
  app::UiMap cellMap = EquipUIHelper::createOneCell(app::Define::Item_Type::TREASURE);
  app::TreasureRecord treasure;
  treasure.treasure_id = 3001;
  treasure.level = 0;
  EquipUIHelper::setBaojuCell(cellMap, &treasure);
  EXPECT_EQ(cell::textOf(cellMap, "Text_name"), tableText("st_treasure", 3001));
  EXPECT_EQ(cell::textOf(cellMap, "Text_num"), "+0");
  EXPECT_FALSE(cell::isVisible(cellMap, "Image_yuanfen")) << "an idle treasure has no bond mark";

  placePet(401, 60, 2);  // bond group 1 has a treasure bond naming 3001
  treasure.refine_level = 2;
  // The same number as the slot of the pet placed above, whose bond names this treasure.
  treasure.position = 2;
  EquipUIHelper::setBaojuCell(cellMap, &treasure);
  EXPECT_EQ(cell::textOf(cellMap, "Text_name"), tableText("st_treasure", 3001) + "+2");
  EXPECT_TRUE(cell::isVisible(cellMap, "Image_yuanfen"));

  // The bond form takes a level and a static id in place of a record. The number shown by the
  // earlier fill must disappear.
  EquipUIHelper::setBaojuCell_YF(cellMap, 0, 3001);
  EXPECT_FALSE(cell::isVisible(cellMap, "Text_num")) << "the bond form hides a level of 0";
  EXPECT_EQ(EquipUIHelper::getTypeDes(3), text("rob", "exp_baoju"));
  EXPECT_EQ(EquipUIHelper::getEquipTypeDec(5), "");
}

// Ball 501 belongs to Emberfox (60); the own character's balls carry no pet name.
TEST_F(HeadGearCellsTest, BallPanelNamesItsPetAndWakeLevel) {
  app::UiMap big = bigPanel();
  // The last value is the wake level: 2 gives the numeral after the name and two visible stars.
  app::MorlballInfo ball{501, 3, 0, 2};
  EquipUIHelper::setBallBigCell(big, &ball);
  const std::string named = tableText("st_morlball", 501) + "(" + tableText("st_hero", 60) + ")";
  EXPECT_EQ(cell::textOf(big, "Text_equip_name"), named + "Ⅱ");
  EXPECT_TRUE(big.at("Image_star_2").isVisible());
  EXPECT_FALSE(big.at("Image_star_3").isVisible());
  ball.wakeup_level = 0;
  // Refilled with wake level 0, the panel must drop the numeral and keep the pet's name in
  // brackets.
  EquipUIHelper::setBallBigCell(big, &ball);
  EXPECT_EQ(cell::textOf(big, "Text_equip_name"), named);
  // A ball record with id 0 counts as empty and hides the panel's content node.
  ball.morlball_id = 0;
  EquipUIHelper::setBallBigCell(big, &ball);
  EXPECT_FALSE(big.at("Node_zhuangbei").isVisible());
}

}  // namespace
