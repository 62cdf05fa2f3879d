// The figures of the lineup and growth screens, as tables of cases over the sample tables.
#include "app/DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Strengthen/BloodlineRules.h"
#include "app/records/Strengthen/EquipEnhanceRules.h"
#include "app/records/Strengthen/EquipStepRules.h"
#include "app/records/Strengthen/MasterRules.h"
#include "app/records/Strengthen/OneKeyUpgrade.h"
#include "app/records/Strengthen/PetBreakupRules.h"
#include "app/records/Strengthen/PetLevelUpRules.h"
#include "app/records/Team/PetPickerRules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app::test {
namespace {

using IT = Define::Item_Type;

// Sample pets: 1 the player's own character, 60 and 61 partners of quality 4 (bond group 1:
// a pet bond with 60 and 61, a treasure bond with 3001, an equipment bond), 62 quality 3,
// 63 quality 2, 90 a food pet worth 500. Levels need 100 x the next level (aptitude 10).
class GrowthRules : public DataTest {
 protected:
  // References into the model: tests change the player, the pets or the slots through them, and
  // the rules read the changed values.
  DyHero& heroes = model.dyHero();
  TeamFormationData& team = model.teamFormationData();
  PlayerInfo& player = model.roleData().player_info();

  GrowthRules() {
    // Level 30 and a million gold keep level and price out of the way; cases that test those
    // limits set their own values.
    player.level = 30;
    player.gold = 1000000;
  }

  // Adds a pet and, when a position is given, the formation slot that holds it, because the rules
  // look at both. The returned reference is the stored pet, so callers can raise its breakthrough
  // level or exp afterwards.
  HeroData& pet(std::int64_t uniqueId, std::int64_t staticId, int level = 1, int position = 0) {
    heroes.addProtoHero(petMessage(uniqueId, staticId, level, position));
    if (position != 0) {
      ProtoFormation slot;
      slot.position = position;
      // Positions 1 to 6 are battle slots. Higher ones are reinforcement slots and get battle
      // position 0.
      slot.battle_position = position <= 6 ? position : 0;
      slot.hero_unique_id = uniqueId;
      team.setTeamFormationData(slot);
    }
    return *heroes.getHero(uniqueId);
  }
};

TEST_F(GrowthRules, LevelGainFromFoodStopsAtThePlayersLevel) {
  // From level 5 the next levels need 600 and 700, so 2099 still gives two levels because the
  // third would need 800 more. With the player at level 7 the gain stops at 2 however much food
  // there is.
  struct Case {
    const char* what;
    int playerLevel, level;
    std::int64_t ownExp;
    double food;
    int gain;
  } cases[] = {
      {"not enough for one level", 30, 5, 0, 500, 0},
      {"exactly two levels", 30, 5, 0, 600 + 700, 2},
      {"two levels with leftover", 30, 5, 0, 600 + 700 + 799, 2},
      {"own experience covers one", 30, 5, 600, 0, 1},
      {"own and food together", 30, 5, 300, 300 + 700, 2},
      {"capped at the player's level", 7, 5, 0, 100000, 2},
      {"already at the player's level", 5, 5, 0, 100000, 0},
  };
  for (const Case& c : cases) {
    player.level = c.playerLevel;
    HeroData& subject = pet(10, 60, c.level, 2);
    // The pet's own exp is added to the food: 300 held plus 1000 fed makes the 1300 that two
    // levels need.
    subject.exp = c.ownExp;
    EXPECT_EQ(PetLevelUpRules(model).levelGain(subject, c.food), c.gain) << c.what;
  }
}

TEST_F(GrowthRules, TheMainPetLevelsByThePlayersTable) {
  HeroData& main = pet(1, 1, 3, 1);
  const PetLevelUpRules rules(model);
  // The need is read from the row of the level to be reached: a pet at level 3 uses row 4. The
  // main pet takes it from the player's table, an ordinary pet from its aptitude, 100 x 4 = 400.
  EXPECT_EQ(rules.nextNeedExp(main, 3), model.config().row("st_player_level_config", 4).num("exp"));
  EXPECT_EQ(rules.nextNeedExp(pet(2, 60, 3, 2), 3), 400);
}

TEST_F(GrowthRules, FoodSlotsOpenAtFifty) {
  // The five further slots open at level 50 exactly; 49 still has five.
  for (auto [level, slots] : {std::pair{49, 5}, std::pair{50, 10}}) {
    player.level = level;
    EXPECT_EQ(PetLevelUpRules(model).openSlots(), slots) << level;
  }
}

TEST_F(GrowthRules, AutoAddNeverTakesAValuedPet) {
  pet(10, 60, 5, 2);                         // the subject, in slot 2
  pet(20, 90);                               // idle food pets: the only fair food
  pet(21, 90);
  pet(22, 90).breakup_level = 1;             // improved
  pet(23, 90, 1, 9);                         // standing in a reinforcement slot
  pet(24, 63);                               // quality 2: offered by hand, never auto-added
  pet(25, 62);                               // quality 3: never food
  // The size of the vector sets the number of places, and 0 marks an empty one.
  std::vector<std::int64_t> slots(5, 0);
  ASSERT_TRUE(PetLevelUpRules(model).autoAdd(10, slots));
  // Only the two untouched idle food pets are taken and three places stay empty. Pet 24 is left
  // out although it is on the list offered by hand below.
  EXPECT_EQ(slots, (std::vector<std::int64_t>{20, 21, 0, 0, 0}));

  const auto offered = PetLevelUpRules(model).foodCandidates(10);
  EXPECT_EQ(offered, (std::vector<std::int64_t>{20, 21, 24})) << "food pets first, then quality 2, never the subject";
}

// The goal here is one level: the player is at 6 and the pet at 5, so 600 exp are enough and the
// remaining food pets must stay untouched.
TEST_F(GrowthRules, AutoAddStopsOnceTheMealReachesThePlayersLevel) {
  player.level = 6;
  pet(10, 60, 5, 2);
  for (int id = 20; id < 24; ++id) pet(id, 90);
  // Pet 22 was put in the second place by hand. It must keep that place, count with its 500 and
  // not be picked a second time.
  std::vector<std::int64_t> slots{0, 22, 0, 0, 0};  // 500 chosen by hand already
  ASSERT_TRUE(PetLevelUpRules(model).autoAdd(10, slots));
  // 500 + 500 reaches level 6 (needs 600): the second food is the last one placed.
  EXPECT_EQ(slots, (std::vector<std::int64_t>{20, 22, 0, 0, 0}));

  std::vector<std::int64_t> none(5, 0);
  heroes.removeHero(20), heroes.removeHero(21), heroes.removeHero(22), heroes.removeHero(23);
  // With no candidate the call returns false, which tells the caller that nothing was placed.
  EXPECT_FALSE(PetLevelUpRules(model).autoAdd(10, none)) << "no food pet at all";
}

TEST(GrowthRulesOrder, AutoAddTakesTheCheapestFoodFirstThenTheSmallerConfigId) {
  // Level 6 asks for 100000 exp so that the 250 on offer never reach it. Auto-add then takes all
  // three pets and the result shows only their order.
  const ConfigData config = configWith({{"st_hero.json", R"([
      {"config_id": 60, "type": 1, "quality": 4, "aptitude": 10},
      {"config_id": 11, "type": 3, "quality": 2, "aptitude": 0, "offer_exp": 100},
      {"config_id": 12, "type": 3, "quality": 2, "aptitude": 0, "offer_exp": 100},
      {"config_id": 13, "type": 3, "quality": 2, "aptitude": 0, "offer_exp": 50}])"},
                                        {"st_hero_level_config.json", R"([{"level": 6, "aptitude": 10, "exp": 100000}])"}});
  DyDataManager model(config);
  model.roleData().player_info().level = 30;
  model.dyHero().addProtoHero(petMessage(1, 60, 5, 2));
  model.dyHero().addProtoHero(petMessage(2, 12));
  model.dyHero().addProtoHero(petMessage(3, 11));
  model.dyHero().addProtoHero(petMessage(4, 13));
  std::vector<std::int64_t> slots(5, 0);
  ASSERT_TRUE(PetLevelUpRules(model).autoAdd(1, slots));
  // Pet 4 is worth 50 and comes first. Pets 2 and 3 are both worth 100, and pet 3 goes ahead
  // because its config id 11 is below 12, so the unique id does not break the tie.
  EXPECT_EQ(slots, (std::vector<std::int64_t>{4, 3, 2, 0, 0}));
}

