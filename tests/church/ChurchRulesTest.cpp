// The church's record and rules: union level and bonus, caps and the automatic level rise,
// the talent rule in the order the level-up button tests it, talent traits, and the book's
// group rule with its member and cost tests.
#include "app/DataFixture.h"

#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"

#include <gtest/gtest.h>

namespace {

using app::ChurchEnhance;
using app::DyChurch;
using Block = app::ChurchRules::TalentBlock;

// Saber has levels 1 (caps 100, open at 1) and 2 (caps 250, open at 30); Lancer level 1 only.
// Talent 1001: no prerequisite, player level 30 and 10 per level, item 30027 at 1 + n, item
// 30031 at 2, gold 100 + 50n, five levels; talent 1002 needs 1001 at level 2 and no first
// item; talents 1003 and 1004 grant the same trait. Group 3: pet 60 at advance 2, pet 61 at
// star 2, a free slot between, costs gold 100 + 50n and 30032 at 2 + n.
app::ConfigData tables() {
  // Group 7 stands before group 3 in its table, so a list left in table order would fail the
  // sorting check in the book test. Talents 1003 and 1004 leave out the columns their test has no
  // use for.
  return app::test::configWith({
      {"st_career_growup.json", R"([
        {"config_id": 1001, "career": 1, "level": 1, "max_hp": 100, "max_atk": 100, "max_def": 100, "max_ats": 100, "max_adf": 100, "player_level": 1},
        {"config_id": 1002, "career": 1, "level": 2, "max_hp": 250, "max_atk": 250, "max_def": 250, "max_ats": 250, "max_adf": 250, "player_level": 30},
        {"config_id": 2001, "career": 2, "level": 1, "max_hp": 100, "max_atk": 100, "max_def": 100, "max_ats": 100, "max_adf": 100, "player_level": 1}])"},
      {"st_natural_tree.json", R"([
        {"config_id": 1001, "special_id": 5003, "max_levelup": 5, "pre_natural_id": 0, "pre_natural_level": 0,
         "basic_player_level": 30, "interval_player_level": 10, "item_id1": 30027, "item_need_basic1": 1, "item_need_interval1": 1,
         "item_id2": 30031, "item_need_basic2": 2, "item_need_interval2": 0, "gold_need_basic": 100, "gold_need_interval": 50},
        {"config_id": 1002, "special_id": 5004, "max_levelup": 3, "pre_natural_id": 1001, "pre_natural_level": 2,
         "basic_player_level": 1, "interval_player_level": 1, "item_id1": 0, "item_id2": 0, "gold_need_basic": 0, "gold_need_interval": 0},
        {"config_id": 1003, "special_id": 5009, "max_levelup": 5},
        {"config_id": 1004, "special_id": 5009, "max_levelup": 5}])"},
      {"st_hero_group.json", R"([
        {"config_id": 7, "group_name": "b", "hero_id1": 0},
        {"config_id": 3, "group_name": "a", "hero_id1": 60, "advance1": 2, "star1": 1, "hero_id2": 0, "hero_id3": 61, "advance3": 1, "star3": 2,
         "prop_id1": 1, "basic_prop1": 100, "interval_prop1": 50, "prop_id2": 30032, "basic_prop2": 2, "interval_prop2": 1,
         "attr_type": 3, "attr_value": 80, "attr_grow": 30}])"},
      {"st_hero.json", R"([{"config_id": 60, "name": "a", "aptitude": 10}, {"config_id": 61, "name": "b", "aptitude": 10}])"},
  });
}

// One number goes into all five values. As each level's five caps are equal too, a record of 100
// at level 1 is full in every value, and a test lowers a single field to make it short.
ChurchEnhance record(int career, int level, std::int64_t value) { return {career, level, value, value, value, value, value}; }

