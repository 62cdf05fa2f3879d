// The robbing hub's and the opponent list's own rules: stepping through the treasures, the
// centred row of fragment cells, the one-key button's order of tests and the rows that offer
// the five-times rob.
#include "app/records/Rob/RobRules.h"

#include <gtest/gtest.h>

namespace {

using namespace app::rob_rules;

TEST(RobRules, ArrowsWrapAroundTheList) {
  struct Case {
    int position, count, delta, expected;
  } cases[] = {{1, 3, -1, 3}, {3, 3, 1, 1}, {2, 3, 1, 3}, {2, 3, -1, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(stepSelection(c.position, c.count, c.delta), c.expected) << c.position << " of " << c.count << " by " << c.delta;
}

TEST(RobRules, FragmentCellsStandInACentredRow) {
  EXPECT_EQ(fragmentPlaces(1), (std::vector<float>{0}));
  EXPECT_EQ(fragmentPlaces(2), (std::vector<float>{-45, 45}));
  EXPECT_EQ(fragmentPlaces(3), (std::vector<float>{-90, 0, 90}));
  EXPECT_TRUE(fragmentPlaces(0).empty());
}

TEST(RobRules, OneKeyTestsInOrder) {
  struct Case {
    bool open, complete, vigor;
    OneKeyTap tap;
  } cases[] = {
      {false, true, false, OneKeyTap::NotOpen},          {true, true, false, OneKeyTap::AlreadyComplete},
      {true, false, false, OneKeyTap::NoVigor},          {true, false, true, OneKeyTap::Prompt},
  };
  for (const Case& c : cases) EXPECT_EQ(onOneKey(c.open, c.complete, c.vigor), c.tap);
  // Level 60, or the VIP level of "vip_treasure" (4 here).
  EXPECT_FALSE(oneKeyOpen(59, 3, 4));
  EXPECT_TRUE(oneKeyOpen(60, 0, 4));
  EXPECT_TRUE(oneKeyOpen(20, 4, 4));
}

TEST(RobRules, OnlyRobotsOfferFiveTimesAndOnlyWithTheRight) {
  struct Case {
    bool robot;
    int level, vip;
    bool five;
  } cases[] = {{true, 10, 0, true}, {true, 9, 5, false}, {true, 9, 6, true}, {false, 80, 15, false}};
  for (const Case& c : cases) EXPECT_EQ(offersFiveTimes(c.robot, c.level, c.vip, 10, 6), c.five) << c.level << " " << c.vip;
}

}  // namespace
