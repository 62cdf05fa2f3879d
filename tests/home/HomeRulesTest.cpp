// Placement of the home screen's top row and the experience bar.
#include "app/records/Home/HomeRules.h"
#include "app/screens/Role/RoleInfoLayer.h"

#include <gtest/gtest.h>

namespace {

using namespace app::home;

TEST(HomeTopRow, SixToARowFromRightToLeftThenANewRow) {
  const struct {
    int n;
    engine::Vec2 at;
  } cases[] = {{1, {575, 530}}, {2, {485, 530}}, {6, {125, 530}}, {7, {575, 439}}, {11, {215, 439}}};
  for (const auto& c : cases) EXPECT_EQ(topRowPlace(c.n), c.at) << c.n;
}

TEST(HomeTopRow, ToggleStandsBesideAtMostSixButtons) {
  EXPECT_EQ(topTogglePlace(1), (engine::Vec2{-190, 514}));
  EXPECT_EQ(topTogglePlace(6), (engine::Vec2{-640, 514}));
  EXPECT_EQ(topTogglePlace(7), (engine::Vec2{-640, 514}));
}

TEST(HomeExperienceBar, FullAtTheLastLevelAndEmptyWithoutARequirement) {
  EXPECT_FLOAT_EQ(expPercent(50, 3, 100, 200), 25);
  EXPECT_FLOAT_EQ(expPercent(123456, 100, 100, 0), 100);
  EXPECT_FLOAT_EQ(expPercent(50, 3, 100, 0), 0);  // a missing level row never divides by zero
}

}  // namespace

TEST(ProfileRefill, CountsDownThenRollsOnByTheIntervalAndStopsAtTheCap) {
  app::RefillCountdown energy{1000};
  EXPECT_EQ(energy.tick(990, 5, 100, 360), "00:00:10");
  EXPECT_EQ(energy.tick(1000, 5, 100, 360), "00:00:00");  // due: shown once, then the next point
  EXPECT_EQ(energy.endTime, 1360);
  EXPECT_EQ(energy.tick(1001, 5, 100, 360), "00:05:59");
  EXPECT_EQ(energy.tick(1002, 100, 100, 360), "");  // full: no countdown, whatever the server said
  EXPECT_EQ(energy.endTime, 0);
}