TEST_F(GrowthRules, BreakthroughChecksInTheirOrder) {
  using V = PetBreakupRules::Verdict;
  // The first step costs 1000 gold and one seed: 999 gold is refused and exactly 1000 with one
  // seed passes. The quality 3 pet is refused at level 60 with gold and seeds in hand, so its
  // quality alone decides.
  struct Case {
    const char* what;
    std::int64_t staticId;
    int level, breakup;
    std::int64_t gold, seeds;
    bool copy;
    V verdict;
  } cases[] = {
      {"at the cap", 60, 60, 12, 1000000, 40, false, V::AtCap},
      {"quality 3 never breaks through", 62, 60, 0, 1000000, 40, false, V::NotBreakable},
      {"the main pet may, whatever its quality", 1, 30, 0, 1000000, 40, false, V::Allowed},
      {"pet level below the step's", 60, 2, 0, 1000000, 40, false, V::PetLevelLow},
      {"one gold short", 60, 5, 0, 999, 40, false, V::GoldShort},
      {"no seed", 60, 5, 0, 1000, 0, false, V::MaterialShort},
      {"step 6 needs a copy", 60, 30, 5, 1000000, 40, false, V::MaterialShort},
      {"step 6 with an untouched copy", 60, 30, 5, 1000000, 40, true, V::Allowed},
      {"step 1 paid exactly", 60, 5, 0, 1000, 1, false, V::Allowed},
  };
  for (const Case& c : cases) {
    // The pets are emptied for each case, so that copy 11 from one case cannot serve as material
    // in a later one.
    heroes.reset();
    player.gold = c.gold;
    model.bagData().changeItem(IT::ITEM, 4101, c.seeds);
    HeroData& subject = pet(10, c.staticId, c.level, 2);
    // The breakthrough level is the one already reached, so a value of 5 tests the costs of step
    // 6.
    subject.breakup_level = c.breakup;
    // The helper's defaults make the copy level 1, idle and not broken through, which is the
    // untouched state step 6 asks for.
    if (c.copy) pet(11, c.staticId);
    EXPECT_EQ(PetBreakupRules(model).check(subject), c.verdict) << c.what;
  }
}

TEST_F(GrowthRules, BreakthroughStepCarriesItsCostsAndRaisesTheAttributes) {
  model.bagData().changeItem(IT::ITEM, 4101, 3);
  HeroData& subject = pet(10, 60, 20, 2);
  subject.breakup_level = 1;
  const PetBreakupRules rules(model);
  const auto step = rules.nextStep(subject);
  EXPECT_EQ(step.nextLevel, 2);
  EXPECT_EQ(step.gold, 2000);
  EXPECT_EQ(step.needPetLevel, 10);
  // Step 2 asks only for seeds; a copy of the pet does not appear among its materials.
  ASSERT_EQ(step.materials.size(), 1u);
  // The entry starts with its place and the item id and ends with the need of 2 and the 3 held.
  EXPECT_EQ(step.materials[0], (PetBreakupRules::Material{1, 4101, 1, 2, 3}));
  // Equal values are allowed: a step may leave an attribute unchanged but must not lower it.
  for (int attr = 1; attr <= 3; ++attr) EXPECT_GE(rules.attrAt(subject, 2, attr), rules.attrAt(subject, 1, attr)) << attr;
}

