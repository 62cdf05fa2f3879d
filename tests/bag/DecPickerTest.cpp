// What the decomposer's pickers list, how their checks fill the five slots and the yield each
// row names, over the packaged tables.
#include "app/PackagedTables.h"
#include "app/records/Bag/DecPickerRules.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TreasureData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using IT = app::Define::Item_Type;
using app::DecomposeSlot;
using app::DecPicker;

using app::test::packagedTables;

// A slot is a kind plus an id: pets go by their unique id, chips by their item id. The kind is
// part of the comparison, so a pet and a chip with equal numbers stay distinct.
DecomposeSlot pet(std::int64_t uid) { return {static_cast<int>(IT::PET), uid}; }
DecomposeSlot chip(std::int64_t id) { return {static_cast<int>(IT::PET_CHIP), id}; }

// Fixture with a fresh client data model over the packaged tables for each test. The helpers fill
// it through the same Proto records the data classes take in, and the picker rules are then asked
// what they would list.
class DecPickers : public ::testing::Test {
 protected:
  DecPickers() : model(packagedTables()) {}
  // Adds a level 1 pet, idle unless a position is given, and returns the stored record so that a
  // test can raise it in place.
  app::HeroData& addPet(std::int64_t uid, std::int64_t staticId, int position = 0) {
    app::ProtoHero h;
    h.id = uid;
    h.hero_id = staticId;
    h.hero_level = 1;
    h.position = position;
    model.dyHero().addProtoHero(h);
    return *model.dyHero().getHero(uid);
  }
  void addTreasure(std::int64_t uid, std::int64_t staticId, int position, int level, std::int64_t exp = 0, int refine = 0) {
    app::ProtoTreasure t;
    t.id = uid;
    t.treasure_id = staticId;
    t.position = position;
    t.level = level;
    t.exp = exp;
    t.refine_level = refine;
    model.treasureData().addTreasure(t);
  }
  // Keeps only the ids, in the order listed, so comparing with a vector checks the sorting as well
  // as the selection.
  std::vector<std::int64_t> ids(DecPicker picker, int tab) {
    std::vector<std::int64_t> out;
    for (const auto& e : app::pickerCandidates(model, picker, tab)) out.push_back(e.id);
    return out;
  }
  app::DyDataManager model;
};

// Pet 9 leads with quality 2 and pet 3 ends with quality 4. Pets 5 and 7 tie at quality 3 and are
// ordered by unique id: their static ids, 64 and 62, would put them the other way round. Pets 4, 6
// and 8 are each left out for a different reason.
TEST_F(DecPickers, DecompositionListsLeaveOutFightersFoodAndOrderByQualityThenId) {
  addPet(7, 62);     // quality 3
  addPet(5, 64);     // quality 3
  addPet(9, 63);     // quality 2
  addPet(3, 60);     // quality 4
  addPet(4, 63, 2);  // in a battle slot
  addPet(6, 64, 9);  // a reinforcement
  addPet(8, 90);     // a food pet
  EXPECT_EQ(ids(DecPicker::Pets, 1), (std::vector<std::int64_t>{9, 5, 7, 3}));

  for (auto [id, n] : {std::pair{2003, 1}, {2001, 2}, {2004, 3}, {2002, 4}}) model.bagData().addItem({IT::PET_CHIP, id, n});
  // Not plain id order: 2002 and 2004 precede 2001 and 2003, because quality is compared first and
  // the id only settles ties.
  EXPECT_EQ(ids(DecPicker::Pets, 2), (std::vector<std::int64_t>{2002, 2004, 2001, 2003}));

  // Aptitude 450 is bound to one equipment kind, 550 serves every kind.
  for (std::int64_t id : {4005, 4004, 4001}) model.bagData().addItem({IT::EQUIP_UP, id, 2});
  EXPECT_EQ(ids(DecPicker::Materials, 1), (std::vector<std::int64_t>{4001, 4004}));
  EXPECT_EQ(ids(DecPicker::Materials, 2), (std::vector<std::int64_t>{4005}));

  for (std::int64_t id : {502, 501}) model.bagData().addItem({IT::PET_BALL, id, 1});
  EXPECT_EQ(ids(DecPicker::Balls, 1), (std::vector<std::int64_t>{501, 502}));
}

