/*
 * Checks the rules of the player's team: selecting slots, wearing and growing treasures and
 * equipment, red points, growth caps, attribute previews and power. The fixture ties the team,
 * hero, treasure, bag and player records of one model to three helpers that compute from them. A
 * test usually places pets, sets levels, gold and stock, and then asks a helper, often changing
 * one figure and asking again. Calls about the current pet, equipment or treasure depend on the
 * cursors kept in the team record, so those are set first.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

namespace A = Define::Attr_Type;
using IT = Define::Item_Type;

// The arguments are type, level, grade and wakeup level. The defaults give a piece that has never
// been upgraded or awakened.
EquipEntry equip(int type, int level, int grade = 1, int wakeup = 0) { return {type, level, grade, wakeup, {}}; }

class TeamTest : public DataTest {
 protected:
  TeamFormationData& team = model.teamFormationData();
  DyHero& heroes = model.dyHero();
  TreasureData& treasures = model.treasureData();
  BagData& bag = model.bagData();
  PlayerInfo& player = model.roleData().player_info();
  // The helpers are built once over the model and read it when asked, so tests change records
  // afterwards without building them again.
  TeamGrowthChecks red{model};
  TeamGrowthCaps caps{model};
  TeamPower power{model};

  // Level 30 and plenty of gold keep those two from being the reason for a refusal, unless a test
  // lowers them itself.
  TeamTest() {
    player.level = 30;
    player.gold = 10000000;
  }

  // Puts a pet into a slot in both records that must agree: the hero's own position and the slot's
  // hero id. The returned reference is the team's own entry, so a treasure id written through it
  // counts as worn.
  TFData& place(int position, std::int64_t petId, std::int64_t staticId, std::vector<EquipEntry> equips = {}) {
    // A hero added beforehand is kept as it is. The power test depends on this, since it prepares
    // the attributes before it places the pets.
    if (!heroes.getHero(petId)) heroes.addProtoHero(petMessage(petId, staticId, 1, position));
    heroes.updataPosition(petId, position);
    ProtoFormation slot;
    slot.position = position;
    slot.battle_position = position;
    slot.hero_unique_id = petId;
    slot.equip_info = std::move(equips);
    team.setTeamFormationData(slot);
    return *team.getData(position);
  }
};

TEST_F(TeamTest, NeighboursWrapAroundTheBattleTeam) {
  place(1, 11, 62);
  place(6, 16, 63);
  // Just slots 1 and 6 are filled. Going right from 6 wraps to 1, and going left from 6 passes the
  // empty slots 5 to 2 and also ends at 1.
  team.nCurSelePet = 6;
  EXPECT_EQ(team.getRightPet(), 1);
  EXPECT_EQ(team.getLeftPet(), 1);
  team.nCurSelePet = 1;
  EXPECT_EQ(team.getLeftPet(), 6);
  EXPECT_EQ(team.getRightPet(true), 1);  // no other battle pet has a ball
  place(3, 13, 60);
  EXPECT_EQ(team.getRightPet(true), 3);
  EXPECT_EQ(team.getCanUsePositionIndex().first, (std::vector<int>{1, 3, 6}));
}

TEST_F(TeamTest, SelectionAndJumps) {
  // The four types have levels 5 to 8, so the level tells which piece was picked: equipment cursor
  // 3 gives type 3 at level 7.
  place(2, 12, 60, {equip(1, 5), equip(2, 6), equip(3, 7), equip(4, 8)});
  team.nCurSelePet = 2;
  team.nCurSeleEquip = 3;
  EXPECT_EQ(team.getCurSeleEquip()->level, 7);
  // While a jump carries an id, it overrides the cursor. The entry returned is made up for that
  // pet, with position 0 and no equipment, although slot 2 is selected.
  jump = {true, 4242};
  const TFData* made = team.getCurSelePet();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->position, 0);
  EXPECT_EQ(made->hero_unique_id, 4242);
  EXPECT_EQ(team.getCurSeleEquip(), nullptr);
  // A jump decides the selected treasure and ball by the unique id it carries.
  treasures.addTreasure(treasureMessage(901, 3001));
  jump = {true, 901};
  EXPECT_EQ(team.getCurSeleTreasure().second, 901);
  EXPECT_NE(team.getCurSeleTreasure().first, nullptr);
  ProtoHero withBall = petMessage(77, 61);
  withBall.morlball_info = MorlballInfo{502, 3, 0, 0};
  heroes.addProtoHero(withBall);
  jump = {true, 77};
  ASSERT_NE(team.getCurSeleBall(), nullptr);
  EXPECT_EQ(team.getCurSeleBall()->level, 3);
  jump = {true, std::nullopt};
  EXPECT_EQ(team.getCurSelePet(), team.getData(2));  // a jump without data keeps the cursor
  EXPECT_EQ(team.getCurSeleTreasure().first, nullptr);
  jump = {};
  // Slot 4 has no entry, so the result is null and callers have to check for it.
  team.nCurSelePet = 4;
  EXPECT_EQ(team.getCurSelePet(), nullptr);

  // The cursor is moved off 1 first, so that the reset is visible. Replacing the whole formation
  // returns all three cursors to 1, as old selections may point at slots that no longer exist.
  team.nCurSeleTreasure = 2;
  team.setFormationList({});
  EXPECT_EQ(team.nCurSelePet, 1);
  EXPECT_EQ(team.nCurSeleTreasure, 1);
  EXPECT_EQ(team.nCurSeleEquip, 1);
  EXPECT_TRUE(team.data.empty());
}

TEST_F(TeamTest, PushedEquipmentGoesToTheSlotItNames) {
  place(2, 12, 60, {equip(1, 5), equip(2, 5)});
  place(3, 13, 61, {equip(1, 5), equip(2, 5)});
  team.nCurSelePet = 2;
  // The slot is named as 3 while 2 is selected, so an update that followed the cursor would change
  // the wrong pet. The piece is matched by its type: type 2 replaces the second entry.
  team.setNewEquipInfoAt(3, equip(2, 9, 4, 1));
  EXPECT_EQ(team.getData(3)->equip_info[1], equip(2, 9, 4, 1));
  EXPECT_EQ(team.getData(2)->equip_info[1], equip(2, 5));
  team.setNewEquipInfo(equip(1, 7));  // a reply to the screen's own request: the selected slot
  EXPECT_EQ(team.getData(2)->equip_info[0].level, 7);
  EXPECT_EQ(team.getData(3)->equip_info[0].level, 5);
  team.setNewEquipInfoAt(9, equip(1, 7));  // no slot there: nothing changes
}

TEST_F(TeamTest, BattlePlacesAndPresence) {
  place(1, 11, 1);
  place(2, 12, 60);
  team.ClearChangeFormationData();
  // The pair is the battle place and then the slot: {5, 1} sends slot 1 to place 5, and {1, 2}
  // gives slot 2 the place that slot 1 leaves.
  team.OnSaveFormationData({5, 1});
  team.OnSaveFormationData({1, 2});
  team.OnSaveFormationData({3, 4});  // no slot at 4: skipped
  team.OnFormationSuccessful();
  // A second success call must change nothing. If places were swapped rather than set, it would
  // undo the first.
  auto once = team.data;
  team.OnFormationSuccessful();
  EXPECT_EQ(team.data, once);
  EXPECT_EQ(team.getData(1)->battle_position, 5);
  EXPECT_EQ(team.getData(2)->battle_position, 1);

  heroes.addProtoHero(petMessage(22, 60));  // a second copy of the pet at slot 2
  EXPECT_FALSE(team.isHavePet(22, 2));       // replacing that very slot
  EXPECT_TRUE(team.isHavePet(22));           // filling an empty position
  EXPECT_TRUE(team.isHavePet(22, 1));
  // These two take the static id of a pet, unlike isHavePet, which takes the unique id of one
  // copy.
  EXPECT_TRUE(team.isHavePetInBattle(60));
  EXPECT_FALSE(team.isHavePetInTeam(61));
}

TEST_F(TeamTest, TreasureWearChanges) {
  TFData& slot = place(2, 12, 60);
  treasures.addTreasure(treasureMessage(901, 3001, 2));
  treasures.addTreasure(treasureMessage(902, 3003));
  treasures.addTreasure(treasureMessage(903, 3002));
  // A worn treasure is linked from both sides: the slot holds its unique id and the treasure holds
  // the slot's position. The changes below have to keep the two in step.
  slot.atk_treasure_unique_id = 901;
  team.nCurSelePet = 2;
  team.nCurSeleTreasure = 1;

  // The one taken off goes back to position 0, the new one gets position 2, and the slot points at
  // the new id.
  treasures.setCurChangeTreasureID(902);  // change one worn treasure for another
  treasures.OnChangeTreasure();
  EXPECT_EQ(treasures.getItem(901)->position, 0);
  EXPECT_EQ(treasures.getItem(902)->position, 2);
  EXPECT_EQ(team.getData(2)->atk_treasure_unique_id, 902);

  // An id of 0 means wearing nothing, so the slot is emptied and no replacement is picked, even
  // though 903 is idle.
  treasures.setCurChangeTreasureID(0);  // take it off
  treasures.OnChangeTreasure();
  EXPECT_EQ(treasures.getItem(902)->position, 0);
  EXPECT_EQ(team.getData(2)->atk_treasure_unique_id, 0);
  EXPECT_EQ(treasures.getItem(903)->position, 0);

  // The treasure cursor chooses the field of the slot: 1 is the attack treasure and 2 the defence
  // treasure.
  team.nCurSeleTreasure = 2;  // wear on an empty kind
  treasures.setCurChangeTreasureID(903);
  treasures.OnChangeTreasure();
  EXPECT_EQ(treasures.getItem(903)->position, 2);
  EXPECT_EQ(team.getData(2)->def_treasure_unique_id, 903);

  // The arguments after the two ids are position, level, exp and refine level, so this record is
  // worn at slot 2 with level 1 and 40 exp.
  ProtoTreasure grown = treasureMessage(903, 3002, 2, 1, 40);
  grown.attrs = {{1, 99}};
  treasures.getItem(903)->attrs = {{1, 5}};
  EXPECT_FALSE(treasures.setUplevelTreasure(1, 40));  // no level rise: exp set, attributes kept
  EXPECT_EQ(treasures.getItem(903)->exp, 40);
  EXPECT_EQ(treasures.getItem(903)->attrs, (std::vector<AttrEntry>{{1, 5}}));
  // The result says whether the level rose. The new attributes do not come with this call but with
  // the full record passed to setData next.
  EXPECT_TRUE(treasures.setUplevelTreasure(2, 0));
  treasures.setData(grown);
  EXPECT_EQ(treasures.getItem(903)->attrs, grown.attrs);
  ProtoTreasure anonymous = grown;
  // A record without an id names no treasure, and setData has to cope with it.
  anonymous.id.reset();
  treasures.setData(anonymous);
  // The unknown id 4242 in the list must not keep 903 from being removed.
  treasures.removeTreasure({903, 4242});
  EXPECT_EQ(treasures.getItem(903), nullptr);
}

TEST_F(TeamTest, TreasureValuesCopiesAndFodder) {
  treasures.addTreasure(treasureMessage(901, 3001, 0, 3));
  EXPECT_EQ(treasures.getAttack(901), 60);
  EXPECT_EQ(treasures.getGrowth(901), 13);
  EXPECT_EQ(treasures.getRefineAttack(901), 20);  // refine level 0
  EXPECT_EQ(treasures.getRefineGrowth(901), 4.5);
  treasures.addTreasure(treasureMessage(902, 3001, 0, 2, 10));
  EXPECT_EQ(treasures.getdataExp(902), 200 + 10 + 100 + 200);

  treasures.addTreasure(treasureMessage(903, 3001));
  treasures.addTreasure(treasureMessage(904, 3001, 0, 1, 0, 1));  // refined once: no spare copy
  treasures.addTreasure(treasureMessage(905, 3001, 4));           // worn
  // Of the five copies just 903 is spare: 901 and 902 have been levelled, 904 is refined and 905
  // is worn. The second argument leaves out the treasure being refined, so passing 903 brings the
  // count to 0, while the total still counts all five.
  EXPECT_EQ(treasures.getTreasureNumber(3001, 0), 1);
  EXPECT_EQ(treasures.getTreasureNumber(3001, 903), 0);  // never a spare copy of itself
  EXPECT_EQ(treasures.getTreasureAllNumber(3001), 5);

  // Fodder: idle, never refined, not orange; levelled ones count.
  treasures.addTreasure(treasureMessage(906, 3003));
  // 901, 902 and 903 qualify at a flat 200 each, which makes 600. Exp already put into them is not
  // counted here, although getdataExp gives 510 for 902 alone.
  EXPECT_EQ(red.BaojuLvUpAllExp(), 3 * 200);
}

TEST_F(TeamTest, ABetterTreasureForASlot) {
  TFData& bonded = place(2, 12, 60);
  treasures.addTreasure(treasureMessage(901, 3001, 2));
  bonded.atk_treasure_unique_id = 901;
  treasures.addTreasure(treasureMessage(902, 3003));  // orange, but not the bond treasure
  EXPECT_FALSE(treasures.isHaveCanWearTreasureEx(1, bonded));
  TFData& plain = place(3, 13, 62);
  treasures.addTreasure(treasureMessage(903, 3001, 3));
  plain.atk_treasure_unique_id = 903;
  // This pet wears the same static treasure as the one above but has no bond with it, so the idle
  // orange treasure 902 now counts as better.
  EXPECT_TRUE(treasures.isHaveCanWearTreasureEx(1, plain));
  EXPECT_TRUE(treasures.isHaveCanWearTreasureEx(1, *team.getData(3)));
  EXPECT_FALSE(treasures.isHaveCanWearTreasureEx(2, plain));  // no idle defence treasure
  treasures.addTreasure(treasureMessage(904, 3002));
  EXPECT_TRUE(treasures.isHaveCanWearTreasureEx(2, plain));
  EXPECT_TRUE(red.isHaveBaoju());
}

TEST_F(TeamTest, RobProtectionAndTasks) {
  // A time that has passed gives zeros instead of a negative text.
  treasures.setTreasureTime(now - 1);
  EXPECT_FALSE(treasures.getCaoTime().protectedNow);
  EXPECT_EQ(treasures.getCaoTime().text, "00:00:00");
  // Hours are not turned into days: 25 hours and 61 seconds read 25:01:01.
  treasures.setTreasureTime(now + 25 * 3600 + 61);
  EXPECT_TRUE(treasures.getCaoTime().protectedNow);
  EXPECT_EQ(treasures.getCaoTime().text, "25:01:01");

  treasures.setTreasureRewardList({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  treasures.OnTreasureCombine(4242);  // no row: counts nothing
  treasures.OnTreasureCombine(3003);  // orange counts toward condition 4
  treasures.OnTreasureCombine(3002);  // blue toward condition 2
  // The second argument is the amount and defaults to 1, so condition 1 reaches 1 + 2 = 3.
  // Combining a treasure adds nothing to condition 1, only to the one for its quality.
  treasures.addTaskNumber(1);
  treasures.addTaskNumber(1, 2);
  EXPECT_EQ(treasures.state().RewardList,
            (std::vector<RobTaskEntry>{{1, 3}, {2, 1}, {3, 0}, {4, 1}}));
  EXPECT_TRUE(treasures.isCanGetTreasureReward());
  // No progress on condition 3 and an entry without a known condition both mean there is nothing
  // to collect.
  treasures.setTreasureRewardList({{3, 0}, {77, 0}});
  EXPECT_FALSE(treasures.isCanGetTreasureReward());
  treasures.setRobTreasureData(3001, 120);
  EXPECT_EQ(treasures.getRobTreasureData(), (std::pair<std::int64_t, double>{3001, 120}));
  treasures.resetRobTreasureData();
  EXPECT_EQ(treasures.getRobTreasureData().first, 0);
}

TEST_F(TeamTest, LevelGateOfTheRedPoints) {
  // The pet and its equipment are low, and the bag is full of materials, so at player level 30 all
  // of these red points are on.
  place(2, 12, 60, {equip(1, 1, 1, 0)});
  heroes.getHero(12)->breakup_level = 0;
  heroes.getHero(12)->level = 5;
  heroes.addProtoHero(petMessage(99, 90));  // fodder: 2 x 500 exp reach level 6 (600)
  heroes.addProtoHero(petMessage(98, 90));
  bag.addItem({IT::EQUIP_UP, 4001, 99});
  bag.addItem({IT::ITEM, 4101, 99});
  bag.addItem({IT::ITEM, 4201, 99});
  EXPECT_TRUE(red.isCanPetLvUp());
  EXPECT_TRUE(red.isCanPetTupo());
  EXPECT_TRUE(red.isCanEquipQianghua());
  EXPECT_TRUE(red.isCanEquipShengjie());
  // Nothing but the player level changes here, so the answers that turn false do so because of the
  // level gate and not for want of material.
  player.level = 7;
  EXPECT_FALSE(red.isCanPetLvUp());
  EXPECT_FALSE(red.isCanPetTupo());
  EXPECT_FALSE(red.isCanEquipQianghua());
  EXPECT_FALSE(red.isCanEquipShengjie());
  // The huge exp amount rules out a lack of fodder as the reason.
  EXPECT_FALSE(red.isCanPetLvUpEx(12, 1e9));
  EXPECT_FALSE(red.isShowEquipRed(nullptr));
  EXPECT_TRUE(red.isCanEquipJueXing());  // wakeup has no level gate
  EXPECT_TRUE(red.isShowPetRed(12));
}

TEST_F(TeamTest, GrowthCapsOfTheRedPoints) {
  bag.addItem({IT::EQUIP_UP, 4002, 999});
  bag.addItem({IT::EQUIP_UP, 4005, 999});
  bag.addItem({IT::ITEM, 4201, 999});
  bag.addItem({IT::ITEM, 4202, 999});
  // The pairs straddle the limits. Grade stops at 17 and wakeup at 15. Enhancing stops at two
  // below twice the player level: at level 10, 17 is shown and 18 is not, and at level 30 the same
  // happens at 57 and 58, although the cap itself is 60.
  struct Case {
    int playerLevel;
    EquipEntry entry;
    bool enhance, grade, wakeup;
  } cases[] = {
      {10, equip(2, 17, 16, 14), true, true, true},
      {10, equip(2, 18, 17, 15), false, false, false},
      {30, equip(2, 57, 5, 0), true, true, true},
      {30, equip(2, 58, 5, 0), false, true, true},
  };
  for (const Case& c : cases) {
    player.level = c.playerLevel;
    EXPECT_EQ(red.isCanEquipQianghuaExOne(c.entry), c.enhance) << c.entry.level;
    EXPECT_EQ(red.isCanEquipShengjieExOne(c.entry), c.grade) << c.entry.grade;
    EXPECT_EQ(red.isCanEquipJueXingExOne(c.entry), c.wakeup) << c.entry.wakeup_level;
  }
  // The piece is at level 1, far below its limit, so the missing gold alone decides.
  player.gold = 0;
  EXPECT_FALSE(red.isCanEquipQianghuaExOne(equip(2, 1)));
}

TEST_F(TeamTest, BreakthroughRedPoint) {
  place(2, 12, 60);
  // The pet's level is set high, so that it does not hold back the later breakthrough steps.
  heroes.getHero(12)->level = 100;
  bag.addItem({IT::ITEM, 4101, 99});
  heroes.addProtoHero(petMessage(13, 60));  // an untouched spare copy
  // Step 12 is the last: from 11 another step is possible, from 12 none.
  struct Case {
    int breakup;
    bool shown;
  } cases[] = {{0, true}, {10, true}, {11, true}, {12, false}};
  for (const Case& c : cases) {
    heroes.getHero(12)->breakup_level = c.breakup;
    EXPECT_EQ(red.isCanPetTupoEx(12), c.shown) << c.breakup;
  }
  heroes.getHero(12)->breakup_level = 6;
  heroes.removeHero(13);  // step 7 needs a spare copy
  EXPECT_FALSE(red.isCanPetTupoEx(12));
  heroes.addProtoHero(petMessage(20, 62, 100));  // quality 3: no breakthrough red point
  EXPECT_FALSE(red.isCanPetTupoEx(20));
  heroes.addProtoHero(petMessage(21, 1, 100));  // the player's own character needs no spare copy
  // At 6 the next step is 7, the one that needed a spare copy for pet 12 above.
  heroes.getHero(21)->breakup_level = 6;
  EXPECT_TRUE(red.isCanPetTupoEx(21));
}

TEST_F(TeamTest, TreasureAndBallRedPoints) {
  TFData& slot = place(2, 12, 60);
  // Level 84 and refine level 19 are each one below the caps of 85 and 20. Raising both by one
  // further down must switch the red points off, though the material is still there.
  treasures.addTreasure(treasureMessage(901, 3001, 2, 84, 8500, 19));
  slot.atk_treasure_unique_id = 901;
  treasures.addTreasure(treasureMessage(902, 3002, 0, 2));  // fodder, levelled only
  treasures.addTreasure(treasureMessage(903, 3001));        // the spare copy for refining
  bag.addItem({IT::ITEM, 5001, 99});
  EXPECT_TRUE(red.isCanBaojuLvUp());
  EXPECT_TRUE(red.isCanBaojuJingLian());
  treasures.getItem(901)->level = 85;
  treasures.getItem(901)->refine_level = 20;
  EXPECT_FALSE(red.isCanBaojuLvUp());
  EXPECT_FALSE(red.isCanBaojuJingLian());
  // An id of 0 stands for no treasure worn, so no amount of exp turns the red point on.
  EXPECT_FALSE(red.isCanBaojuLvUpEx(0, 1e9));

  bag.addItem({IT::ITEM, 10005, 100});
  // The numbers are the ball's id, level, exp and wakeup level.
  MorlballInfo ball{501, 60, 0, 4};
  heroes.getHero(12)->morlball_info = ball;
  EXPECT_FALSE(red.isCanBallLvUp());  // level 60 is twice the player level
  heroes.getHero(12)->morlball_info->level = 59;
  EXPECT_TRUE(red.isCanBallLvUp());
  bag.addItem({IT::ITEM, 4301, 99});
  bag.addItem({IT::PET_BALL, 501, 5});
  EXPECT_TRUE(red.isCanBallJueXing());
  // 5 is the highest wakeup level, so the red point goes out while the materials are still in the
  // bag.
  heroes.getHero(12)->morlball_info->wakeup_level = 5;
  EXPECT_FALSE(red.isCanBallJueXing());
  // Ball id 0 means that the pet has no ball to level.
  EXPECT_FALSE(red.isCanBallLvUpEx(MorlballInfo{0, 1, 0, 0}, 1e9));
}

TEST_F(TeamTest, PetLevelUpAndFreePositions) {
  place(1, 11, 1);  // the player's own pet at position 1
  heroes.addProtoHero(petMessage(99, 90));
  // Asked about directly, the player's own pet can level up. Only the check over the whole lineup
  // skips it.
  EXPECT_TRUE(red.isCanPetLvUpEx(11, heroes.allExpPet()));
  EXPECT_FALSE(red.isCanPetLvUp());  // position 1 is left out of the lineup's red point
  EXPECT_TRUE(red.isShowPetRed(11));
  EXPECT_FALSE(red.isShowPetRed(4242));

  // Level 30 opens reinforcement positions 7 and 8.
  heroes.addProtoHero(petMessage(30, 62));  // an idle pet that could fill one
  EXPECT_TRUE(red.ishaveBackup());
  place(7, 31, 63);
  EXPECT_TRUE(red.ishaveBackup());
  // With 7 and 8 both filled there is no free position, so the idle pet 30 no longer matters.
  place(8, 32, 61);
  EXPECT_FALSE(red.ishaveBackup());
  EXPECT_TRUE(red.ishaveBattle());  // positions 1-6 all open, one used
  EXPECT_TRUE(red.isShowTeamRed());
  // With both idle pets gone nobody can fill the open places, and the red point goes out even
  // though five of them are free.
  heroes.removeHero(30);
  heroes.removeHero(99);
  EXPECT_FALSE(red.ishaveBattle());
}

TEST_F(TeamTest, CapsAndPreviews) {
  // The first number is twice the player level, 60 at level 30 and 200 at level 100. The second
  // stays at 200.
  EXPECT_EQ(caps.getStrengtheMAX(), (std::pair<int, int>{60, 200}));
  player.level = 100;
  EXPECT_EQ(caps.getStrengtheMAX(), (std::pair<int, int>{200, 200}));
  // No slot is selected yet, so the preview is empty.
  EXPECT_EQ(caps.getCurEquipGradeAttr(), TeamGrowthCaps::Preview{});

  place(2, 12, 60, {equip(1, 1), equip(2, 10, 5, 3), equip(3, 200, 17, 15), equip(4, 1, 1, 3)});
  team.nCurSelePet = 2;
  team.nCurSeleEquip = 2;
  // A preview is a value and its attribute type. Grade 5 at level 10 gives 500 + 15 * 9 = 635, and
  // the next grade gives 600 + 16 * 9 = 744. The growth counts nine times because level 1 has the
  // base value alone.
  EXPECT_EQ(caps.getCurEquipGradeAttr(), (TeamGrowthCaps::Preview{635, 2}));
  EXPECT_EQ(caps.getNextEquipGradeAttr(), (TeamGrowthCaps::Preview{744, 2}));
  EXPECT_EQ(caps.getFrontEquipGradeAttr(), (TeamGrowthCaps::Preview{400 + 14 * 9, 2}));
  // One more enhance level at the same grade adds a single growth step: 650 instead of 635.
  EXPECT_EQ(caps.getNextEquipQHAttr(), (TeamGrowthCaps::Preview{500 + 15 * 10, 2}));
  EXPECT_EQ(caps.getCurEquipWakeupAttr(), (TeamGrowthCaps::Preview{135, 2}));
  team.nCurSeleEquip = 3;  // everything at its cap: the next step is the current one
  EXPECT_EQ(caps.getNextEquipGradeAttr(), caps.getCurEquipGradeAttr());
  EXPECT_EQ(caps.getNextEquipQHAttr(), caps.getCurEquipQHAttr());
  EXPECT_EQ(caps.getNextEquipWakeupAttr(), caps.getCurEquipWakeupAttr());
  team.nCurSeleEquip = 4;
  EXPECT_EQ(caps.getCurEquipWakeupAttr(), (TeamGrowthCaps::Preview{135, 3}));  // type 4 shows HP
}

TEST_F(TeamTest, MaterialNeeds) {
  // Each of the first four stones serves one equipment type. A type of 0 marks the stone that is
  // not tied to a type.
  const std::pair<std::int64_t, int> bands[] = {{4001, 1}, {4002, 2}, {4003, 3}, {4004, 4}, {4005, 0}};
  for (auto [item, type] : bands) EXPECT_EQ(caps.getEquipType(item), type) << item;
  // At grade 17 the piece is at its cap and needs no more stones.
  place(2, 12, 60, {equip(2, 1, 17)});
  EXPECT_FALSE(caps.isNeedMaterial(4002));
  place(3, 13, 61, {equip(1, 1, 5), equip(2, 1, 5)});
  place(9, 19, 62, {equip(2, 1, 5)});  // reinforcements never count
  EXPECT_TRUE(caps.isNeedMaterial(4002));
  EXPECT_FALSE(caps.isNeedMaterial(4003));
  // Just the type 2 piece at slot 3 counts. The equal piece at reinforcement position 9 would make
  // it 12.
  EXPECT_EQ(caps.NeedMaterialNumber(4002), 6);
  EXPECT_EQ(caps.NeedMaterialNumber(4005), 0);
  place(4, 14, 63, {equip(3, 1, 9), equip(4, 1, 12)});
  EXPECT_EQ(caps.NeedMaterialNumber(4005), 4);  // any type, from the fifth material column
}

TEST_F(TeamTest, PowerFormulas) {
  // The bonus is in thousandths and the result is cut off, not rounded: 333 * 1.005 = 334.665
  // gives 334, and 999 * 1.001 = 999.999 gives 999.
  const std::tuple<double, double, double> actual[] = {{1000, 100, 1100}, {333, 5, 334}, {100, 0, 100}, {999, 1, 999}};
  for (auto [value, bonus, shown] : actual) EXPECT_EQ(getActualAttr(value, bonus), shown);
  EXPECT_EQ(getActualEquipAttr(50, 7, 1), 50);
  // Growth counts from level 2 on: 50 + 7 * 10 = 120 at level 11, and the bare 50 at level 1.
  EXPECT_EQ(getActualEquipAttr(50, 7, 11), 120);
  // The second and fourth arguments are percentages, of the base and of the growth: 100 * 1.10 +
  // 20 * 1.05 * 9 = 110 + 189 = 299.
  EXPECT_EQ(getPetActualAttr(100, 110, 20, 105, 10), 299);

  ProtoHero m = petMessage(12, 60);
  m.attrs = {{A::ATTACK, 10}, {A::ATTACK_BONUS, 100}, {A::DEFENSE, 1}, {A::HP, 10},
             {A::HIT_PBY, 1000}, {A::CRIT_PBY, 100}, {A::CRIT_DAMAGE, 500}};
  heroes.addProtoHero(m);
  EXPECT_EQ(power.getPetPower(12), 33);
  ProtoHero even = petMessage(13, 62);
  even.attrs = {{A::ATTACK, 100}, {A::HIT_PBY, 1000}, {A::CRIT_DAMAGE, 500}};
  heroes.addProtoHero(even);
  EXPECT_EQ(power.getPetPower(13), 204);  // multiplier 1: floor(1.02 * 200)

  EXPECT_EQ(power.getPetAttr(12, 10, 0, 1), 122);
  EXPECT_EQ(power.getPetAttr(12, 10, 0, 4), 0);
  EXPECT_EQ(power.getBallAttr(501, 11, 1), 60);

  // Both heroes exist already, so placing them keeps the attributes set above.
  place(2, 12, 60);
  place(8, 13, 62);  // reinforcements add no power
  EXPECT_EQ(power.getTeamPower(), 33);
  // This gives the gain since the last time it was asked and remembers the new power: first the
  // full 33, then 0. Asking twice for the same change therefore loses it.
  EXPECT_EQ(power.getAscensionPower(), 33);
  EXPECT_EQ(power.getAscensionPower(), 0);
}

TEST_F(TeamTest, EnhanceMasterLevels) {
  using M = Define::Master;
  // The minimum falls back to 1, so callers get a usable level without a slot.
  EXPECT_EQ(power.getCurSeleEquipMinLv(Define::streng_type::Equip_QH), 1);  // no selected slot
  // The weakest of the four pieces decides the master level. The lowest values, level 29, grade 3
  // and wakeup 2, sit on different pieces, and each leads to master level 2.
  TFData& slot = place(1, 11, 60, {equip(1, 29, 3, 2), equip(2, 31, 4, 5), equip(3, 40, 6, 4), equip(4, 45, 5, 3)});
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_QH), 2);
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_SJ), 2);
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_JX), 2);
  EXPECT_EQ(power.getMasterLv(M::NO), 0);
  EXPECT_EQ(power.getCurSeleEquipMaxLv(Define::streng_type::Equip_QH), 45);
  treasures.addTreasure(treasureMessage(901, 3001, 1, 12, 0, 5));
  slot.atk_treasure_unique_id = 901;
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_SJ_BJ), 0);  // one treasure only
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_JX_BJ), 0);
  EXPECT_EQ(power.getCurSeleBallMaxLv(Define::streng_type::Treasure_SJ), 12);
  // With both treasures worn the lower of the two decides again: level 10 and refine level 4.
  treasures.addTreasure(treasureMessage(902, 3002, 1, 10, 0, 4));
  slot.def_treasure_unique_id = 902;
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_SJ_BJ), 2);
  EXPECT_EQ(power.getMasterLv(M::CUR_TYPE_JX_BJ), 2);

  // This stores the kind being watched and its present level, 2. masterLevelRose compares the
  // level worked out afresh with the stored one, so it has to be called before the upgrade.
  power.setMasterData(M::CUR_TYPE_QH);
  EXPECT_EQ(team.curMasterLv, 2);
  EXPECT_FALSE(power.masterLevelRose());
  // The piece rises from 29 to 30 and makes the lowest level 30, enough for the next master level.
  // Its grade and wakeup fall to the defaults here, which does not matter because only enhancing
  // is watched.
  team.setNewEquipInfo(equip(1, 30));
  EXPECT_TRUE(power.masterLevelRose());
  // With no kind being watched there is nothing to compare, so the earlier rise is no longer
  // reported.
  power.resetMasterData();
  EXPECT_EQ(team.MasterType, M::NO);
  EXPECT_FALSE(power.masterLevelRose());
}

}  // namespace
}  // namespace app::test