TEST_F(GrowthRules, EnhanceCostsAndCaps) {
  using V = EquipEnhanceRules::Verdict;
  // Going from level L to the next costs 100 x (L + 1), so level 58 pays 5900. The player's level
  // times two is the cap for the verdict, but the price of five ignores it and stops only at 200:
  // from 197 it adds three levels, 19800 + 19900 + 20000.
  struct Case {
    const char* what;
    int playerLevel, level, times;
    std::int64_t gold;
    std::int64_t single, five;
    V verdict;
  } cases[] = {
      {"under the player cap", 30, 58, 5, 1000000, 5900, 5900 + 6000 + 6100 + 6200 + 6300, V::Allowed},
      {"five counts five levels past the player cap", 30, 59, 5, 1000000, 6000, 6000 + 6100 + 6200 + 6300 + 6400, V::Allowed},
      {"at the player cap", 30, 60, 1, 1000000, 6100, 6100 + 6200 + 6300 + 6400 + 6500, V::AtCap},
      {"near 200 five counts what is left", 100, 197, 5, 1000000, 19800, 19800 + 19900 + 20000, V::Allowed},
      {"at 200", 100, 200, 1, 1000000, 20000, 0, V::AtCap},
      {"one gold short of once", 30, 10, 1, 1099, 1100, 1100 + 1200 + 1300 + 1400 + 1500, V::GoldShort},
      {"enough for once but not five", 30, 10, 5, 1100, 1100, 1100 + 1200 + 1300 + 1400 + 1500, V::GoldShort},
  };
  for (const Case& c : cases) {
    player.level = c.playerLevel;
    player.gold = c.gold;
    const EquipEnhanceRules rules(model);
    EXPECT_EQ(rules.singleCost(c.level), c.single) << c.what;
    // At 200 the two prices part: the price of one still shows 20000, while the price of five has
    // no level left to add and is 0.
    EXPECT_EQ(rules.fiveCost(c.level), c.five) << c.what;
    // Asking for five with gold for only one is refused outright; the request is not cut down to
    // what the gold allows.
    EXPECT_EQ(rules.check(c.times, c.level), c.verdict) << c.what;
  }
}

// Rank-up rows price the step to the grade they name: kind 2 at grades 10 to 17 also takes two
// star stones (place 2); places 3 and 4 are empty.
TEST_F(GrowthRules, RankUpStepsAndTheirRefusalsInOrder) {
  using V = EquipStepRules::Verdict;
  using M = EquipStepRules::Material;
  // A material is place, item id, need and held. Grade 1 pays the row of grade 2, 2000 gold and 2
  // capes; grade 9 pays row 10, where the stars first appear, and one star of two is enough to
  // refuse the step.
  struct Case {
    const char* what;
    int grade;
    std::int64_t gold, capes, stars;
    std::int64_t cost;
    std::vector<M> materials;
    V verdict;
  } cases[] = {
      {"one material, held", 1, 1000000, 6, 0, 2000, {{1, 4002, 2, 6}}, V::Allowed},
      {"gold exactly enough", 1, 2000, 2, 0, 2000, {{1, 4002, 2, 2}}, V::Allowed},
      {"held 3 of 5", 4, 1000000, 3, 0, 5000, {{1, 4002, 5, 3}}, V::MaterialShort},
      {"short of gold and materials: gold first", 4, 4999, 3, 0, 5000, {{1, 4002, 5, 3}}, V::GoldShort},
      {"two shown places both count", 9, 1000000, 10, 1, 10000, {{1, 4002, 10, 10}, {2, 4005, 2, 1}}, V::MaterialShort},
      {"grade 16 steps to 17", 16, 1000000, 17, 2, 17000, {{1, 4002, 17, 17}, {2, 4005, 2, 2}}, V::Allowed},
      {"grade 17 is the cap", 17, 1000000, 99, 99, 0, {}, V::AtCap},
  };
  for (const Case& c : cases) {
    player.gold = c.gold;
    model.bagData().changeItem(IT::EQUIP_UP, 4002, c.capes);
    model.bagData().changeItem(IT::EQUIP_UP, 4005, c.stars);
    // The piece is kind 2 at enhance level 30 and awakening 0; only its grade changes from case to
    // case.
    const EquipEntry coat{2, 30, c.grade, 0, {}};
    const EquipStepRules rules(model, EquipStepRules::Track::RankUp);
    const auto step = rules.nextStep(coat);
    EXPECT_EQ(step.gold, c.cost) << c.what;
    EXPECT_EQ(step.materials, c.materials) << c.what;
    EXPECT_EQ(rules.check(coat), c.verdict) << c.what;
  }
  // A row asking no gold sends nothing, whatever is held.
  EXPECT_EQ(EquipStepRules::check(false, EquipStepRules::Step{false, 0, {}}, 1000000), V::NothingToPay);
}

