// The figures of ball and treasure growth, as tables of cases over the sample tables.
#include "app/DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Strengthen/BallLevelUpRules.h"
#include "app/records/Strengthen/BallWakeupRules.h"
#include "app/records/Strengthen/TreasureLevelUpRules.h"
#include "app/records/Strengthen/TreasureRefineRules.h"
#include "app/screens/Strengthen/BallAttrTipsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::test {
namespace {

using IT = Define::Item_Type;
using Selection = BallLevelUpRules::Selection;
using Places = TreasureLevelUpRules::Places;

// Sample balls: 501 of aptitude 10, level L needs 80 x L; its spare balls are 501. Ball exp items
// 10003, 10004 and 10005 give 100, 500 and 1000. Awakening level n asks 3000 n gold, n dust 4301
// and n spare balls. Treasures: 3001 attack of quality 4 (levels need 100 x L), 3002 defence of
// quality 3 (50 x L, base exp 100), 3003 attack of quality 5, 3010 and 3011 exp treasures of
// quality 3 and 4; ranks 3003, 3001, 3002, 3011, 3010. Refine level n asks 500 n gold, n refine
// stones 5001 and one copy.
class GearGrowthRules : public DataTest {
 protected:
  // These are references into the model, so a test can change the player or a record after
  // building a rules object and the rules see it.
  PlayerInfo& player = model.roleData().player_info();
  TeamFormationData& team = model.teamFormationData();
  TreasureData& treasures = model.treasureData();

  GearGrowthRules() {
    // Level 30 puts the ball cap at 60. The gold is plenty, and tests that need an exact sum pass
    // their own.
    player.level = 30;
    player.gold = 1000000;
  }

  static MorlballInfo ball(int level, std::int64_t exp = 0, int wakeup = 0) { return {501, level, exp, wakeup}; }

  // The count is set, not added: holding 4 after 5 leaves 4, which the loops over cases and the
  // later hold of 0 rely on.
  void hold(std::int64_t item, std::int64_t count, IT kind = IT::ITEM) { model.bagData().changeItem(kind, item, count); }

  // Pet 60 with its ball in slot 2, the slot selected.
  void carry(const MorlballInfo& info) {
    // The pet and the formation slot must agree: slot 2 names unique id 10, the pet carrying the
    // ball, and the selection then points at that slot.
    ProtoHero pet = petMessage(10, 60, 20, 2);
    pet.morlball_info = info;
    model.dyHero().addProtoHero(pet);
    ProtoFormation slot;
    slot.position = 2;
    slot.battle_position = 2;
    slot.hero_unique_id = 10;
    team.setTeamFormationData(slot);
    team.nCurSelePet = 2;
  }