TEST_F(DecPickers, PetRebirthListsAnIdlePetRaisedInAnyWay) {
  struct Case {
    const char* what;
    std::function<void(app::HeroData&)> raise;
  };
  // Each case changes one thing only, so every condition must be enough by itself to make a pet
  // count as raised.
  const Case cases[] = {
      {"level 2", [](app::HeroData& h) { h.level = 2; }},
      {"experience", [](app::HeroData& h) { h.exp = 1; }},
      {"breakthrough", [](app::HeroData& h) { h.breakup_level = 1; }},
      {"bloodline level 2", [](app::HeroData& h) { h.cultivate_info = app::CultivateInfo{2, 0}; }},
      {"bloodline experience", [](app::HeroData& h) { h.cultivate_info = app::CultivateInfo{1, 5}; }},
      {"ball level 2", [](app::HeroData& h) { h.morlball_info = app::MorlballInfo{501, 2, 0, 0}; }},
      {"ball experience", [](app::HeroData& h) { h.morlball_info = app::MorlballInfo{501, 1, 3, 0}; }},
      {"ball wake-up", [](app::HeroData& h) { h.morlball_info = app::MorlballInfo{501, 1, 0, 1}; }},
  };
  for (const auto& c : cases) {
    // Drops the pets of the previous case, so that ids 1 and 2 can be used again.
    model.dyHero().reset();
    app::HeroData& untouched = addPet(1, 90);  // a food pet: any kind is reborn
    // Having a bloodline and a ball at level 1 with no experience is still the untouched state;
    // the list must be empty before the case raises the pet.
    untouched.cultivate_info = app::CultivateInfo{1, 0};
    untouched.morlball_info = app::MorlballInfo{501, 1, 0, 0};
    EXPECT_TRUE(ids(DecPicker::PetRebirth, 1).empty()) << c.what;
    c.raise(untouched);
    EXPECT_EQ(ids(DecPicker::PetRebirth, 1), std::vector<std::int64_t>{1}) << c.what;
    // The second pet is raised in the same way but stands in position 1, so the list must still
    // hold pet 1 alone.
    c.raise(addPet(2, 63, 1));  // raised but fighting
    EXPECT_EQ(ids(DecPicker::PetRebirth, 1), std::vector<std::int64_t>{1}) << c.what;
  }
}

// Each listed treasure is raised in one way only: level (40), experience (20) or refinement (30).
// Treasure 10 has all three but is worn. The result follows the unique ids, not the order of
// adding.
TEST_F(DecPickers, TreasureRebirthListsUnwornRaisedTreasuresByUniqueId) {
  addTreasure(40, 3003, 0, 2);     // quality 5
  addTreasure(20, 3002, 0, 1, 5);  // quality 3, experience only
  addTreasure(30, 3001, 0, 1, 0, 1);
  addTreasure(10, 3003, 1, 9, 9, 3);  // worn
  addTreasure(50, 3001, 0, 1);        // untouched
  EXPECT_EQ(ids(DecPicker::TreasureRebirth, 1), (std::vector<std::int64_t>{20, 30, 40}));
}

// The slots start with gaps at indexes 2 and 4, which the two checks fill in that order. The copy
// taken when all five are full shows that a refused sixth entry overwrites nothing. Unchecking pet
// 2 empties index 1 and shifts none of the others.
TEST(DecPickerSlots, ChecksFillTheFirstGapAndUnchecksKeepTheOthersInPlace) {
  app::DecomposeSlots slots{pet(1), pet(2), {}, pet(4), {}};
  EXPECT_TRUE(app::checkIntoSlots(slots, chip(2001)));
  EXPECT_TRUE(app::checkIntoSlots(slots, pet(5)));
  EXPECT_EQ(slots[2], chip(2001));
  EXPECT_EQ(slots[4], pet(5));
  const auto full = slots;
  EXPECT_FALSE(app::checkIntoSlots(slots, pet(6))) << "a sixth entry is refused";
  EXPECT_EQ(slots, full);

  app::uncheckFromSlots(slots, pet(2));
  EXPECT_EQ(slots, (app::DecomposeSlots{pet(1), {}, chip(2001), pet(4), pet(5)}));
  app::uncheckFromSlots(slots, pet(2002));  // a chip's id on a pet: nothing held
  EXPECT_EQ(slots[1], DecomposeSlot{});
  EXPECT_FALSE(app::slotsHold(slots, pet(2001)));
  EXPECT_TRUE(app::slotsHold(slots, chip(2001)));
}

// The figure is the table value times the number held: 7 chips at 20 give 140, 3 materials at 50
// give 150, 2 balls at 10 give 20. A pet that is not held, or a kind that cannot be decomposed,
// gives 0 rather than an error.
TEST_F(DecPickers, YieldFiguresComeFromTheTableRowOfTheKindAndAptitudeTimesTheStack) {
  addPet(1, 62);
  model.bagData().addItem({IT::PET_CHIP, 2001, 7});
  model.bagData().addItem({IT::EQUIP_UP, 4005, 3});
  model.bagData().addItem({IT::PET_BALL, 501, 2});
  struct Case {
    DecomposeSlot entry;
    std::int64_t figure;
  };
  const Case cases[] = {
      {pet(1), 100},                                   // a pet counts once
      {chip(2001), 7 * 20},                            // the whole stack
      {{static_cast<int>(IT::EQUIP_UP), 4005}, 3 * 50},  // aptitude 550
      {{static_cast<int>(IT::PET_BALL), 501}, 2 * 10},
      {pet(99), 0},                                    // no such pet
      {{static_cast<int>(IT::ITEM), 10003}, 0},        // no decomposition kind
  };
  for (const auto& c : cases) EXPECT_EQ(app::decomposeFigure(model, c.entry), c.figure) << c.entry.kind << "/" << c.entry.id;
}

// The value with a tiny excess stands for floating-point noise: it must round to 11.5 and not show
// further digits. A whole number loses both the zero and the point.
TEST(DecPickerTexts, PercentagesKeepOneDecimalWithoutTrailingZeros) {
  EXPECT_EQ(app::percentText(12.5), "12.5");
  EXPECT_EQ(app::percentText(12.0), "12");
  EXPECT_EQ(app::percentText(11.5 + 0.0000001), "11.5");
  EXPECT_EQ(app::percentText(0), "0");
}

}  // namespace
