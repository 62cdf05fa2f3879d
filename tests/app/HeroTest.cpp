/*
 * Exercises the pet collection, the formulas on a single pet record, and the bond checks that read
 * pets, formation slots and treasures together. Most tests feed server-style messages into the
 * model that the fixture owns and then read the result back through DyHero or HeroChecks. Pets are
 * held under a unique id, while their kind is a separate number that several pets can share, and
 * many expectations turn on which of the two a call takes. Bond tests need pets added first, then
 * placed, then asked about.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

namespace A = Define::Attr_Type;

class HeroTest : public DataTest {
 protected:
  // The base fixture is constructed first, so model already exists when these references are
  // bound. Both name parts of that one model, so a HeroChecks built on it sees what a test changes
  // here.
  DyHero& heroes = model.dyHero();
  TeamFormationData& team = model.teamFormationData();

  // Records a placement on both sides: the formation slot gets the pet's unique id, and the pet's
  // record gets the position. Updating one alone would leave the two stores disagreeing.
  void place(int position, std::int64_t petId) {
    ProtoFormation slot;
    slot.position = position;
    slot.battle_position = position;
    slot.hero_unique_id = petId;
    team.setTeamFormationData(slot);
    heroes.updataPosition(petId, position);
  }
};

TEST_F(HeroTest, PetMessagesCarryTheIdsReversed) {
  ProtoHero m = petMessage(5001, 60, 4);
  // Two ATTACK entries in one message are summed: 100 + 20 = 120.
  m.attrs = {{A::ATTACK, 100}, {A::ATTACK, 20}, {A::HP, 900}};
  heroes.addProtoHero(m);
  const HeroData* pet = heroes.getHero(5001);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->hero_id, 5001);
  EXPECT_EQ(pet->id, 60);
  EXPECT_EQ(pet->level, 4);
  EXPECT_EQ(pet->attr.get(A::ATTACK), 120);

  // A change whose unique id is 0 is ignored, so the pet stays of kind 60 instead of becoming 61.
  ProtoHero none = petMessage(0, 61);
  heroes.changeHero(5001, none);
  EXPECT_EQ(heroes.getHero(5001)->id, 60);
  ProtoHero change = petMessage(5001, 60, 5);
  change.attrs = {{A::ATTACK, 7}};
  heroes.changeHero(5001, change);
  EXPECT_EQ(heroes.getHero(5001)->attr.get(A::ATTACK), 7);  // replaced, not added to
  EXPECT_EQ(heroes.getHero(5001)->attr.get(A::HP), 0);
  heroes.changeHero(7777, change);
  EXPECT_EQ(heroes.getHero(7777), nullptr);

  // The pet is not held, and the call has to pass quietly; no value is checked for it.
  heroes.updateLevel(7777, 3, 0);
  heroes.updateHeroExp(5001, 33);
  EXPECT_EQ(heroes.getHero(5001)->exp, 33);
  EXPECT_FALSE(heroes.cultivateUplevel(7777, 2, 0, change));
  // This call and the next differ only in the third argument, 0 against 5, and the one with 0 is
  // accepted. The pet is found by the first argument, since the message itself carries unique id
  // 0.
  EXPECT_TRUE(heroes.cultivateUplevel(5001, 2, 0, petMessage(0, 0)));
  EXPECT_FALSE(heroes.cultivateUplevel(5001, 2, 5, petMessage(0, 0)));
}

// A ready record joins the collection under its unique id like every other pet, so two copies
// of one kind are both kept and each is found by its own id.
TEST_F(HeroTest, ReadyRecordsOfOneKindAreKeptApartByTheirUniqueIds) {
  for (std::int64_t uid : {900001, 900002}) {
    HeroData record;
    record.hero_id = uid;
    record.id = 60;
    // Levels 1 and 2 are derived from the unique ids, so the level read back tells which record
    // was found.
    record.level = static_cast<int>(uid - 900000);
    heroes.addHero(record);
  }
  ASSERT_EQ(heroes.heroes().size(), 2u);
  ASSERT_NE(heroes.getHero(900002), nullptr);
  EXPECT_EQ(heroes.getHero(900002)->level, 2);
  EXPECT_EQ(heroes.getPetAllNumber(60), 2);
}

TEST_F(HeroTest, NewPetsAndTheHandbook) {
  heroes.initHandBookHeroes({});
  heroes.initHandBookReward({});
  heroes.onNewHero(petMessage(5001, 60));
  EXPECT_TRUE(heroes.isNewHero(5001));
  EXPECT_TRUE(heroes.ishanveHandBookHeroe(60));
  EXPECT_TRUE(heroes.isNewHandBookHeroe(60));
  EXPECT_EQ(heroes.nhandBook_number(), 1);
  // The second pet is new under its own unique id, but its kind is already in the handbook, so the
  // count stays at 1.
  heroes.onNewHero(petMessage(5002, 60));
  EXPECT_TRUE(heroes.isNewHero(5002));
  EXPECT_EQ(heroes.nhandBook_number(), 1);
  heroes.addHandBookHeroe(90);  // not a pet
  heroes.addHandBookHeroe(4242);
  EXPECT_EQ(heroes.nhandBook_number(), 1);
  EXPECT_FALSE(heroes.ishanveHandBookHeroe(4242));
  EXPECT_GE(events.size(), 2u);

  // Fifteen entries, even of one kind, are enough for a reward to be due. Once 10 is recorded as
  // taken, nothing further is due at this size.
  std::vector<std::int64_t> collected(15, 62);
  heroes.initHandBookHeroes(collected);
  heroes.initHandBookReward({});
  EXPECT_TRUE(heroes.isHaveHandBookReward());
  heroes.addHandBookReward(10);
  EXPECT_TRUE(heroes.isHandBookReward(10));
  EXPECT_FALSE(heroes.isHaveHandBookReward());
  heroes.clearNewBookHeroe();
  EXPECT_FALSE(heroes.isNewHandBookHeroe(60));
  EXPECT_FALSE(heroes.isHaveNewHandBookHeroe());
}

TEST_F(HeroTest, CountsAndFodder) {
  heroes.addProtoHero(petMessage(5001, 60));
  heroes.addProtoHero(petMessage(5002, 60));
  heroes.addProtoHero(petMessage(5003, 60, 2));
  ProtoHero ballUsed = petMessage(5004, 60);
  ballUsed.morlball_info = MorlballInfo{501, 1, 0, 1};
  heroes.addProtoHero(ballUsed);
  // Of the four pets of kind 60, 5001 is excluded by the second argument, 5003 has level 2 and
  // 5004 has a used ball, which leaves 5002. The unfiltered count below is 4.
  EXPECT_EQ(heroes.getPetNumber(60, 5001), 1);
  EXPECT_EQ(heroes.getPetAllNumber(60), 4);

  ProtoHero fed = petMessage(5005, 60, 3);
  fed.hero_exp = 40;
  heroes.addProtoHero(fed);
  // The terms are the offer of 100, the 40 experience carried, and 100 + 200 + 300 for level 3,
  // which makes 740.
  EXPECT_EQ(heroes.getdataExp(5005), 100 + 40 + 100 + 200 + 300);
  heroes.addProtoHero(petMessage(5006, 90, 9));
  EXPECT_EQ(heroes.getdataExp(5006), 500);  // aptitude 0: the offer only
  // The five pets of kind 60 enter with their offer of 100, so the 740 of pet 5005 does not count
  // here. Giving 5006 a position then takes its 500 out of the total.
  EXPECT_EQ(heroes.allExpPet(), 5 * 100 + 500);
  heroes.updataPosition(5006, 3);
  EXPECT_EQ(heroes.allExpPet(), 5 * 100);

  heroes.addProtoHero(petMessage(5007, 62));
  heroes.addProtoHero(petMessage(5008, 63));
  EXPECT_EQ(heroes.getPetQualityNumber23(), 2);

  // The levels sit on both sides of the step: 49 still gives 5 and 50 gives 10.
  const std::pair<int, int> fodderMax[] = {{1, 5}, {49, 5}, {50, 10}, {99, 10}};
  for (auto [level, max] : fodderMax) {
    model.roleData().player_info().level = level;
    EXPECT_EQ(heroes.getAllPetMax(), max) << level;
  }
}

TEST_F(HeroTest, SortingPetsLeavesTheirAttributes) {
  ProtoHero strong = petMessage(5001, 60, 10);
  strong.attrs = {{A::ATTACK, 5000}, {A::HP, 90000}};
  heroes.addProtoHero(strong);
  heroes.addProtoHero(petMessage(5002, 62, 1));
  // Plain auto makes a copy, so the comparison after sorting is against a snapshot and not the
  // live collection.
  auto before = heroes.state().heroes;
  auto sorted = heroes.getSortHeroes();
  EXPECT_EQ(heroes.state().heroes, before);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0].id, 60);
  EXPECT_EQ(sorted[0].power, 1000 + 20 * 9);  // base HP at level 10: the older power counts HP only
}

TEST_F(HeroTest, PetRecordFormulas) {
  HeroData pet;
  pet.id = 60;
  pet.level = 11;
  // Level 11 is ten growth steps above level 1, so HP comes to 1000 + 20 * 10 = 1200.
  pet.getAttr(model.config());
  EXPECT_EQ(pet.attr.get(A::ATTACK), 125);  // floor(100 + 2.5 * 10)
  EXPECT_EQ(pet.attr.get(A::DEFENSE), 65);
  EXPECT_EQ(pet.attr.get(A::HP), 1200);
  pet.attr.set(A::HP, 1000);
  pet.attr.set(A::HP_BONUS, 150);
  EXPECT_EQ(pet.getHP(), 1150);
  // The pet's second bond is the one with its treasure, named after it.
  EXPECT_EQ(pet.getCombinationName(model.config(), 2), model.config().row("st_treasure", 3001).text("name"));
  HeroData plain;
  plain.id = 62;
  EXPECT_EQ(plain.getCombinationName(model.config(), 2), "");

  HeroData old;
  // Ten attempts fail and the eleventh succeeds, which sets the attempt count back to 0 and raises
  // the breach level to 1.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(old.upBreach());
  EXPECT_TRUE(old.upBreach());
  EXPECT_EQ(old.hero_breach_time, 0);
  EXPECT_EQ(old.hero_breach_level, 1);
  // Bit 3 gives way to bit 4 here, while the later upStar() adds bit 1 and leaves bit 4 standing.
  old.special_change = 1 << 3;
  old.changeSpecial(4);
  EXPECT_EQ(old.special_change, 1 << 4);
  // 6 is binary 110: bits 1 and 2 are set, so positions 1 and 2 are taken and 3 to 6 are free. Bit
  // 0 stands for no position.
  old.equips = 6;
  EXPECT_EQ(old.findSpaceEquip(), (std::vector<int>{3, 4, 5, 6}));
  for (int p = 3; p <= 6; ++p) old.setEquip(p, true);
  EXPECT_TRUE(old.isEquipFull());
  old.upStar();
  EXPECT_EQ(old.special_change, (1 << 4) | (1 << 1));
  // Advancing empties the equipment positions that were just filled and brings the skill at index
  // 2 to level 1.
  old.upAdvance();
  EXPECT_EQ(old.skilllevels[2], 1);
  EXPECT_EQ(old.equips, 0);
  old.level = 23;
  EXPECT_EQ(old.getMaxRuneLevel(), 20);
}

TEST_F(HeroTest, UpgradeTests) {
  HeroData pet;
  EXPECT_FALSE(HeroChecks::isImproved(pet));
  // Cultivation level 1 is the starting point and does not count as an improvement; level 2 does.
  pet.cultivate_info = CultivateInfo{1, 0};
  EXPECT_FALSE(HeroChecks::isImproved(pet));
  pet.cultivate_info->cultivate_level = 2;
  EXPECT_TRUE(HeroChecks::isImproved(pet));
  HeroData levelled;
  levelled.level = 5;
  EXPECT_TRUE(HeroChecks::isImproved(levelled));
  EXPECT_FALSE(HeroChecks::isImprovedNotLevel(levelled));
  levelled.morlball_info = MorlballInfo{501, 1, 1, 0};
  EXPECT_TRUE(HeroChecks::isImprovedNotLevel(levelled));
}

TEST_F(HeroTest, BondsInTheFormation) {
  HeroChecks checks(model);
  heroes.addProtoHero(petMessage(1, 60));
  heroes.addProtoHero(petMessage(2, 61));
  place(2, 1);
  // Pet test with the partner left out: it would hold once the partner joins.
  Row fireAndTide = model.config().GetDoubleArray("st_hero_combination", 1, 1);
  EXPECT_FALSE(checks.isActivationComPet(fireAndTide));
  EXPECT_TRUE(checks.isActivationComPet(fireAndTide, 61));
  place(8, 2);  // partner only in reinforcement
  EXPECT_TRUE(checks.isActivationComPet(fireAndTide));
  EXPECT_EQ(checks.isHaveFetter(61), (std::pair<bool, int>{true, 20}));
  EXPECT_EQ(checks.isHaveFetter(62), (std::pair<bool, int>{false, 0}));
  EXPECT_EQ(checks.isHaveTeam(60), (std::pair<bool, int>{true, 2}));
  EXPECT_EQ(checks.isHaveBackup(61), (std::pair<bool, int>{true, 8}));
  EXPECT_EQ(checks.isHaveTeamBall(501), (std::pair<bool, int>{true, 2}));

  // Joint-skill partner: 60 stands in battle and names 61.
  auto fetter = checks.isHaveFetterEx(61);
  EXPECT_TRUE(fetter.found);
  EXPECT_EQ(fetter.mainId, 60);
  EXPECT_EQ(fetter.deputyId, 61);
  // With 2 as second argument, the position where pet 60 stands, no partner is found.
  EXPECT_FALSE(checks.isHaveFetterEx(61, 2).found);

  // Equipment, treasure and ball bonds of pet 60 at its slot.
  const HeroData& pet = *heroes.getHero(1);
  Row sharpEdge = model.config().GetDoubleArray("st_hero_combination", 3, 1);
  EXPECT_FALSE(checks.isActivationCom(pet, sharpEdge));  // the slot has no equipment
  // The slot is written again for the same position and pet, this time with an equipment entry,
  // which is what the bond was lacking.
  ProtoFormation slot;
  slot.position = 2;
  slot.hero_unique_id = 1;
  slot.equip_info = {{1, 10, 1, 0, {}}};
  team.setTeamFormationData(slot);
  EXPECT_TRUE(checks.isActivationCom(pet, sharpEdge));
  Row blade = model.config().GetDoubleArray("st_hero_combination", 2, 1);
  EXPECT_FALSE(checks.isActivationCom(pet, blade));
  // The treasure must be both owned and worn: the slot refers to it by unique id 9001, and its
  // kind 3001 is found through that.
  model.treasureData().addTreasure(treasureMessage(9001, 3001, 2));
  team.getData(2)->atk_treasure_unique_id = 9001;
  EXPECT_TRUE(checks.isActivationCom(pet, blade));
  // Bonds 1, 2 and 3 are the pet, treasure and equipment bonds made active step by step above.
  EXPECT_EQ(checks.getPetCombination(1), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_FALSE(checks.isActivationComPos(pet, sharpEdge, 5));  // no slot there
}

TEST(HeroChecksTest, OlderPowerFormula) {
  namespace AT = Define::Attr_Type;
  // Attribute type t is stored at index t - 1, hence the subtraction in each access.
  std::vector<double> a(60, 0);
  a[AT::HP - 1] = 1000;
  EXPECT_EQ(HeroChecks::getHeroFightPower(a, 1), 1000);
  EXPECT_EQ(HeroChecks::getHeroFightPower(a, 80), 1000);
  a[AT::SUPER_SKILL_RATE - 1] = 250;
  EXPECT_EQ(HeroChecks::getHeroFightPower(a, 1), 1500);
  // Advance levels 2, 4 and 8 open slots 2, 3 and 4; a level between them, such as 3, gives 0.
  const std::pair<int, int> skills[] = {{2, 2}, {4, 3}, {8, 4}, {3, 0}};
  for (auto [advance, slot] : skills) EXPECT_EQ(HeroChecks::ActiveSkillIndex(advance), slot);
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

TEST_F(DataTest, TreasureTextsOfTheEarlierScreens) {
  HeroChecks checks(model);
  // Text keys such as Attr_Name.1 appear untranslated in the results, so the checks cover which
  // key is chosen and the number that follows it.
  EXPECT_EQ(checks.getBaojuEnhanceString(3001, std::nullopt, 5), "Attr_Name.1+40");
  EXPECT_EQ(checks.getBaojuEnhanceString(3001, 2, 3), "Attr_Name.3+90");
  EXPECT_EQ(checks.getBaojuRefineString(2, 4), "heroui.baoju_refine_string_2:12");
  EXPECT_EQ(Define::Max_Hero_Advance(model.config()), 12);
}

}  // namespace
}  // namespace app::test
