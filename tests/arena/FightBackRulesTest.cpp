// The counter-attack's own rules: the six slots of a map reply and the next territory, what an
// own-map territory is, the patrol grades' costs and checks, the ticks that decide which events
// a patrol has reached and what it has accrued, and the pets the patrol picker offers.
#include "app/records/FightBack/FightBackRules.h"

#include "pro_fightback.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fightback = app::fight_back_rules;
using Territory = fightback::Territory;

// Sets nothing but the city id, so a territory has no pet or finish time until a test writes them
// into its slot. Ids go in as given, unsorted and unfiltered, which leaves ordering and range
// checks to slotsOf.
pro_fightback::SGetFightBackData mapOf(std::initializer_list<int> cityIds) {
  pro_fightback::SGetFightBackData reply;
  for (int id : cityIds) reply.add_cities()->set_city_id(id);
  return reply;
}

// The next territory is the lowest number missing from the reply, not the count plus one: {1, 3,
// 4} holds three cities, yet 2 is next.
TEST(FightBackRules, SlotsKeepEachRecordAtItsTerritoryAndNameTheNextOne) {
  struct Case {
    const char* what;
    std::initializer_list<int> cities;
    int next;
  } cases[] = {
      {"no cities", {}, 1},
      {"in any order", {2, 1}, 3},
      {"a gap is next", {1, 3, 4}, 2},
      {"all six", {6, 5, 4, 3, 2, 1}, fightback::kAllConquered},
      {"ids outside 1-6 are ignored", {0, 7, -1, 1}, 2},
  };
  for (const Case& c : cases) {
    const fightback::Slots slots = fightback::slotsOf(mapOf(c.cities));
    EXPECT_EQ(fightback::nextTerritory(slots), c.next) << c.what;
    for (int n = 1; n <= fightback::kTerritories; ++n) {
      const bool listed = std::find(c.cities.begin(), c.cities.end(), n) != c.cities.end();
      // Territory n lives at index n - 1. With {0, 7, -1, 1} only slots[0] may be conquered, so an
      // id outside the range must not spill into a neighbouring slot.
      EXPECT_EQ(slots[n - 1].conquered(), listed) << c.what << ", territory " << n;
    }
  }
}

TEST(FightBackRules, AnOwnTerritoryIsDecidedByLevelFirstThenOrderThenPatrol) {
  fightback::Slots slots = fightback::slotsOf(mapOf({1}));
  slots[0].hero_id = 62;
  slots[0].finish_time = 1000;
  // Same map as slots but with no hero_id, so the Free and OnPatrol rows for territory 1 differ by
  // the pet alone.
  const fightback::Slots free = fightback::slotsOf(mapOf({1}));
  const fightback::Slots all = fightback::slotsOf(mapOf({1, 2, 3, 4, 5, 6}));
  struct Case {
    const char* what;
    // A reference, so slots, free and all must be declared before the table and outlive it.
    const fightback::Slots& slots;
    int number, level, unlock;
    // Compared with the finish_time of 1000 set above: 999 is still on patrol and 1000 is already
    // over. Rows without a patrol pass 0.
    std::int64_t now;
    Territory expected;
  } cases[] = {
      {"the next one at its level", slots, 2, 30, 24, 0, Territory::Next},
      {"a later one waits its turn", slots, 4, 30, 28, 0, Territory::WaitingTurn},
      {"a later one below its level is locked", slots, 4, 27, 28, 0, Territory::Locked},
      {"the next one below its level is locked", slots, 2, 23, 24, 0, Territory::Locked},
      {"conquered without a pet", free, 1, 30, 22, 0, Territory::Free},
      {"a patrol before its end", slots, 1, 30, 22, 999, Territory::OnPatrol},
      {"a patrol at its end", slots, 1, 30, 22, 1000, Territory::PatrolOver},
      {"a level below a conquered one does not lock it", free, 1, 10, 22, 0, Territory::Free},
      {"nothing is next once all six are conquered", all, 6, 30, 36, 0, Territory::Free},
  };
  for (const Case& c : cases) EXPECT_EQ(fightback::territoryOf(c.slots, c.number, c.level, c.unlock, c.now), c.expected) << c.what;
}