  // The defaults describe an untouched idle treasure: not worn, level 1, no exp, not refined. That
  // is the only state in which a copy counts for refining.
  void treasure(std::int64_t id, std::int64_t staticId, int position = 0, int level = 1, std::int64_t exp = 0, int refine = 0) {
    treasures.addTreasure(treasureMessage(id, staticId, position, level, exp, refine));
  }
};

TEST_F(GearGrowthRules, BallLevelsFromUnitsStayWithinTwiceThePlayersLevel) {
  struct Case {
    const char* what;
    int level;
    std::int64_t ownExp;
    double units;
    // The gain is the raw number of levels the units pay for, the shown gain is cut at the cap.
    // 100000 at level 60 gives 20, which fits a need that stays at 4800 once the cap is reached
    // (100000 / 4800 is 20.8), yet 0 is shown.
    int gain, shown;
  } cases[] = {
      {"short of one level", 5, 0, 479, 0, 0},
      {"exactly one level", 5, 0, 480, 1, 1},
      {"two levels with leftover", 5, 0, 480 + 560 + 100, 2, 2},
      {"own exp covers one", 5, 480, 0, 1, 1},
      {"one below the cap: at most one shown", 59, 0, 100000, 20, 1},
      {"at the cap", 60, 0, 100000, 20, 0},
  };
  const BallLevelUpRules rules(model);
  ASSERT_EQ(rules.cap(), 60);
  for (const Case& c : cases) {
    // From level 5 the next levels cost 80 x 6 = 480 and 80 x 7 = 560, so 1140 units pay for two
    // levels and leave 100 over. The ball's own exp is counted together with the units.
    const MorlballInfo b = ball(c.level, c.ownExp);
    EXPECT_EQ(rules.gain(b, c.units), c.gain) << c.what;
    EXPECT_EQ(rules.shownGain(b, c.units), c.shown) << c.what;
  }
  // Twice 150 would be 300, so the fixed limit of 200 applies. The rules object was built while
  // the player was at level 30 and still follows the change.
  player.level = 150;
  EXPECT_EQ(rules.cap(), 200) << "the absolute cap";
}

TEST_F(GearGrowthRules, UnitListSelectionCountsAndCost) {
  // The larger item is put in the bag first so that the order of the units cannot come from the
  // order of adding. Each piece becomes its own unit: 7 + 2 = 9.
  hold(10004, 2);
  hold(10003, 7);
  const BallLevelUpRules rules(model);
  const std::vector<std::int64_t> units = rules.units();
  ASSERT_EQ(units.size(), 9u);
  EXPECT_EQ(std::count(units.begin(), units.begin() + 7, 10003), 7) << "every 10003 before any 10004";
  // A selection holds unit numbers counted from 1, with 0 for an empty slot. Units 1 and 2 are of
  // 10003 and unit 8 is the first 10004, so the exp is 100 + 100 + 500.
  const Selection picked{1, 2, 8, 0, 0};
  EXPECT_EQ(BallLevelUpRules::counts(units, picked), (std::vector<std::pair<std::int64_t, std::int64_t>>{{10003, 2}, {10004, 1}}));
  EXPECT_EQ(rules.selectionExp(units, picked), 700);
  EXPECT_EQ(rules.cost(units, picked), 2100) << "three gold per point, capped or not";
  EXPECT_TRUE(BallLevelUpRules::counts(units, Selection{}).empty());
}

TEST_F(GearGrowthRules, BallAutoAddStopsOnceTheSelectionReachesTheCap) {
  hold(10004, 5);
  const BallLevelUpRules rules(model);
  const std::vector<std::int64_t> units = rules.units();
  // Level 59 of 60 with 3600 of the 4800 it needs: three units of 500 cross the cap.
  Selection slots{};
  EXPECT_TRUE(rules.autoAdd(ball(59, 3600), units, slots));
  // After two units the ball has 4600 of 4800 and the third takes it to 5100, so the last two
  // slots stay empty.
  EXPECT_EQ(slots, (Selection{1, 2, 3, 0, 0}));
  // Far from the cap, filled slots stay and the empty ones take the free units in order.
  slots = {4, 0, 0, 0, 0};
  EXPECT_TRUE(rules.autoAdd(ball(5), units, slots));
  // Unit 4 already lies in the first slot, so the free units are 1, 2, 3 and 5. A unit must not be
  // placed twice.
  EXPECT_EQ(slots, (Selection{4, 1, 2, 3, 5}));
  // Every unit already chosen: nothing left to add.
  Selection allChosen{1, 2, 3, 4, 0};
  // The fifth slot is empty, but the list has only four units and each is already chosen. The
  // return value says whether anything was added.
  EXPECT_FALSE(rules.autoAdd(ball(5), {10004, 10004, 10004, 10004}, allChosen));
}

TEST_F(GearGrowthRules, BallAwakeningAsksTheNextRowAndChecksInOrder) {
  using V = BallWakeupRules::Verdict;
  const BallWakeupRules rules(model);
  hold(4301, 5);
  hold(501, 5, IT::PET_BALL);
  // A ball at awakening 4 is priced by row 5: 5 x 3000 gold, 5 dust and 5 spare balls. The step
  // also carries the amounts held.
  const BallWakeupRules::Step step = rules.nextStep(ball(1, 0, 4));
  EXPECT_FALSE(step.atCap);
  EXPECT_EQ(step.gold, 15000);
  EXPECT_EQ(step.item, (BallWakeupRules::Material{4301, IT::ITEM, 5, 5}));
  EXPECT_EQ(step.balls, (BallWakeupRules::Material{501, IT::PET_BALL, 5, 5}));
  EXPECT_TRUE(rules.nextStep(ball(1, 0, 5)).atCap);
  struct Case {
    const char* what;
    std::int64_t gold, dust, spares;
    V verdict;
  } cases[] = {
      {"everything held", 15000, 5, 5, V::Allowed},
      {"gold short", 14999, 5, 5, V::GoldShort},
      {"gold and materials short: only the gold", 14999, 0, 0, V::GoldShort},
      {"a spare ball short", 15000, 5, 4, V::MaterialShort},
      {"dust short", 15000, 4, 5, V::MaterialShort},
  };
  for (const Case& c : cases) {
    hold(4301, c.dust);
    hold(501, c.spares, IT::PET_BALL);
    // The step is built again for each case because it takes the held amounts from the bag at that
    // moment; the gold is handed to the check separately.
    EXPECT_EQ(BallWakeupRules::check(rules.nextStep(ball(1, 0, 4)), c.gold), c.verdict) << c.what;
  }
  // With no gold at all the answer is still the cap, so the cap is decided before the price.
  EXPECT_EQ(BallWakeupRules::check(rules.nextStep(ball(1, 0, 5)), 0), V::AtCap);
}

TEST_F(GearGrowthRules, GrowthTipsMarkTheTiersReached) {
  // Lists the reached rows by their place in the popup, counted from 1.
  auto reached = [](const std::vector<ballAttrTipsLayer::TipRow>& rows) {
    std::vector<int> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].reached) out.push_back(static_cast<int>(i) + 1);
    return out;
  };
  // Without a ball: twenty level tiers, none reached, and no awakening rows.
  EXPECT_EQ(ballAttrTipsLayer::rows(model, Define::streng_type::Ball_SJ).size(), 20u);
  EXPECT_TRUE(reached(ballAttrTipsLayer::rows(model, Define::streng_type::Ball_SJ)).empty());
  EXPECT_TRUE(ballAttrTipsLayer::rows(model, Define::streng_type::Ball_JX).empty());
  // A ball at level 35 reaches the third tier and not the fourth, and with awakening 0 none of the
  // five awakening rows is marked.
  carry(ball(35, 0, 0));
  const auto levels = ballAttrTipsLayer::rows(model, Define::streng_type::Ball_SJ);
  EXPECT_EQ(reached(levels), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(levels[0].text.empty());
  const auto wakes = ballAttrTipsLayer::rows(model, Define::streng_type::Ball_JX);
  ASSERT_EQ(wakes.size(), 5u);
  EXPECT_TRUE(reached(wakes).empty());
  EXPECT_EQ(wakes[4].text, model.config().row("st_morlball", 501).text("wakeup_desc_5"));
  // Pet 60's talent names traits in places 1 and 3; place 2 is empty and gives no row.
  const auto talents = ballAttrTipsLayer::rows(model, Define::streng_type::Pet_TP);
  ASSERT_EQ(talents.size(), 2u);
  model.dyHero().getHero(10)->breakup_level = 1;
  EXPECT_EQ(reached(ballAttrTipsLayer::rows(model, Define::streng_type::Pet_TP)), (std::vector<int>{1}));
  // The second row comes from talent place 3, so it needs breakthrough level 3. The numbers
  // compared here are rows of the popup, not talent places.
  model.dyHero().getHero(10)->breakup_level = 3;
  EXPECT_EQ(reached(ballAttrTipsLayer::rows(model, Define::streng_type::Pet_TP)), (std::vector<int>{1, 2}));
}

