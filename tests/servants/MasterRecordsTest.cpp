// The earlier hero design's records: masters from the server's pushes, their sorting, phase
// grades and bonuses, curse skills and star-up red point; the advance ranks; and the one way a
// static pet id names a held pet.
#include "app/DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/AdvanceData.h"
#include "app/records/hero/DyMaster.h"

#include <gtest/gtest.h>

namespace {

using app::DyMaster;
using app::MasterInfo;

// Master 7: star 1 grades 0..6 across the careers with bonuses 0, 5, 10..; star 2 all grade 6.
const char* kMasterStars = R"([
  {"config_id": 7001, "master_id": 7, "star": 1, "phase1": 0, "phase2": 1, "phase3": 2, "phase4": 3, "phase5": 4,
   "phase6": 5, "phase7": 6, "attr1": 0, "attr2": 5, "attr3": 10, "attr4": 15, "attr5": 20, "attr6": 25, "attr7": 30,
   "curse_skill": 901},
  {"config_id": 7002, "master_id": 7, "star": 2, "phase1": 6, "phase2": 6, "phase3": 6, "phase4": 6, "phase5": 6,
   "phase6": 6, "phase7": 6, "attr1": 1, "attr2": 1, "attr3": 1, "attr4": 1, "attr5": 1, "attr6": 1, "attr7": 1,
   "curse_skill": 902},
  {"config_id": 7004, "master_id": 7, "star": 4, "curse_skill": 904}
])";
// Row N holds the price of reaching star N, so a master at star 1 reads row 2 and needs 20 pieces.
// Star 4 is left out on purpose of the gap case: a master at star 3 finds no price.
const char* kHeroStars = R"([{"star": 2, "piece": 20}, {"star": 3, "piece": 40}, {"star": 5, "piece": 150}])";
// Ties chip 2005 to master 7. Its use_number of 10 is not the star-up price, since 19 chips are
// still too few at star 1.
const char* kMasterChips = R"([{"config_id": 2005, "chip_type": 2, "target_id": 7, "use_number": 10}])";

// Sets only the id, level and star. A case that depends on the curse star or the curse levels sets
// them on the returned record itself.
MasterInfo master(int id, int level, int star = 1) {
  MasterInfo m;
  m.master_id = id;
  m.master_level = level;
  m.master_star = star;
  return m;
}

TEST(MasterRecords, APushedRecordAlwaysCarriesFiveCurseLevels) {
  DyMaster masters;
  MasterInfo partial = master(7, 3);
  // Two levels are padded with zeros up to five, so a reader can index any of the five stars
  // without looking at the size.
  partial.curse_skill_levels = {4, 2};
  masters.addMasterProto(partial);
  EXPECT_EQ(masters.master(7)->curse_skill_levels, (std::vector<int>{4, 2, 0, 0, 0}));
  MasterInfo longer = master(7, 5);
  // Six levels are cut to five. Only the size is checked afterwards, together with the new level,
  // which shows the whole record was replaced and not merged.
  longer.curse_skill_levels = {1, 1, 1, 1, 1, 9};
  masters.addMasterProto(longer);
  EXPECT_EQ(masters.master(7)->master_level, 5) << "a later record replaces the earlier one";
  EXPECT_EQ(masters.master(7)->curse_skill_levels.size(), 5u);
}

TEST(MasterRecords, ChangesForAMasterNotHeldCreateNothing) {
  DyMaster masters;
  // A change for an unknown id returns false. The empty check below also rules out a lookup that
  // quietly inserts a default record for master 3.
  EXPECT_FALSE(masters.updateMasterLevel(3, 10, 5));
  EXPECT_FALSE(masters.updateMasterExp(3, 5));
  EXPECT_TRUE(masters.masters().empty());
  masters.addMasterProto(master(3, 1));
  // The same call succeeds once the master is held; its arguments are the id, the new level and
  // the new experience.
  EXPECT_TRUE(masters.updateMasterLevel(3, 10, 5));
  EXPECT_EQ(masters.master(3)->master_level, 10);
  EXPECT_EQ(masters.master(3)->master_exp, 5);
}

TEST(MasterRecords, SortedByLevelThenBySmallerId) {
  DyMaster masters;
  // The masters go in unsorted, and 4 comes before 2 although both are level 9. Order of arrival
  // must therefore not decide: 9 leads with level 10, then 2 before 4, then 1 with level 3.
  for (const auto& m : {master(4, 9), master(9, 10), master(2, 9), master(1, 3)}) masters.addMasterProto(m);
  std::vector<int> order;
  for (const auto& m : masters.getSortMaster()) order.push_back(m.master_id);
  EXPECT_EQ(order, (std::vector<int>{9, 2, 4, 1}));
}

