/*
 * Checks the weekday rules of the daily stages against a table with one row for each weekday from
 * 1 to 7.
 */
#include "app/records/DailyTollgate/DailyRules.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyRules, WeekdayRuleOpensTypesAndSwapsPanels) {
  struct Case {
    int weekday;
    // Index 0 holds type 1, hence the type - 1 below. Weekday 2, for example, opens types 1 to 4
    // and closes 5 and 6.
    bool open[6];
    bool swapped;
  } cases[] = {
      {1, {true, true, false, false, true, true}, true},   {2, {true, true, true, true, false, false}, false},
      {3, {true, true, false, false, true, true}, true},   {4, {true, true, true, true, false, false}, false},
      {5, {true, true, false, false, true, true}, true},   {6, {true, true, true, true, false, false}, false},
      {7, {true, true, true, true, true, true}, false},
  };
  for (const Case& c : cases) {
    for (int type = 1; type <= 6; ++type)
      EXPECT_EQ(app::isDailyTypeOpenOn(type, c.weekday), c.open[type - 1]) << "weekday " << c.weekday << " type " << type;
    EXPECT_EQ(app::dailyPanelsSwapped(c.weekday), c.swapped) << c.weekday;
  }
  // Weekday 7 opens all six types, so false here must come from the type number.
  EXPECT_FALSE(app::isDailyTypeOpenOn(7, 7)) << "no seventh type";
}

}  // namespace