TEST_F(GearGrowthRules, TreasureLevelsFromFodderStopAt85) {
  struct Case {
    const char* what;
    int level;
    std::int64_t ownExp;
    double fodder;
    // As with balls, the raw gain goes past the cap. From 84 the fodder of 25500 covers three
    // times 8500 and gives 3, of which only the step to 85 is shown; at 85, 100000 / 8500 gives 11
    // and nothing is shown.
    int gain, shown;
  } cases[] = {
      {"short of one level", 5, 0, 599, 0, 0},
      {"two levels with leftover", 5, 0, 600 + 700 + 50, 2, 2},
      {"own exp counts", 5, 300, 300, 1, 1},
      {"level 84 with three levels' worth: one shown", 84, 0, 8500 * 3, 3, 1},
      {"at the cap", 85, 0, 100000, 11, 0},
  };
  const TreasureLevelUpRules rules(model);
  for (const Case& c : cases) {
    TreasureRecord t;
    // Treasure 3001 needs 100 times the next level: from 5 that is 600 and then 700, so 1350 gives
    // two levels with 50 over.
    t.treasure_id = 3001;
    t.level = c.level;
    t.exp = c.ownExp;
    EXPECT_EQ(rules.addLevels(t, c.fodder), c.gain) << c.what;
    EXPECT_EQ(rules.shownGain(t, c.fodder), c.shown) << c.what;
  }
}