class Church : public ::testing::Test {
 protected:
  void hold(std::int64_t id, std::int64_t number) { model.bagData().addItem({app::Define::Item_Type::ITEM, id, number}); }
  // The book test calls this twice with unique id 502, first with one star and then with two, to
  // take the same pet from short to sufficient.
  void pet(std::int64_t unique, std::int64_t staticId, int advance, int star) {
    app::ProtoHero p = app::test::petMessage(unique, staticId, 10);
    p.advance = advance;
    p.star = star;
    model.dyHero().addProtoHero(p);
  }

  // Members are initialised in the order they are declared, and both the model and the rules are
  // built from these tables, so the tables have to stay above them.
  app::ConfigData config = tables();
  app::DyDataManager model{config};
  DyChurch church;
  app::ChurchEnhanceRules rules = app::churchEnhanceRules(config);
};

// The lowest of 3, 5, 4, 6, 3, 7, 4 is 3, which gives union level 2. With six careers at 5 and the
// seventh absent, the absent one counts as 1, so the result is 0 and not 4.
TEST_F(Church, TheUnionLevelIsTheLowestCareerLevelLessOneAndItsBonusGrowsInTurns) {
  EXPECT_EQ(church.getUniEnhanceLevel(), 0) << "no career enhanced";
  const int levels[] = {3, 5, 4, 6, 3, 7, 4};
  for (int career = 1; career <= 7; ++career) church.setEnhance(record(career, levels[career - 1], 0));
  EXPECT_EQ(church.getUniEnhanceLevel(), 2);
  DyChurch missing;
  for (int career = 1; career <= 6; ++career) missing.setEnhance(record(career, 5, 0));
  EXPECT_EQ(missing.getUniEnhanceLevel(), 0) << "a career without a record counts as level 1";
  struct Case {
    int level, add, reduce;
  };
  // Odd levels add 5 to hurt_add and even levels add 5 to hurt_reduce. Level 3 has passed two odd
  // steps and one even step, hence 10 and 5.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 5, 0}, Case{2, 5, 5}, Case{3, 10, 5}, Case{4, 10, 10}}) {
    EXPECT_EQ(DyChurch::getUniEnhanceAttr(c.level).hurt_add, c.add) << c.level;
    EXPECT_EQ(DyChurch::getUniEnhanceAttr(c.level).hurt_reduce, c.reduce) << c.level;
  }
}

TEST_F(Church, AFullCareerRisesOneLevelOnceThePlayerReachesTheNextLevelsNeed) {
  church.setEnhance(record(1, 1, 100));
  church.setEnhance(record(2, 1, 100));
  // Four values stand at the cap of 100 and one at 99, which shows that fullness needs all five
  // values and not their sum or their highest.
  ChurchEnhance short1 = record(3, 1, 100);
  short1.adf = 99;
  church.setEnhance(short1);
  EXPECT_TRUE(church.isEnhanceAllFull(rules, 1));
  EXPECT_FALSE(church.isEnhanceLevelMax(rules, 1));
  EXPECT_EQ(church.nextEnhanceOpenLevel(rules, 1), 30);
  church.autoFullEnhanceLevel(rules, 29);
  EXPECT_EQ(church.enhance(1)->level, 1) << "the next level needs 30";
  church.autoFullEnhanceLevel(rules, 30);
  EXPECT_EQ(church.enhance(1)->level, 2) << "exactly one level";
  EXPECT_EQ(church.enhance(1)->hp, 100) << "the values stay";
  // The kept value of 100 is measured against the cap of 250 now, so calling again with the same
  // player level changes nothing.
  church.autoFullEnhanceLevel(rules, 30);
  EXPECT_EQ(church.enhance(1)->level, 2) << "level 2 is not full";
  EXPECT_TRUE(church.isEnhanceLevelMax(rules, 2)) << "Lancer has one level";
  EXPECT_EQ(church.enhance(2)->level, 1);
  EXPECT_FALSE(church.isEnhanceAllFull(rules, 3)) << "one value short";
  EXPECT_FALSE(church.isEnhanceAllFull(rules, 4)) << "never enhanced";
  // Career 4 has neither a record nor a row in these tables, and the answer is still 1 and not an
  // error.
  EXPECT_EQ(church.nextEnhanceOpenLevel(rules, 4), 1);
  // 999 is above each cap in the table, so only the missing row for level 9 can make the answer
  // false.
  church.setEnhance(record(1, 9, 999));
  EXPECT_FALSE(church.isEnhanceAllFull(rules, 1)) << "a saved level without a row has no caps";
}