// The price grows linearly with the time type: 8 vigor per step for grade 1, 120 diamonds for
// grade 2 and 240 for grade 3, so grade 3 at time type 3 costs 720. Holding exactly the price is
// enough, and one less fails.
TEST(FightBackRules, PatrolCostsAndChecksFollowTheGradeInOrder) {
  using Check = fightback::PatrolCheck;
  struct Case {
    const char* what;
    int grade, timeType;
    std::int64_t vigor;
    int vip;
    std::int64_t diamonds;
    // Grade 1 is paid in vigor, and neither VIP level nor diamonds can stand in for it: the row
    // with VIP 9 and 9999 diamonds still lacks one vigor.
    bool paidInDiamonds;
    std::int64_t cost;
    Check check;
  } cases[] = {
      {"4 hours of grade 1", 1, 1, 30, 0, 0, false, 8, Check::Ok},
      {"8 hours of grade 1 with exactly 16 vigor", 1, 2, 16, 0, 0, false, 16, Check::Ok},
      {"12 hours of grade 1 with 23 vigor", 1, 3, 23, 9, 9999, false, 24, Check::NeedVigor},
      {"grade 2 below VIP 3 even with diamonds", 2, 1, 0, 2, 9999, true, 120, Check::NeedVip},
      {"8 hours of grade 2 at VIP 3", 2, 2, 0, 3, 240, true, 240, Check::Ok},
      {"12 hours of grade 2 short of diamonds", 2, 3, 0, 3, 359, true, 360, Check::NeedDiamonds},
      {"grade 3 at VIP 6", 3, 1, 0, 6, 9999, true, 240, Check::NeedVip},
      {"12 hours of grade 3 with 719 diamonds", 3, 3, 0, 7, 719, true, 720, Check::NeedDiamonds},
      {"12 hours of grade 3 with 720 diamonds", 3, 3, 0, 7, 720, true, 720, Check::Ok},
  };
  for (const Case& c : cases) {
    const fightback::Cost cost = fightback::costOf(c.grade, c.timeType);
    EXPECT_EQ(cost.diamonds, c.paidInDiamonds) << c.what;
    // The price is checked in the refused rows too, since it depends on grade and time type and
    // not on what the player holds.
    EXPECT_EQ(cost.amount, c.cost) << c.what;
    EXPECT_EQ(fightback::checkPatrol(c.grade, c.timeType, c.vigor, c.vip, c.diamonds), c.check) << c.what;
  }
  for (int grade = 1; grade <= 3; ++grade)
    for (int timeType = 1; timeType <= 3; ++timeType)
      EXPECT_EQ(fightback::hoursOf(timeType) * 3600 % fightback::tickSecondsOf(grade), 0) << "every duration is whole ticks";
}

// A grade-1 patrol started at 10:00 (tick 30 minutes, four hours) whose events lie at 10:30,
// 11:00 and 11:30: a find of the random pool's first item, a riot, a find of the pet's chip.
fightback::City tenOClockPatrol() {
  constexpr std::int64_t ten = 36000;
  fightback::City city;
  city.city_id = 1;
  city.hero_id = 62;
  city.mode = 1;
  city.start_time = ten;
  city.finish_time = ten + 4 * 3600;
  // Events are listed by rising time, which reachedEvents relies on. The third also carries item
  // 999, which has no entry in runningList, so its 5 must not end up in the gold total.
  city.events = {{3, ten + 1800, {{1, 1, 1000}}, ""},
                 {1, ten + 3600, {}, ""},
                 {4, ten + 5400, {{3, 2001, 1}, {1, 999, 5}}, ""}};
  return city;
}

// The test reads these entries by index, so their order matters.
std::vector<fightback::Entry> runningList() {
  // The pet's chip, one entry of each pool and the pet, numbers made up to show they are reset.
  return {{3, 2001, 7}, {1, 1, 7}, {1, 2, 7}, {5, 62, 7}};
}