TEST_F(GrowthRules, AwakenStepsTakeItemsAndShowTheirPercentageFromLevelFour) {
  using V = EquipStepRules::Verdict;
  using P = EquipStepRules::Percent;
  // The rules are built before the bag is filled, so the counts must be read when a step is
  // checked and not when the object is made.
  const EquipStepRules rules(model, EquipStepRules::Track::Awaken);
  // Four of item 4201 cover the step from awakening 3 but not the one from 4, so the same bag
  // gives Allowed in the first case and MaterialShort in the second.
  model.bagData().changeItem(IT::ITEM, 4201, 4);
  model.bagData().changeItem(IT::ITEM, 4202, 0);
  struct Case {
    const char* what;
    int kind, level;
    // The last two numbers are the value now and the value after the step. No percentage is given
    // below level 4, nor at the cap, where there is no next step.
    std::optional<P> percent;
    V verdict;
  } cases[] = {
      {"level 3: no percentage yet", 2, 3, std::nullopt, V::Allowed},
      {"level 4: place 2 now and next", 2, 4, P{5, 20, 25}, V::MaterialShort},
      {"kind 1 reads place 3", 1, 4, P{4, 40, 50}, V::MaterialShort},
      {"level 13 needs a gem it lacks", 3, 13, P{6, 65, 70}, V::MaterialShort},
      {"level 15 is the cap", 4, 15, std::nullopt, V::AtCap},
  };
  for (const Case& c : cases) {
    const EquipEntry piece{c.kind, 10, 3, c.level, {}};
    EXPECT_EQ(rules.awakenPercent(piece), c.percent) << c.what;
    EXPECT_EQ(rules.check(piece), c.verdict) << c.what;
  }
  // The cap view shows the row at 15 itself; kind 1 adds its talent damage.
  EXPECT_EQ(rules.awakenPercentAt(EquipEntry{1, 10, 3, 15, {}}, 15), (P{4, 150, 0}));
  EXPECT_EQ(rules.talentDamage(1, 15), 600);
}

TEST_F(GrowthRules, AwakenValuesIgnoreTheEnhanceLevelButRankValuesGrowWithIt) {
  const TeamGrowthCaps caps(model);
  // The last argument is the enhance level. Raising it from 1 to 50 must leave the awakening value
  // as it is.
  EXPECT_EQ(caps.getEquipWakeupAttr(5, 1, 1), caps.getEquipWakeupAttr(5, 1, 50));
  EXPECT_EQ(caps.getEquipWakeupAttr(5, 1, 1), (TeamGrowthCaps::Preview{200 + 25, 1}));
  EXPECT_EQ(caps.getEquipWakeupAttr(5, 4, 1).attrId, 3) << "boots name their awaken attribute HP";
  EXPECT_EQ(caps.getEquipWakeupAttr(5, 3, 1).attrId, 3);
  EXPECT_EQ(caps.getEquipGradeAttr(2, 1, 1).value, 200);
  // Growth counts the levels above the first: 49 steps of 12 make 588, so the value is 788 at
  // enhance level 50.
  EXPECT_EQ(caps.getEquipGradeAttr(2, 1, 50).value, 200 + 12 * 49);
}