TEST_F(Church, TheTalentRuleTestsInTheButtonsOrder) {
  struct Case {
    const char* what;
    int playerLevel, level, gem, point;
    std::int64_t gold;
    Block block;
  };
  // With n the talent's level, the step asks for player level 10n + 1: 21 at level 2, 31 at level
  // 3. At player 20 and level 2 both level tests fail and BasicLevel is reported, so the basic
  // level is tested before the step. The last three cases, at level 1, need 2 of the first item, 2
  // of the talent item and 150 gold, and each falls one short of the need it names.
  const Case cases[] = {
      {"all held", 30, 0, 1, 2, 100, Block::None},
      {"below the basic level", 29, 0, 9, 9, 999, Block::BasicLevel},
      {"level 2 needs player level 21 (and the basic 30)", 30, 2, 9, 9, 999, Block::None},
      {"level 3 needs player level 31", 30, 3, 9, 9, 999, Block::IntervalLevel},
      {"level 5 of 5, whatever is held", 99, 5, 9, 9, 999, Block::MaxLevel},
      {"level 2 at player 20: the step", 20, 2, 9, 9, 999, Block::BasicLevel},
      {"first item at 1 + n", 40, 1, 1, 9, 999, Block::FirstItem},
      {"both items short: the first one wins", 40, 1, 1, 0, 999, Block::FirstItem},
      {"talent item", 40, 1, 2, 1, 999, Block::TalentItem},
      {"gold at 100 + 50n", 40, 1, 2, 2, 149, Block::Gold},
  };
  for (const Case& c : cases) {
    // Every case gets its own record and model, so items and levels cannot carry over into the
    // next one. Level 0 is left unset, which is how a talent that was never learnt looks.
    DyChurch fresh;
    if (c.level > 0) fresh.setTalent(1001, c.level);
    app::DyDataManager data{config};
    data.roleData().player_info().level = c.playerLevel;
    data.roleData().player_info().gold = c.gold;
    data.bagData().addItem({app::Define::Item_Type::ITEM, 30027, c.gem});
    data.bagData().addItem({app::Define::Item_Type::ITEM, 30031, c.point});
    EXPECT_EQ(app::ChurchRules::talentBlock(fresh, data, 1001), c.block) << c.what;
  }
  // Player level 35 clears talent 1002's own level needs, so what changes the answer below is the
  // level of talent 1001: 0 and 1 block, 2 opens.
  model.roleData().player_info().level = 35;
  EXPECT_EQ(app::ChurchRules::talentBlock(church, model, 1002), Block::Prerequisite);
  church.setTalent(1001, 1);
  EXPECT_EQ(app::ChurchRules::talentBlock(church, model, 1002), Block::Prerequisite) << "one level short";
  church.setTalent(1001, 2);
  EXPECT_EQ(app::ChurchRules::talentBlock(church, model, 1002), Block::None) << "no first item to hold";
  EXPECT_EQ(app::ChurchRules::talentBlock(church, model, 1099), Block::NoRow);
  // Talent 1002 can be learnt now, and one such talent is enough for career 1. Career 2 has no
  // talent rows in these tables.
  EXPECT_TRUE(app::ChurchRules::checkCareerTFRedPoint(church, model, 1));
  EXPECT_FALSE(app::ChurchRules::checkCareerTFRedPoint(church, model, 2));
}