TEST_F(GearGrowthRules, TreasureFodderByAutoAddAndByThePicker) {
  treasure(1, 3001, 2, 10);  // the subject, worn
  treasure(2, 3001);          // quality 4 attack: only from the purple level
  treasure(3, 3002, 0, 5);    // quality 3 defence, levelled: 100 + 50 + ... + 250
  treasure(4, 3003);          // quality 5: never fed automatically
  treasure(5, 3010);
  treasure(6, 3011);
  treasure(7, 3002, 3);        // worn
  treasure(8, 3002, 0, 1, 0, 1);  // refined
  const TreasureLevelUpRules rules(model);
  player.level = 49;
  EXPECT_EQ(rules.autoAddCandidates(1), (std::vector<std::int64_t>{6, 5, 3})) << "quality first, then exp treasures";
  // Level 50 is where quality 4 treasures that are not exp treasures join in: treasure 2 appears,
  // behind the exp treasure of the same quality.
  player.level = 50;
  EXPECT_EQ(rules.autoAddCandidates(1), (std::vector<std::int64_t>{6, 2, 5, 3}));
  // The picker allows more than auto-add, the quality 5 treasure included, but it still leaves out
  // the subject, the worn treasure 7 and the refined treasure 8.
  EXPECT_EQ(rules.pickerCandidates(1), (std::vector<std::int64_t>{4, 2, 3, 6, 5})) << "by rank, any kind";
  // Fed treasures return their base exp plus what their levels cost. At level 5 that counts five
  // amounts, 50 to 250, so treasure 3 is worth 850.
  EXPECT_EQ(rules.fodderExp(Places{3, 0, 0, 0, 0}), 100 + 50 + 100 + 150 + 200 + 250);
  // Unlike the ball selection, these places hold treasure ids. Of the candidates 6, 2, 5, 3 two
  // are already placed, so 2 and 3 fill the gaps and the last place stays empty.
  Places places{5, 0, 6, 0, 0};
  EXPECT_TRUE(rules.autoAdd(1, places));
  EXPECT_EQ(places, (Places{5, 2, 6, 3, 0})) << "filled places stay; the rest in order";
  EXPECT_FALSE(rules.autoAdd(1, places)) << "nothing left to add";
}

