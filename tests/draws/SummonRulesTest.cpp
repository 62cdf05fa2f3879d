// The summoning screens' rules: the server day boundary and the free single draw, the diamond
// and material checks, the carousel's snapping, where the reveal puts its rewards and what it
// shares, and the servant grid.
#include "app/PackagedTables.h"
#include "app/records/Call/DyCall.h"
#include "app/records/Call/SummonCarousel.h"
#include "app/records/Call/SummonRevealRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/screens/Call/ChooseLayer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using app::DyCall;
using app::SummonCarousel;

// Monday 2026-12-28 00:00:00 in the server's zone (UTC+8).
constexpr std::int64_t kMondayMidnight = 1798387200;
constexpr std::int64_t kDay = 86400;

using app::test::packagedTables;

TEST(SummonDay, NextServerMidnightIsBetweenOneSecondAndADayAhead) {
  struct Case {
    std::int64_t at, expected;
  } cases[] = {
      {kMondayMidnight - 1, kMondayMidnight},                // 23:59:59 -> one second later
      {kMondayMidnight, kMondayMidnight + kDay},             // 00:00:00 -> a whole day later
      {kMondayMidnight + 12 * 3600, kMondayMidnight + kDay}, // noon -> 12 hours later
      {kMondayMidnight - 16 * 3600, kMondayMidnight},        // 00:00 UTC is 08:00 on the server
  };
  for (const auto& c : cases) EXPECT_EQ(DyCall::getCurrMorning(c.at), c.expected) << c.at;
}

TEST(SummonDay, FreeSingleDrawComesBackAtTheServerMidnightAfterTheLastOne) {
  DyCall call;
  EXPECT_TRUE(call.canFreeMagicCall(kMondayMidnight)) << "never drawn for free";
  call.last_time = kMondayMidnight - 60;  // 23:59 on Sunday
  EXPECT_FALSE(call.canFreeMagicCall(kMondayMidnight - 1));
  EXPECT_TRUE(call.canFreeMagicCall(kMondayMidnight)) << "one minute later it is a new day";
  call.last_time = kMondayMidnight + 10;
  EXPECT_FALSE(call.canFreeMagicCall(kMondayMidnight + kDay - 1));
  EXPECT_TRUE(call.canFreeMagicCall(kMondayMidnight + kDay));
}

TEST(SummonChecks, DiamondsAreEnoughFromThePriceOnAndOnlyForOneOrTen) {
  const std::int64_t one = app::summonDrawRow(packagedTables(), 1).prop_number[0];
  const std::int64_t ten = app::summonDrawRow(packagedTables(), 2).prop_number[0];
  ASSERT_GT(one, 0);
  ASSERT_GT(ten, one);
  struct Case {
    int n;
    std::int64_t diamonds;
    bool enough;
  } cases[] = {{1, one, true}, {1, one - 1, false}, {10, ten, true}, {10, ten - 1, false}, {5, 1'000'000, false}};
  for (const auto& c : cases) EXPECT_EQ(DyCall::isDiamondEnough(c.n, c.diamonds, packagedTables()), c.enough) << c.n << " " << c.diamonds;
}

TEST(SummonChecks, EveryMaterialMustReachItsNeed) {
  std::map<std::int64_t, std::int64_t> bag{{30023, 5}, {30024, 2}, {30025, 0}, {30026, 0}};
  const DyCall::Held held = [&](std::int64_t id) { return bag[id]; };
  EXPECT_TRUE(DyCall::isMaterialEnough({0, 0, 0, 0}, held)) << "a row asking nothing";
  EXPECT_TRUE(DyCall::isMaterialEnough({5, 2, 0, 0}, held)) << "exactly the need";
  EXPECT_FALSE(DyCall::isMaterialEnough({5, 3, 0, 0}, held)) << "one material short";
  EXPECT_FALSE(DyCall::isMaterialEnough({0, 0, 0, 1}, held));
}

TEST(SummonChecks, TheWeekdayChoosesTheMaterialRowAndItsDrawType) {
  struct Case {
    int weekday, row;
    std::int64_t item;
    const char* type;
  } cases[] = {{1, 4, 30004, "LOTTERY_SABER"}, {4, 7, 30007, "LOTTERY_RIDER"}, {7, 10, 30010, "LOTTERY_BERSERKER"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DyCall::materialRowOf(c.weekday), c.row);
    EXPECT_EQ(DyCall::rankWdy(c.weekday).item_id, c.item);
    EXPECT_STREQ(DyCall::rankWdy(c.weekday).type, c.type);
  }
  // The red point: Sunday's row asks for materials the bag does not hold; Monday's it does.
  std::map<std::int64_t, std::int64_t> bag{{30023, 20}, {30024, 10}, {30025, 5}, {30026, 2}};
  const DyCall::Held held = [&](std::int64_t id) { return bag[id]; };
  DyCall call;
  call.last_time = kMondayMidnight + 5;  // the free draw is used up today
  EXPECT_TRUE(call.checkRedPoint(kMondayMidnight + 60, 1, packagedTables(), held));
  EXPECT_FALSE(call.checkRedPoint(kMondayMidnight + 60, 7, packagedTables(), held));
  call.last_time = 0;
  EXPECT_TRUE(call.checkRedPoint(kMondayMidnight + 60, 7, packagedTables(), held)) << "the free draw alone lights it";
}