TEST(MasterRecords, PhaseGradesBonusesAndCurseSkillsComeFromTheStarRow) {
  const app::ConfigData config = app::test::configWith({{"st_master_star.json", kMasterStars}});
  // The arrays start at index 0 for career 1, so phase1 to phase7 land at indexes 0 to 6.
  EXPECT_EQ(DyMaster::getMasterPhase(config, 7, 1), (DyMaster::CareerValues{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(DyMaster::getMasterAttr(config, 7, 1), (DyMaster::CareerValues{0, 5, 10, 15, 20, 25, 30}));
  // Here the career counts from 1: career 3 reads attr3, which is 10 and sits at index 2 of the
  // array above.
  EXPECT_EQ(DyMaster::phaseBonus(config, 7, 1, 3), 10);
  EXPECT_EQ(DyMaster::phaseBonus(config, 7, 1, 0), 0) << "a career outside 1 to 7 has no bonus";
  EXPECT_EQ(DyMaster::getMasterPhase(config, 7, 3), DyMaster::CareerValues{}) << "a missing row: grade 0 everywhere";
  // One entry per star, 1 to 5. Stars 3 and 5 have no row and give 0, which keeps 904 at index 3
  // and does not shift it down.
  EXPECT_EQ(DyMaster::getMasterLZs(config, 7), (std::array<std::int64_t, 5>{901, 902, 0, 904, 0}));
  MasterInfo inUse = master(7, 1);
  inUse.curse_star = 2;
  // Curse star 2 selects the skill of star row 2, 902, and the second level in the list, 3. Both
  // are found from the same 1-based position.
  inUse.curse_skill_levels = {1, 3, 0, 0, 0};
  EXPECT_EQ(DyMaster::getUseLZ(config, inUse), std::make_pair(std::int64_t{902}, 3));
  inUse.curse_star = 0;
  EXPECT_FALSE(DyMaster::getUseLZ(config, inUse)) << "no curse skill in use";
}

TEST(MasterRecords, ThePhaseBonusRaisesOnlyTheFirstFiveSlotsEachFlooredOnItsOwn) {
  struct Case {
    double value;
    int bonus;
    double raised;
  };
  // Worked out: 1000 x 1.15 is 1150, 999 x 1.05 is 1048.95 and drops to 1048, and 10 x 1.33 is
  // 13.3 and drops to 13. A bonus of 0 leaves 777 as it was.
  for (const Case& c : {Case{1000, 15, 1150}, Case{999, 5, 1048}, Case{777, 0, 777}, Case{10, 33, 13}}) {
    std::vector<double> attributes(34, c.value);
    DyMaster::addPhaseAttr(attributes, c.bonus);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(attributes[i], c.raised) << c.value << " +" << c.bonus << "% slot " << i + 1;
    for (std::size_t i = 5; i < 34; ++i) ASSERT_EQ(attributes[i], c.value) << "slot " << i + 1 << " stays";
  }
  // Five slots are raised at most, but the list has two, so the loop has to stop at the list's end
  // or it would write past it.
  std::vector<double> shortList{100, 100};
  DyMaster::addPhaseAttr(shortList, 50);
  EXPECT_EQ(shortList, (std::vector<double>{150, 150})) << "a shorter list is raised as far as it goes";
}

class MasterRedPoint : public ::testing::Test {
 protected:
  // Declared before the model because members are built in the order of declaration and the model
  // is constructed from this config.
  app::ConfigData config = app::test::configWith(
      {{"st_master_star.json", kMasterStars}, {"st_hero_star.json", kHeroStars}, {"st_chip.json", kMasterChips}});
  app::DyDataManager model{config};
  DyMaster masters;

  // Uses the chip that the table ties to master 7, so the number given here is what the star-up
  // check compares with the star row.
  void holdChips(std::int64_t n) { model.bagData().setNormalItem(app::Define::Item_Type::CHIP, 2005, n); }
};

TEST_F(MasterRedPoint, AStarUpNeedsTheNextStarsChipsAndEndsAtFiveStars) {
  struct Case {
    int star;
    std::int64_t chips;
    bool red;
  };
  // Star 1 needs the 20 of row 2, so 19 fails and 20 passes; star 2 needs the 40 of row 3. At star
  // 3 and at star 5 no number of chips helps.
  for (const Case& c : {Case{1, 19, false}, Case{1, 20, true}, Case{2, 40, true}, Case{3, 500, false} /* no row for 4 */,
                        Case{5, 1000, false}}) {
    // Replaces the record of master 7 each time, so one master is held throughout and the check
    // over all masters must agree with the check of this one.
    masters.addMasterProto(master(7, 10, c.star));
    holdChips(c.chips);
    EXPECT_EQ(masters.checkOneMasterStarRedPoint(model, 7), c.red) << "star " << c.star << " with " << c.chips << " chips";
    EXPECT_EQ(masters.checkMasterStarRedPoint(model), c.red);
  }
  EXPECT_FALSE(masters.checkOneMasterStarRedPoint(model, 8)) << "a master not held";
}

TEST_F(MasterRedPoint, AMasterWithoutAChipRowNeverShowsTheStarUpPoint) {
  masters.addMasterProto(master(8, 10, 1));
  // These chips belong to master 7. Master 8 has no chip row to name its own chips, so a large
  // stock of others must not count for it.
  holdChips(1000);
  EXPECT_FALSE(masters.checkOneMasterStarRedPoint(model, 8));
}

TEST(AdvanceRanks, RanksAreReadWhileConsecutiveAndEveryBagIsEmpty) {
  const app::ConfigData config = app::test::configWith({{"st_advance.json", R"([
    {"config_id": 1001, "career": 1, "level": 1, "prop1": 1101, "price": 100, "next_level": 10},
    {"config_id": 1002, "career": 1, "level": 2, "prop1": 1102, "price": 200, "next_level": 20},
    {"config_id": 1004, "career": 1, "level": 4, "prop1": 1104, "price": 400, "next_level": 40}])"}});
  app::AdvanceData advance;
  // Builds the ranks from level 1 upwards for as long as the next level exists. Level 3 is
  // missing, so level 4 is never reached, although its row can still be read directly from the
  // config.
  advance.init(config);
  ASSERT_NE(advance.getFullAdvanceAttr(1, 2), nullptr);
  EXPECT_TRUE(advance.getFullAdvanceAttr(1, 2)->data().empty());
  EXPECT_EQ(advance.getFullAdvanceAttr(1, 0), nullptr) << "level 0 is outside the table";
  EXPECT_EQ(advance.getFullAdvanceAttr(1, 4), nullptr) << "the walk stops at the gap after level 2";
  EXPECT_EQ(app::AdvanceData::getAdvanceCfg(config, 1, 4).integer("price"), 400) << "the rows themselves are all there";
}

class Servants : public app::test::DataTest {};

TEST_F(Servants, AStaticIdNamesTheStrongestHeldPetOfItsKind) {
  auto& pets = model.dyHero();
  // The arguments are the unique id, the static id and the level. Pet 501 comes first but loses at
  // level 5, while 502 and 503 tie at level 30.
  pets.addProtoHero(app::test::petMessage(501, 60, 5));
  pets.addProtoHero(app::test::petMessage(502, 60, 30));
  pets.addProtoHero(app::test::petMessage(503, 60, 30));
  pets.addProtoHero(app::test::petMessage(504, 61, 1));
  EXPECT_EQ(app::ServantIndex::uniqueId(model, 60), 502) << "the higher level wins, the smaller unique id among equals";
  EXPECT_EQ(app::ServantIndex::servant(model, 61)->hero_id, 504);
  // A kind not held gives unique id 0 and a null pet, so callers must test before they use the
  // result.
  EXPECT_EQ(app::ServantIndex::uniqueId(model, 62), 0);
  EXPECT_EQ(app::ServantIndex::servant(model, 62), nullptr);
  const auto list = app::ServantIndex::sortedServants(model);
  ASSERT_EQ(list.size(), 2u) << "one entry per kind";
  EXPECT_EQ(list[0].id, 60);
  // The list runs from the strongest down: the level 30 pet of kind 60 stands before the level 1
  // pet of kind 61.
  EXPECT_GT(list[0].power, list[1].power);
}

TEST_F(Servants, AServantChipIsRedOnlyForAKindNotHeld) {
  model.dyHero().addProtoHero(app::test::petMessage(501, 62, 5));
  // Chip 2001 summons pet 62 (sample tables).
  model.bagData().setNormalItem(app::Define::Item_Type::CHIP, 2001, 10);
  EXPECT_FALSE(model.bagData().hasCompundChip(app::Define::Chip_Type::HERO)) << "pet 62 is held under unique id 501";
  // Removal goes by the unique id, not by the kind 62. The chips are unchanged, so the red point
  // turns on only because the kind is no longer held.
  model.dyHero().removeHero(501);
  EXPECT_TRUE(model.bagData().hasCompundChip(app::Define::Chip_Type::HERO));
}

}  // namespace