TEST_F(GearGrowthRules, RefineStepsCountOnlyUntouchedIdleCopies) {
  using V = TreasureRefineRules::Verdict;
  treasure(1, 3001, 2, 1);  // the subject
  treasure(2, 3001, 3);      // worn
  treasure(3, 3001, 0, 2);   // levelled
  treasure(4, 3001, 0, 1, 5);  // holds exp
  treasure(5, 3001, 0, 1, 0, 1);  // refined
  const TreasureRefineRules rules(model);
  hold(5001, 1);
  // The reference points at the stored record, so the refine levels written through getItem(1)
  // near the end show up in the steps computed for this subject.
  const TreasureRecord& subject = *treasures.getItem(1);
  TreasureRefineRules::Step step = rules.nextStep(subject, 1);
  EXPECT_EQ(step.gold, 500);
  EXPECT_EQ(step.prop, (TreasureRefineRules::Material{5001, 1, 1}));
  EXPECT_EQ(step.copies, (TreasureRefineRules::Material{3001, 1, 0})) << "no copy qualifies, the subject never";
  EXPECT_EQ(TreasureRefineRules::check(step, 500), V::MaterialShort);
  treasure(6, 3001);
  // The step has to be computed again after treasure 6 arrives, since it keeps the number of
  // copies counted when it was built.
  step = rules.nextStep(subject, 1);
  EXPECT_EQ(TreasureRefineRules::check(step, 500), V::Allowed) << "gold equal to the price passes";
  EXPECT_EQ(TreasureRefineRules::check(step, 499), V::GoldShort);
  hold(5001, 0);
  EXPECT_EQ(TreasureRefineRules::check(rules.nextStep(subject, 1), 499), V::GoldShort) << "gold is checked first";
  // A price of 0 gives a verdict of its own, even though the materials of this step are held.
  TreasureRefineRules::Step free = step;
  free.gold = 0;
  EXPECT_EQ(TreasureRefineRules::check(free, 1000), V::NothingToPay);
  TreasureRefineRules::Step noCopies = step;
  // A need of 0 is met by holding 0, so a step that asks for no copy is not blocked by that place.
  noCopies.copies = {3001, 0, 0};
  EXPECT_TRUE(noCopies.materialsMet());
  // Attributes: at refine 0 the value is one growth below the base.
  EXPECT_EQ(rules.attrAt(subject, 1, 0), 20);
  EXPECT_EQ(rules.attrAt(subject, 1, 1), 30);
  EXPECT_EQ(rules.attrAt(subject, 2, 3), 60);
  treasures.getItem(1)->refine_level = 19;
  // Level 19 can still step to 20; the cap verdict starts at 20 itself, whatever gold is offered.
  EXPECT_FALSE(rules.nextStep(subject, 1).atCap);
  treasures.getItem(1)->refine_level = 20;
  EXPECT_EQ(TreasureRefineRules::check(rules.nextStep(subject, 1), 1000000), V::AtCap);
}

TEST(TreasureBonds, OnlyPetBondsNamingTheTreasureAreListed) {
  // Only the bond table is given, so whether the owner is a pet has to follow from the group id:
  // 6000 is refused although it has the right type and treasure, while 6001 and 6004 pass.
  const ConfigData config = configWith({{"st_hero_combination.json", R"([
      {"group_id": 6001, "group_seq": 1, "type": 5, "condition1": 3001, "desc": "a"},
      {"group_id": 6000, "group_seq": 1, "type": 5, "condition1": 3001, "desc": "owner not a pet"},
      {"group_id": 6002, "group_seq": 1, "type": 1, "condition1": 3001, "desc": "not a treasure bond"},
      {"group_id": 6003, "group_seq": 1, "type": 5, "condition1": 3002, "desc": "another treasure"},
      {"group_id": 6004, "group_seq": 2, "type": 5, "condition1": 3001, "desc": "b"}])"}});
  std::vector<std::string> listed;
  for (const Row& row : TreasureRefineRules::bondRows(config, 3001)) listed.push_back(row.text("desc"));
  EXPECT_EQ(listed, (std::vector<std::string>{"a", "b"}));
  // No row names treasure 3003, and the result is an empty list, not an error.
  EXPECT_TRUE(TreasureRefineRules::bondRows(config, 3003).empty());
}

}  // namespace
}  // namespace app::test