TEST(SummonCarouselTest, EnteringShowsTheDiamondCardInFrontAndTheOthersAtTheSides) {
  SummonCarousel carousel;
  carousel.turnToFront(SummonCarousel::kMagic);
  EXPECT_EQ(carousel.restPlacement(SummonCarousel::kMagic), (SummonCarousel::Placement{0, -35, 1.0f, 1}));
  EXPECT_EQ(carousel.restPlacement(SummonCarousel::kLimit), (SummonCarousel::Placement{-306, -35, 0.625f, 0}));
  EXPECT_EQ(carousel.restPlacement(SummonCarousel::kMaterial), (SummonCarousel::Placement{307, -35, 0.625f, 0}));
}

TEST(SummonCarouselTest, ADragMovesOnFromAThirdOfACard) {
  struct Case {
    float dx;
    int front;
  } cases[] = {
      {130, SummonCarousel::kMagic},     // falls back
      {131, SummonCarousel::kLimit},     // the left card comes to the front
      {-130, SummonCarousel::kMagic},    // a third of a card to the left is not more than a third
      {-131, SummonCarousel::kMaterial},
      {-200, SummonCarousel::kMaterial}, // the right card comes to the front
      {600, SummonCarousel::kMaterial},  // a card and a half to the right: two cards on
  };
  for (const auto& c : cases) {
    SummonCarousel carousel;
    carousel.turnToFront(SummonCarousel::kMagic);
    carousel.drag(c.dx);
    carousel.rectify(c.dx);
    EXPECT_EQ(carousel.frontCard(), c.front) << c.dx;
    EXPECT_EQ(carousel.restPlacement(carousel.frontCard()).scale, 1.0f) << c.dx;
  }
}

TEST(SummonCarouselTest, WhileDraggedTheNearSideIsDrawnAbove) {
  SummonCarousel carousel;
  carousel.turnToFront(SummonCarousel::kMagic);
  carousel.drag(391.5f / 2);  // half a card to the right
  const auto magic = carousel.dragPlacement(SummonCarousel::kMagic);
  const auto limit = carousel.dragPlacement(SummonCarousel::kLimit);
  EXPECT_GT(magic.x, 0);
  EXPECT_LT(limit.x, 0);
  EXPECT_EQ(magic.z, 1);
  EXPECT_EQ(limit.z, 1) << "cos of -60 degrees is positive";
  EXPECT_EQ(carousel.dragPlacement(SummonCarousel::kMaterial).z, 0);
}

TEST(SummonReveal, OneResultSitsInTheThirdSlotAndMoreFillFromTheFirst) {
  using namespace app::summon_reveal;
  EXPECT_EQ(slotOf(1, 1), 3);
  EXPECT_EQ(slotOf(1, 10), 1);
  EXPECT_EQ(slotOf(10, 10), 10);
  // More rewards than slots are cut to the slots; none shows nothing.
  EXPECT_EQ(shownCount(12, 1), 8);
  EXPECT_EQ(shownCount(12, 10), 10);
  EXPECT_EQ(shownCount(0, 1), 0);
  EXPECT_EQ(slotOf(shownCount(12, 1), 1), 10);
}

TEST(SummonReveal, SoulsAndRepeatFollowTheKindOfDraw) {
  using namespace app::summon_reveal;
  struct Case {
    app::CallType type;
    int souls;
    app::CallType repeat;
  } cases[] = {
      {std::string("DIAMOND_FREE"), 50, std::string("DIAMOND_ONCE")},
      {std::string("DIAMOND_ONCE"), 50, std::string("DIAMOND_ONCE")},
      {std::string("DIAMOND_TEN"), 500, std::string("DIAMOND_TEN")},
      {std::string("LOTTERY_SABER"), 0, std::string("LOTTERY_SABER")},
      {3, 0, 3},
      {std::string(), 0, std::string()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(soulsOf(c.type), c.souls);
    EXPECT_EQ(repeatOf(c.type), c.repeat);
  }
}

TEST(SummonReveal, TheShareLineDropsOnlyItsLastComma) {
  using app::summon_reveal::shareText;
  EXPECT_EQ(shareText({"", ""}, "E", "H"), "") << "nothing collected, nothing to share";
  EXPECT_EQ(shareText({"", "甲,乙,"}, "E", "H"), ":H甲,乙");
  EXPECT_EQ(shareText({"劍,", "甲,"}, "E", "H"), ":E劍,H甲");
  // A name ending in a multi-byte character loses the comma, not a byte of the name.
  EXPECT_EQ(shareText({"", "<c=1，2，3>狐</c>,"}, "", "召喚"), ":召喚<c=1，2，3>狐</c>");
}

TEST(ServantGrid, FourCellsALineFromTheTopOfTheList) {
  using app::ChooseLayer;
  // Five cells in a list 440 high: two lines, the fifth first in the second line.
  EXPECT_EQ(ChooseLayer::cellPosition(1, 5, 440), (engine::Vec2{46, 390}));
  EXPECT_EQ(ChooseLayer::cellPosition(4, 5, 440), (engine::Vec2{46 + 3 * 94, 390}));
  EXPECT_EQ(ChooseLayer::cellPosition(5, 5, 440), (engine::Vec2{46, 290}));
  // More lines than the list holds: the first line moves up with them.
  EXPECT_EQ(ChooseLayer::cellPosition(1, 20, 440), (engine::Vec2{46, 450}));
}

}  // namespace