// Bloodline rows: attack bonus 35 per level to 10, then 40, and 80 at 19 (750 in all); defence
// 30 to 10, then 50. Progress to level L is 4L + 4; one crystal (4401) an attempt below 10, two from it.
TEST_F(GrowthRules, BloodlineBonusesSumOverTheLevels) {
  const BloodlineRules rules(model);
  // Totals are in thousandths, so 35 is shown as 3.5%, and a whole number drops its decimals. Kind
  // 4 at 19 adds 10 x 35, then 8 x 40 for levels 11 to 18, then 80: 750. Kind 5 at 11 adds 10 x 30
  // and 50.
  struct Case {
    int kind, level;
    double total;
    const char* shown;
  } cases[] = {
      {4, 0, 0, "0%"}, {4, 1, 35, "3.5%"}, {5, 1, 30, "3%"}, {4, 10, 350, "35%"},
      {5, 11, 350, "35%"}, {4, 19, 750, "75%"}, {6, 19, 750, "75%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rules.bonusTotal(c.kind, c.level), c.total) << c.kind << " at " << c.level;
    EXPECT_EQ(BloodlineRules::percentText(c.total), c.shown) << c.kind << " at " << c.level;
  }
}

TEST_F(GrowthRules, BloodlineHintFollowsTheProgress) {
  // The hint changes at 50, 65 and 75 percent and each limit belongs to the higher band: 64.9 is
  // still the second hint, 65 is the third.
  struct Case {
    double percent;
    std::string key;
    int quality;
  } cases[] = {{0, "cultivate_1", 2}, {48.75, "cultivate_1", 2}, {50, "cultivate_2", 3}, {64.9, "cultivate_2", 3},
               {65, "cultivate_3", 4}, {75, "cultivate_4", 5}, {100, "cultivate_4", 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(BloodlineRules::hintFor(c.percent).key, c.key) << c.percent;
    EXPECT_EQ(BloodlineRules::hintFor(c.percent).quality, c.quality) << c.percent;
  }
}

TEST_F(GrowthRules, BloodlineAttemptsCheckedInTheirOrder) {
  using V = BloodlineRules::Verdict;
  // A quality 3 pet is refused as untrainable with or without crystals, so that check comes before
  // the material. The number of crystals follows the level being trained for: at 9 the goal is 10,
  // which takes two.
  struct Case {
    const char* what;
    std::int64_t staticId;
    int level;
    std::int64_t crystals;
    V verdict;
  } cases[] = {
      {"quality 3 never trains", 62, 0, 20, V::NotTrainable},
      {"quality 3 without material still hears it cannot train", 62, 0, 0, V::NotTrainable},
      {"the main pet trains", 1, 0, 1, V::Allowed},
      {"quality 4 with one crystal", 60, 5, 1, V::Allowed},
      {"from level 9 an attempt takes two", 60, 9, 1, V::MaterialShort},
      {"no crystal", 60, 0, 0, V::MaterialShort},
      {"level 19 is the cap", 60, 19, 20, V::AtCap},
  };
  for (const Case& c : cases) {
    // Each case starts without pets, so pet 10 is rebuilt with the case's own kind and no training
    // is carried over.
    heroes.reset();
    model.bagData().changeItem(IT::ITEM, 4401, c.crystals);
    HeroData& subject = pet(10, c.staticId, 30, 2);
    // The training record is put in by hand with the case's level and a progress of 0.
    subject.cultivate_info = CultivateInfo{c.level, 0};
    EXPECT_EQ(BloodlineRules(model).check(subject), c.verdict) << c.what;
  }
  // No training record is set here. Such a pet must be read as level 0, which makes level 1 the
  // next with a need of 4 x 1 + 4 = 8.
  HeroData& fresh = pet(11, 61, 30, 3);
  const auto next = BloodlineRules(model).next(fresh);
  EXPECT_EQ(next.level, 1) << "a pet never trained stands at 0";
  EXPECT_EQ(next.need, 8);
  EXPECT_EQ(next.materialId, 4401);
}

// The one-key popup's figures over a small subject: levels need 100 each, the cap is level 5.
class OneKeyPlan : public ::testing::Test {
 protected:
  // Builds a subject without any model, so the popup's arithmetic can be checked on round numbers.
  // With one gold per exp, the gold figure equals the fodder's exp.
  static OneKeyUpgrade::Subject subject(int level, double exp, std::vector<OneKeyUpgrade::Fodder> fodder, double goldPerExp = 1) {
    OneKeyUpgrade::Subject s;
    s.level = level;
    s.exp = exp;
    s.cap = 5;
    s.goldPerExp = goldPerExp;
    // The need ignores the level, so the exp left to the cap is 100 for each missing level minus
    // what the subject already has.
    s.need = [](int) { return 100.0; };
    s.fodder = std::move(fodder);
    return s;
  }
  static std::vector<OneKeyUpgrade::Fodder> pets(std::vector<double> exps) {
    std::vector<OneKeyUpgrade::Fodder> list;
    // Ids run from 1 in the order given, and each piece is of kind 90.
    for (std::size_t i = 0; i < exps.size(); ++i) list.push_back({static_cast<std::int64_t>(i + 1), 90, exps[i]});
    return list;
  }
};

// The count proposed takes the fodder in its given order and does not look for a better mix: 100,
// 100, 300 needs three pieces although the 300 alone would pass 250.
TEST_F(OneKeyPlan, TheProposalIsTheSmallestCountThatReachesTheCap) {
  struct Case {
    const char* what;
    int level;
    double exp;
    std::vector<double> fodder;
    // Three levels are missing from level 2 and 50 exp are already there: 3 x 100 - 50 = 250. At
    // the cap nothing is missing, so both the exp and the count are 0.
    double toCap;
    int max;
  } cases[] = {
      {"100 + 100 fall short of 250, the third reaches it", 2, 50, {100, 100, 300}, 250, 3},
      {"one is enough", 4, 0, {300, 100}, 100, 1},
      {"all of them when even all fall short", 1, 0, {100, 100}, 400, 2},
      {"at the cap: nothing", 5, 0, {100}, 0, 0},
      {"no fodder: nothing", 1, 0, {}, 400, 0},
  };
  for (const Case& c : cases) {
    const OneKeyUpgrade plan(subject(c.level, c.exp, pets(c.fodder)));
    EXPECT_EQ(plan.expToCap(), c.toCap) << c.what;
    EXPECT_EQ(plan.maxCount(), c.max) << c.what;
  }
}

TEST_F(OneKeyPlan, PreviewOfACount) {
  // The subject has 50 exp of its own. Two pieces make 250 and two levels; three make 550, which
  // would pay for five levels but stops at the three left to the cap.
  const OneKeyUpgrade plan(subject(2, 50, pets({100, 100, 300})));
  struct Case {
    int count;
    double exp;
    std::int64_t gold;
    int levels;
  } cases[] = {{3, 500, 500, 3}, {2, 200, 200, 2}, {1, 100, 100, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(plan.expOf(c.count), c.exp) << c.count;
    // Gold is charged for the full exp of the fodder, the part above the cap included, and not for
    // the exp the subject already had.
    EXPECT_EQ(plan.goldOf(c.count), c.gold) << c.count;
    EXPECT_EQ(plan.levelsGained(c.count), c.levels) << c.count;
  }
  // The subject's own experience counts even when nothing is fed; balls cost 3 gold per exp.
  EXPECT_EQ(OneKeyUpgrade(subject(1, 150, {})).levelsGained(0), 1);
  // Three gold for each of 600 exp makes 1800.
  EXPECT_EQ(OneKeyUpgrade(subject(1, 0, pets({100, 500}), OneKeyUpgrade::kBallGoldPerExp)).goldOf(2), 1800);
}

TEST_F(OneKeyPlan, TheNumberControlStaysBetweenOneAndTheMaximum) {
  struct Case {
    // The result stays between 1 and the maximum, so 7 - 10 gives 1 and 6 + 10 gives 9. A maximum
    // of 0 is the exception: with no fodder the count stays 0 and is not raised to 1.
    int count, delta, max, result;
  } cases[] = {{1, -1, 9, 1}, {7, -10, 9, 1}, {6, 10, 9, 9}, {3, 1, 9, 4}, {0, 1, 0, 0}, {0, -10, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(OneKeyUpgrade::stepped(c.count, c.delta, c.max), c.result) << c.count << " " << c.delta << " of " << c.max;
}

TEST_F(OneKeyPlan, TheRequestCountsThePiecesPerKind) {
  // Each piece is id, kind and exp. The pieces of kind 90 are split by one of kind 91, so that
  // counting must gather a kind over the whole selection and not only over neighbours.
  const OneKeyUpgrade plan(subject(1, 0, {{1, 90, 100}, {2, 90, 100}, {3, 91, 300}, {4, 90, 500}}));
  using Counts = std::vector<std::pair<std::int64_t, std::int64_t>>;
  // The first two pieces are taken and both are of kind 90, so kind 91 is left out instead of
  // being listed with 0.
  EXPECT_EQ(plan.countsOf(2), (Counts{{90, 2}}));
  EXPECT_EQ(plan.countsOf(4), (Counts{{90, 3}, {91, 1}}));
  // Ball units: 3 of 10003 and 2 of 10004, four taken.
  const OneKeyUpgrade balls(subject(1, 0, {{10003, 10003, 100}, {10003, 10003, 100}, {10003, 10003, 100}, {10004, 10004, 500}, {10004, 10004, 500}}));
  // Ball units share the item id as their own id, so pieces are told apart by their place in the
  // list: the first four are three of 10003 and one of 10004.
  EXPECT_EQ(balls.countsOf(4), (Counts{{10003, 3}, {10004, 1}}));
}

TEST_F(GrowthRules, OneKeyPetFoodIsWhatTheFoodPickerOffers) {
  player.level = 30;
  pet(10, 60, 5, 2);
  HeroData& idle = pet(20, 90);
  pet(21, 90, 1, 3);                  // a food pet standing in the lineup
  pet(22, 90).breakup_level = 1;      // an improved one
  pet(23, 90);
  // The subject is not passed in: forPet takes the pet from the selected slot, so without this
  // line slot 2 would not be the one examined.
  team.nCurSelePet = 2;
  const auto subject = OneKeyUpgrade::forPet(model);
  // The result may be empty, so it has to be tested before the fodder is read.
  ASSERT_TRUE(subject);
  std::vector<std::int64_t> ids;
  for (const auto& f : subject->fodder) ids.push_back(f.id);
  // Pet 21 stands in the lineup and pet 22 is improved, so both are left out, as in the food
  // picker. The cap checked below is the player's level.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{idle.hero_id, 23}));
  EXPECT_EQ(subject->fodder.front().exp, 500);
  EXPECT_EQ(subject->cap, 30);
}

TEST_F(GrowthRules, PickerOffersOneCopyOfAKindInTheWholeFormation) {
  pet(1, 1, 30, 1);
  pet(10, 60, 5, 3);    // 60 stands in slot 3
  pet(11, 60, 9);       // an idle copy of it
  pet(12, 61, 3);       // quality 4
  pet(13, 63, 2);       // quality 2
  pet(14, 90);          // food: never
  pet(15, 62, 4, 8);    // 62 stands among the reinforcements
  pet(16, 62);          // so its copy is no candidate
  pet(17, 61, 1, 9);    // in a reinforcement slot: not idle
  const PetPickerRules rules(model);
  // Pet 12 is missing because its kind, 61, stands in slot 9 as pet 17, and pet 16 because of pet
  // 15. Pet 11 may enter slot 3 only because pet 10 of the same kind leaves it.
  EXPECT_EQ(rules.candidates(3), (std::vector<std::int64_t>{11, 13})) << "slot 3 may take another copy of its own kind";
  // For slot 4 pet 10 remains in slot 3, so its copy 11 drops out as well.
  EXPECT_EQ(rules.candidates(4), (std::vector<std::int64_t>{13}));
  // A pet's place is stored twice, in the pet and in the formation. Both have to be cleared before
  // the kind 61 counts as absent.
  heroes.updataPosition(17, 0);
  team.data.erase(9);
  // With 61 gone from the formation both its pets are offered, since neither of them stands
  // anywhere. Pet 13 has quality 2 and comes last.
  EXPECT_EQ(rules.candidates(4), (std::vector<std::int64_t>{12, 17, 13})) << "quality first, then the smaller id";
}

TEST_F(GrowthRules, PickerCountsTheBondsACandidateBrings) {
  pet(1, 1, 30, 1);
  pet(10, 60, 5, 3);          // group 1 names 61 in its pet bond
  HeroData& tidecat = pet(12, 61, 3);
  // The ball is what holds the candidate's own bond, so its level matters as much as the partner
  // in slot 3.
  tidecat.morlball_info = MorlballInfo{502, 5, 0, 0};  // its own ball bond (level 5) holds
  const PetPickerRules rules(model);
  EXPECT_EQ(rules.bondCount(12, 4), 2) << "its own ball bond and slot 3's pet bond";
  // In reinforcement slot 9 the candidate's own ball bond no longer counts, and only the pet bond
  // of slot 3 is left.
  EXPECT_EQ(rules.bondCount(12, 9), 1) << "a reinforcement brings only the battle pets' bonds";
  EXPECT_EQ(rules.partnerName(12, 4), model.config().row("st_hero", 60).text("name"));
  EXPECT_EQ(rules.partnerName(12, 9), "");
  // Filling slot 3 takes out pet 10, the partner named by the bond, so no name may be shown.
  EXPECT_EQ(rules.partnerName(12, 3), "") << "the partner in the slot being filled leaves";
}

// Every kind of bond over one lineup pet, as the lineup, the pickers and the pet's bond list
// decide it and as the bond details popup marks it: only the popup asks a treasure level or
// refining bond's treasure to be at least the id the row names.
TEST(BondRules, EveryBondTypeAndThePopupsStricterTreasureRule) {
  struct Case {
    const char* row;
    // The first result is the rule the lineup uses, the second the popup's mark. They part only
    // for types 6 and 7 when the row names a treasure above the one worn: 3001 is below 3005, so
    // the bond holds but is not marked.
    bool met, shown;
  };
  // The conditions sit at the edge of what the pet has: equipment level 10 passes and 11 fails,
  // ball level 5 passes for type 8, and ball awakening 2 is below the 3 asked by type 9.
  const std::vector<Case> cases = {
      {R"("type": 1, "condition1": 60, "condition2": 61)", true, true},
      {R"("type": 1, "condition1": 60, "condition2": 62)", false, false},  // 62 is not in the lineup
      {R"("type": 2, "condition1": 1, "condition2": 10)", true, true},
      {R"("type": 2, "condition1": 1, "condition2": 11)", false, false},
      {R"("type": 3, "condition1": 1, "condition2": 3)", true, true},
      {R"("type": 4, "condition1": 1, "condition2": 2)", false, false},
      {R"("type": 5, "condition1": 3001)", true, true},
      {R"("type": 5, "condition1": 3002)", false, false},
      {R"("type": 6, "condition1": 1, "condition2": 10, "condition3": 3005)", true, false},
      {R"("type": 6, "condition1": 1, "condition2": 10, "condition3": 3001)", true, true},
      {R"("type": 6, "condition1": 1, "condition2": 21, "condition3": 0)", false, false},
      {R"("type": 6, "condition1": 2, "condition2": 1, "condition3": 0)", false, false},  // no defence treasure
      {R"("type": 7, "condition1": 1, "condition2": 3, "condition3": 3005)", true, false},
      {R"("type": 7, "condition1": 1, "condition2": 4, "condition3": 0)", false, false},
      {R"("type": 8, "condition1": 5)", true, true},
      {R"("type": 9, "condition1": 3)", false, false},
  };
  // Each case becomes one bond row of group 1, numbered from 1 in the order of the cases, so that
  // row i can be compared with case i later.
  std::string rows = "[";
  for (std::size_t i = 0; i < cases.size(); ++i)
    rows += (i ? ", " : "") + std::string(R"({"group_id": 1, "group_seq": )") + std::to_string(i + 1) + ", " + cases[i].row + "}";
  rows += "]";
  // Pet 60 is tied to the rows by its combination id 1. Pet 61 has no group and is only there as
  // the partner for the first case.
  const ConfigData config = configWith({{"st_hero.json", R"([{"config_id": 60, "combination_id": 1}, {"config_id": 61}])"},
                                        {"st_hero_combination.json", rows}});
  DyDataManager model(config);
  ProtoHero own = petMessage(1, 60, 30, 2);
  // The ball is 502 at level 5, without exp and at awakening 2.
  own.morlball_info = MorlballInfo{502, 5, 0, 2};
  model.dyHero().addProtoHero(own);
  model.dyHero().addProtoHero(petMessage(2, 61, 30, 3));
  // Attack treasure 3001 at level 20, refined 3; no defence treasure; equipment 1 at level 10,
  // grade 3, awakened once.
  model.treasureData().addTreasure(treasureMessage(9001, 3001, 2, 20, 0, 3));
  for (int position : {2, 3}) {
    ProtoFormation slot;
    slot.position = position;
    slot.battle_position = position;
    // Slot 2 holds pet 1 and slot 3 holds pet 2; only slot 2 gets the treasure and the equipment.
    slot.hero_unique_id = position - 1;
    if (position == 2) {
      slot.atk_treasure_unique_id = 9001;
      slot.equip_info = {{1, 10, 3, 1, {}}};
    }
    model.teamFormationData().setTeamFormationData(slot);
  }
  const HeroChecks checks(model);
  const HeroData& pet = *model.dyHero().getHero(1);
  const auto bonds = config.list("st_hero_combinationArray", 1);
  // The loop below reads bonds by the index of the case, so the sizes must agree before it starts.
  ASSERT_EQ(bonds.size(), cases.size());
  std::vector<std::int64_t> held;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(checks.isActivationCom(pet, bonds[i]), cases[i].met) << cases[i].row;
    EXPECT_EQ(checks.isActivationComShown(pet, bonds[i]), cases[i].shown) << "popup: " << cases[i].row;
    // Gathers the numbers of the bonds that hold by the lineup's rule. getPetCombination must give
    // the same list, including the two rows the popup leaves unmarked.
    if (cases[i].met) held.push_back(static_cast<std::int64_t>(i) + 1);
  }
  EXPECT_EQ(checks.getPetCombination(1), held);
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

// Puts one pet in slot 2 and selects that slot, because the master rules take no pet as an
// argument and work from the selection.
class MasterLevels : public DataTest {
 protected:
  MasterLevels() {
    model.dyHero().addProtoHero(petMessage(10, 60, 30, 2));
    model.teamFormationData().nCurSelePet = 2;
  }
  // Writes slot 2 as a whole: a later call replaces the pieces and treasures of the one before,
  // and a treasure id of 0 leaves that place empty.
  void slot(std::vector<EquipEntry> equips, std::int64_t atk = 0, std::int64_t def = 0) {
    ProtoFormation s;
    s.position = 2;
    s.hero_unique_id = 10;
    s.equip_info = std::move(equips);
    s.atk_treasure_unique_id = atk;
    s.def_treasure_unique_id = def;
    model.teamFormationData().setTeamFormationData(s);
  }
  static std::vector<EquipEntry> pieces(std::array<int, 4> levels, std::array<int, 4> grades = {1, 1, 1, 1}) {
    std::vector<EquipEntry> list;
    // Pieces get the kinds 1 to 4 in the order of the given levels and grades, with awakening 0.
    for (int i = 0; i < 4; ++i) list.push_back({i + 1, levels[i], grades[i], 0, {}});
    return list;
  }
};

TEST_F(MasterLevels, LevelsRequirementsAndProgressPerKind) {
  // The weakest piece decides. With 12 as the lowest level the master level is 1 and the next one
  // asks for 20; with 9 it is 0 and asks for 10.
  struct Case {
    const char* what;
    int kind;
    std::vector<EquipEntry> equips;
    // The requirement is the next master level's figure, the limit is what can be reached: at
    // master level 20 the requirement reads 210, but enhancing ends at 200.
    int level, requirement, limit;
    // Enhance values are the levels themselves, rank-up values are the grades less one: grades 1,
    // 3, 4, 2 read as 0, 2, 3, 1. Without pieces the list is empty and the level is 0.
    std::vector<int> values;
  } cases[] = {
      {"enhance, lowest 12", 1, pieces({25, 31, 40, 12}), 1, 20, 20, {25, 31, 40, 12}},
      {"enhance, lowest 9", 1, pieces({9, 30, 30, 30}), 0, 10, 10, {9, 30, 30, 30}},
      {"enhance, every piece at 200", 1, pieces({200, 200, 200, 200}), 20, 210, 200, {200, 200, 200, 200}},
      {"rank-up, lowest grade 1", 2, pieces({1, 1, 1, 1}, {1, 3, 4, 2}), 0, 1, 1, {0, 2, 3, 1}},
      {"a slot without its pieces", 1, {}, 0, 10, 10, {}},
      {"rank-up without pieces", 2, {}, 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    slot(c.equips);
    const MasterRules rules(model);
    const auto s = rules.summary(c.kind);
    EXPECT_EQ(s.level, c.level) << c.what;
    EXPECT_EQ(s.requirement, c.requirement) << c.what;
    EXPECT_EQ(s.limit(), c.limit) << c.what;
    EXPECT_EQ(rules.values(c.kind), c.values) << c.what;
  }
}

TEST_F(MasterLevels, TreasureKindsNeedBothTreasures) {
  model.treasureData().addTreasure(treasureMessage(901, 3001, 2, 14, 0, 0));
  // The two treasures differ in both figures, so that the lower one can be seen to decide: level
  // 14 against 23 for kind 4, and refine 0 against 7 for kind 5.
  model.treasureData().addTreasure(treasureMessage(902, 3002, 2, 23, 0, 7));
  slot(pieces({1, 1, 1, 1}), 901, 902);
  const MasterRules rules(model);
  EXPECT_EQ(rules.summary(4).level, 2);
  // Level 14 gives master level 2 and the next asks for 15. For kind 5 the unrefined treasure
  // keeps the level at 0, with 2 as the first requirement.
  EXPECT_EQ(rules.summary(4).requirement, 15);
  EXPECT_EQ(rules.summary(5).level, 0);
  EXPECT_EQ(rules.summary(5).requirement, 2);
  // Taking off the defence treasure drops the level to 0 and empties the values; the one still
  // worn does not count alone.
  slot(pieces({1, 1, 1, 1}), 901, 0);
  EXPECT_EQ(MasterRules(model).summary(4).level, 0);
  EXPECT_TRUE(MasterRules(model).values(4).empty());
}


// Bonus rows read the sum of a place over the master levels; the value is a rate (divided by 10)
// when the attribute id of the reached level is above 3, and "%" follows every row of the
// equipment kinds and the second row of the treasure kinds, flat or not.
TEST(MasterBonusText, SumsRatesAndPercentSigns) {
  // Builds three master levels for kinds 1 and 4. Place 1 holds 10, 10, 15, place 2 three times
  // that and place 3 always 7, so the sums at level 3 are 35, 105 and 21.
  const auto rows = [](int flatOrRate) {
    std::string json = "[";
    const int values[] = {10, 10, 15};
    for (int kind : {1, 4})
      for (int level = 1; level <= 3; ++level) {
        // Only level 3 takes the attribute id under test and the levels below it are flat. The sum
        // therefore mixes ids, and the id of the level reached decides how it is shown.
        const int id = level == 3 ? flatOrRate : 1;
        // The length check puts a comma before each object except the first, since the text starts
        // with the bracket alone.
        json += (json.size() > 1 ? "," : "") + std::string("{\"level\":") + std::to_string(level) +
                ",\"enhance_type\":" + std::to_string(kind) + ",\"desc\":\"\",\"attr_id_1\":" + std::to_string(id) +
                ",\"attr_value_1\":" + std::to_string(values[level - 1]) + ",\"attr_id_2\":" + std::to_string(id) +
                ",\"attr_value_2\":" + std::to_string(values[level - 1] * 3) + ",\"attr_id_3\":1,\"attr_value_3\":7}";
      }
    return json + "]";
  };
  // With id 4 at level 3 the sum 35 is divided and reads 3.5%. At level 2 the id is still 1, so 10
  // + 10 stays 20 even though level 3's row has a rate.
  struct Case {
    int attrId, level, kind, row;
    const char* text;
  } cases[] = {
      {4, 3, 1, 1, "3.5%"},  // per-mille 35 shown as a rate
      {1, 3, 1, 1, "35%"},   // a flat sum keeps its value and still takes the sign
      {1, 3, 1, 3, "21%"},
      {4, 3, 1, 2, "10.5%"},
      {4, 2, 1, 1, "20%"},   // level 2's own attribute id is flat
      {1, 3, 4, 1, "35"},    // the treasure kinds' defence row is the bare value
      {4, 3, 4, 1, "3.5"},
      {1, 3, 4, 2, "105%"},
      {1, 0, 1, 1, "0%"},    // master level 0 gives 0
  };
  for (const Case& c : cases) {
    const ConfigData config = configWith({{"st_enhance_master.json", rows(c.attrId)}});
    const DyDataManager data(config);
    const MasterRules rules(data);
    // The sum and its attribute come from bonus; bonusText then needs the kind and the row again,
    // because these decide about the percent sign.
    EXPECT_EQ(MasterRules::bonusText(rules.bonus(c.level, c.kind, c.row), c.kind, c.row), c.text)
        << "attribute " << c.attrId << ", level " << c.level << ", kind " << c.kind << ", row " << c.row;
  }
}

}  // namespace
}  // namespace app::test