// Progress moves in whole ticks from the start. At 11:10, 4200 seconds in, 4200 / 1800 gives two
// full ticks, which covers the events at 10:30 and 11:00; the third tick is 5400 - 4200 = 1200
// seconds away.
TEST(FightBackRules, TicksDecideWhichEventsAreReachedAndWhatAccrues) {
  constexpr std::int64_t ten = 36000;
  const fightback::City city = tenOClockPatrol();
  struct Case {
    const char* what;
    std::int64_t now;
    std::size_t reached;
    std::int64_t chip, gold;
    // Exactly on a tick this is 0 rather than a full 1800, and it stays 0 once the patrol has
    // ended.
    std::int64_t toNextTick;
  } cases[] = {
      {"before the first tick", ten + 1799, 0, 0, 0, 1},
      {"at 11:10, two ticks in", ten + 4200, 2, 0, 1000, 1200},
      {"at 11:30 the third is reached on the tick", ten + 5400, 3, 1, 1000, 0},
      {"long after the end, everything", ten + 99999, 3, 1, 1000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fightback::reachedEvents(city, c.now), c.reached) << c.what;
    // A fresh list per row, because accrue writes the totals in place.
    std::vector<fightback::Entry> list = runningList();
    fightback::accrue(list, city, c.now);
    EXPECT_EQ(list[0].number, c.chip) << c.what;
    EXPECT_EQ(list[1].number, c.gold) << c.what;
    EXPECT_EQ(list[2].number, 0) << c.what << ": an entry no event names";
    EXPECT_EQ(list[3].number, 0) << c.what;
    EXPECT_EQ(fightback::secondsToNextTick(city, c.now), c.toNextTick) << c.what;
  }
  // Uncapped, 99999 / 1800 would give 55; the patrol's 14400 seconds hold 8 ticks.
  EXPECT_EQ(fightback::currentTick(city, ten + 99999), 8) << "the current tick stops at the end";
  // An event whose tick lies later ends the walk, even when a later record would be reached.
  fightback::City unordered = city;
  std::swap(unordered.events[0], unordered.events[2]);
  // The first record now lies at 5400, past the second tick at 3600, so the count is 0 although
  // the riot behind it is due. The result is the length of a leading run, not a tally of due
  // events.
  EXPECT_EQ(fightback::reachedEvents(unordered, ten + 4200), 0u);
}

TEST(FightBackRules, ThePickerOffersPatrollingSpeciesNeverAndTheStrongestFirst) {
  // Pets 104 and 105 have the highest last values, so they would head the list if they were not
  // filtered out.
  const std::vector<fightback::Pet> owned = {
      {101, 60, 1, 500}, {102, 62, 0, 900}, {103, 62, 0, 100}, {104, 90, 3, 9000},
      {105, 1, 4, 9999}, {106, 63, 2, 700}, {107, 64, 0, 800},
  };
  std::vector<std::int64_t> shown;
  // The exclusion goes by species, the second value, not by unique id: 62 removes both 102 and
  // 103, though only one pet of that species can be the one on patrol.
  for (const auto& pet : fightback::offeredPets(owned, {62})) shown.push_back(pet.unique_id);
  EXPECT_EQ(shown, (std::vector<std::int64_t>{107, 106, 101})) << "food pets, the own character and every pet of a patrolling species left out";
  EXPECT_TRUE(fightback::offeredPets({{1, 62, 0, 1}}, {62}).empty());
  fightback::Slots slots = fightback::slotsOf(mapOf({1, 2, 3}));
  slots[0].hero_id = 62;
  slots[2].hero_id = 64;
  // Territory 2 is conquered but has no pet, so it adds no zero to the list; the rest follow in
  // territory order.
  EXPECT_EQ(fightback::patrollingPets(slots), (std::vector<std::int64_t>{62, 64}));
}

}  // namespace
