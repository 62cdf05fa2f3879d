// The get-stronger guide: which growth kinds a pet shows, its current values, the jumps and
// the bars and card places.
#include "app/records/Strong/StrongRules.h"

#include <gtest/gtest.h>

namespace {

using namespace app::strong;

// Sets only the two inputs that decide which kinds are shown; every other field keeps Slot's
// default, so a fresh pet has no equipment until a test adds some.
Slot pet(int quality, bool own = false) {
  Slot slot;
  slot.quality = quality;
  slot.ownCharacter = own;
  return slot;
}

// Arguments follow EquipEntry's member order; the trailing braces leave its fifth member empty.
app::EquipEntry equip(int type, int level, int grade, int wakeup) { return {type, level, grade, wakeup, {}}; }

TEST(StrongGuide, KindsShownByPetAndRecommendation) {
  struct Case {
    const char* what;
    int r1, r2;
    Slot slot;
    std::vector<int> kinds;
  };
  // Accepted recommendations come first in the order given, then the remaining kinds ascending
  // without repeats: 6 and 1 on a quality 4 pet give 6, 1, 2, 3 and so on.
  const Case cases[] = {
      {"own character: all but pet level-up, whatever its quality", 6, 7, pet(1, true), {7, 1, 2, 3, 4, 5, 8, 9, 10}},
      {"a pet of quality 3: kinds 1 to 6 only", 1, 9, pet(3), {1, 2, 3, 4, 5, 6}},
      {"a pet of quality 4: all ten, recommended first", 6, 1, pet(4), {6, 1, 2, 3, 4, 5, 7, 8, 9, 10}},
      {"a rejected recommendation is absent everywhere", 9, 2, pet(2), {2, 1, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(kindsShown(c.r1, c.r2, c.slot), c.kinds) << c.what;
}

TEST(StrongGuide, CurrentValuesAndJumps) {
  Slot slot = pet(4);
  EXPECT_EQ(currentValue(1, slot), kNoEquipment) << "no equipment: the search value stays";
  EXPECT_EQ(jumpOf(1, slot).data, 1);
  // Level, grade and wakeup have their minimum in different entries. Level 8 occurs twice, and the
  // earlier entry wins, so kind 1 reports 3: that entry's type, not its position in the list.
  slot.equips = {equip(1, 12, 3, 2), equip(3, 8, 4, 1), equip(2, 8, 2, 1), equip(4, 20, 2, 5)};
  struct Case {
    int kind, value, navigation, data;
  };
  // The first entry holding the smallest value names the equipment of the jump.
  const Case equipCases[] = {{1, 8, 18, 3}, {2, 2, 19, 2}, {3, 1, 20, 3}};
  for (const Case& c : equipCases) {
    EXPECT_EQ(currentValue(c.kind, slot), c.value) << c.kind;
    EXPECT_EQ(jumpOf(c.kind, slot).navigationId, c.navigation) << c.kind;
    EXPECT_EQ(jumpOf(c.kind, slot).data, c.data) << c.kind;
  }
  // A missing treasure: value 0 and the lineup screen, where treasures are put on.
  slot.attack = Slot::Treasure{5, 2};
  EXPECT_EQ(currentValue(4, slot), 0);
  EXPECT_TRUE(jumpOf(5, slot).lineup);
  // Both treasures now exist. Kind 4 compares the first numbers, 5 against 5, and kind 5 the
  // second, 2 against 1, so one slot covers both the tie and the strictly lower case.
  slot.defence = Slot::Treasure{5, 1};
  EXPECT_EQ(currentValue(4, slot), 5);
  EXPECT_EQ(jumpOf(4, slot).data, 1) << "equal levels: the attack treasure";
  EXPECT_EQ(currentValue(5, slot), 1);
  EXPECT_EQ(jumpOf(5, slot).data, 2) << "the defence treasure only when strictly lower";
  EXPECT_EQ(jumpOf(5, slot).navigationId, 11);
  slot.level = 30;
  slot.breakup = 3;
  slot.bloodline = 2;
  slot.ballLevel = 7;
  slot.ballWakeup = 1;
  const std::pair<int, int> petKinds[] = {{6, 30}, {7, 3}, {8, 2}, {9, 7}, {10, 1}};
  for (auto [kind, value] : petKinds) EXPECT_EQ(currentValue(kind, slot), value) << kind;
  const std::pair<int, int> navigation[] = {{6, 13}, {7, 15}, {8, 14}, {9, 16}, {10, 21}};
  for (auto [kind, id] : navigation) EXPECT_EQ(jumpOf(kind, slot).navigationId, id) << kind;
}

TEST(StrongGuide, BarsAndCardPlaces) {
  EXPECT_EQ(cardPercent(5, 0), 0) << "a target of 0 shows an empty bar";
  EXPECT_EQ(cardPercent(12, 10), 100);
  EXPECT_EQ(cardPercent(5, 10), 50);
  EXPECT_EQ(powerPercent(15000, 12000), 100);
  EXPECT_EQ(powerPercent(6000, 12000), 50);
  EXPECT_EQ(powerPercent(10, 0), 100) << "no target row: never a division by zero";
  // Three cards fill a row of 138: nine need 3 * 138 = 414, and a tenth opens a fourth row, 4 *
  // 138 = 552.
  EXPECT_EQ(innerHeight(9, 414), 414);
  EXPECT_EQ(innerHeight(10, 414), 552);
  // The tenth card stands alone in the fourth row.
  const Place tenth = cardPlace(9, 552);
  // The index counts from 0, so 9 is row 3, column 0. Columns stand 250 apart: 125, 375, 625.
  EXPECT_EQ(tenth.x, 125);
  EXPECT_EQ(tenth.y, 552 - 3 * 138 - 69);
  EXPECT_EQ(cardPlace(2, 414).x, 625);
}

}  // namespace