TEST_F(Church, TalentTraitsComeAtTheTalentsLevelAndTheLaterPositionWins) {
  church.setTalent(1001, 2);
  church.setTalent(1003, 1);
  church.setTalent(1004, 4);
  // Talents 1003 and 1004 share trait 5009. The map must hold 4, the later talent's level, and not
  // 1 or the sum 5. Trait 5004 stays out because talent 1002 was not learnt.
  const auto traits = app::ChurchRules::getTalentSpeical(church, config, 1);
  EXPECT_EQ(traits, (std::map<std::int64_t, int>{{5003, 2}, {5009, 4}}));
  EXPECT_TRUE(app::ChurchRules::getTalentSpeical(church, config, 2).empty());
}

TEST_F(Church, ABookGroupNeedsItsMembersAndItsCostsBelowTheTopLevel) {
  const app::Row group = config.row("st_hero_group", 3);
  model.roleData().player_info().level = 42;
  // Exactly the price at level 0: 100 gold and 2 of item 30032. Holding just the price must be
  // enough once both members qualify.
  model.roleData().player_info().gold = 100;
  hold(30032, 2);
  pet(501, 60, 2, 1);
  EXPECT_FALSE(app::ChurchRules::checkOneBookRedPoint(church, model, group)) << "pet 61 is not held";
  pet(502, 61, 1, 1);
  EXPECT_FALSE(app::ChurchRules::checkOneBookRedPoint(church, model, group)) << "pet 61 has one star of two";
  pet(502, 61, 1, 2);
  EXPECT_TRUE(app::ChurchRules::checkOneBookRedPoint(church, model, group)) << "the empty member slot is skipped";
  EXPECT_TRUE(app::ChurchRules::checkBookRedPoint(church, model));
  church.setBookLv(3, 1);
  EXPECT_FALSE(app::ChurchRules::checkOneBookRedPoint(church, model, group)) << "level 1 costs 150 gold and 3 books";
  model.roleData().player_info().gold = 150;
  hold(30032, 3);
  EXPECT_TRUE(app::ChurchRules::checkOneBookRedPoint(church, model, group));
  church.setBookLv(3, 10);
  EXPECT_FALSE(app::ChurchRules::checkOneBookRedPoint(church, model, group)) << "the top level";
  church.setBookLv(3, 1);
  model.roleData().player_info().level = 41;
  EXPECT_FALSE(app::ChurchRules::checkBookRedPoint(church, model)) << "the book opens at 42";
  EXPECT_EQ(app::ChurchRules::groupBonus(group, 0), 0);
  // Level 1 gives the base 80 and each further level adds 30, so level 4 gives 80 + 90 = 170.
  // Level 0 gives nothing, not the base.
  EXPECT_EQ(app::ChurchRules::groupBonus(group, 4), 80 + 3 * 30);
  const auto sorted = app::ChurchRules::sortedGroups(config);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted.front().integer("config_id"), 3);
}

TEST_F(Church, ResetEmptiesTheRecordsButKeepsTheLastRollsPrice) {
  church.setEnhance(record(1, 2, 5));
  church.setTempEnhance(record(1, 2, 1));
  church.upTalentLevel(1001);
  church.upBookLv(3);
  church.talent_point = 4;
  church.current_tf_id = 1001;
  church.temp_enhance_career = 5;
  church.current_church_enhance_diamond = 40;
  church.reset();
  EXPECT_EQ(church.enhance(1), nullptr);
  EXPECT_EQ(church.tempEnhance(1), nullptr);
  EXPECT_EQ(church.getTalent(1001).level, 0);
  EXPECT_EQ(church.getBookLv(3), 0);
  EXPECT_EQ(church.talent_point, 0);
  EXPECT_EQ(church.current_tf_id, 0);
  // The career of the last request goes back to 1, a valid career, while the other cleared numbers
  // go to 0.
  EXPECT_EQ(church.temp_enhance_career, 1);
  EXPECT_EQ(church.current_church_enhance_diamond, 40);
  // For a career without a record getEnhance hands back one at level 0, where enhance gives a null
  // pointer. Callers of enhance therefore have to test the result first.
  EXPECT_EQ(church.getEnhance(2).level, 0);
  EXPECT_TRUE(church.getEnhanceAttr(2).empty());
}

}  // namespace
