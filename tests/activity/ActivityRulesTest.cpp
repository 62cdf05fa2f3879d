// The activity window's rules over small tables: the sign-in days and their doubling, the hand
// of midas prices, count rewards and batches, the help lines, the page of each type, and the
// red dots of the activities and of their groups.
#include "app/Activity/Activity.h"
#include "app/Activity/ActivityData.h"
#include "app/Activity/ActivityRedPoints.h"
#include "app/Activity/Activity_1.h"
#include "app/Activity/Activity_2.h"
#include "app/Activity/Activity_22.h"
#include "app/Activity/Activity_5.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/public/UiKit.h"

#include "app/DataFixture.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"
#include "pro_dine.pb.h"
#include "pro_signin.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using app::Activity_1;
using app::Activity_22;

TEST(SignInDays, StateOfEachDayAndTheAmountAClaimShows) {
  using Day = Activity_1::Day;
  struct Case {
    int day, sign, today, dayVip, multiple, vip;
    Day state;
  };
  const Case cases[] = {
      {5, 6, 0, 0, 1, 0, Day::Signed},     {6, 6, 0, 0, 1, 0, Day::Claimable}, {7, 6, 0, 0, 1, 0, Day::ToCome},
      {6, 6, 1, 0, 1, 0, Day::Signed},     // an ordinary day, signed today
      {6, 6, 1, 3, 2, 3, Day::Claimable},  // marked for VIP 3: a second claim
      {6, 6, 2, 3, 2, 3, Day::Signed},     // its multiple reached
      {6, 6, 1, 3, 2, 4, Day::Signed},     // a higher VIP level does not count for the second claim
      {6, 6, 1, 3, 2, 2, Day::Signed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Activity_1::dayState(c.day, c.sign, c.today, c.dayVip, c.multiple, c.vip), c.state)
        << "day " << c.day << " today " << c.today << " vip " << c.vip;
  struct Amount {
    int today, dayVip, vip;
    std::int64_t shown;
  };
  const Amount amounts[] = {{0, 3, 3, 40}, {0, 3, 4, 40}, {0, 3, 2, 20}, {1, 3, 3, 20}, {0, 0, 5, 20}};
  for (const auto& a : amounts)
    EXPECT_EQ(Activity_1::shownAmount(20, a.today, a.dayVip, a.vip), a.shown) << a.today << " " << a.dayVip << " " << a.vip;
}

TEST(Meals, TheMealAndItsStateByTheServerHour) {
  using M = app::Activity_2;
  struct Case {
    int hour;
    bool lunch, supper, snack;
    int meal, state;
  };
  const Case cases[] = {
      {12, false, false, false, M::kLunch, M::kOpen}, {13, true, false, false, M::kLunch, M::kTaken},
      {14, false, false, false, M::kSupper, M::kNotOpen}, {17, false, false, false, M::kSupper, M::kNotOpen},
      {18, false, false, false, M::kSupper, M::kOpen}, {19, false, true, false, M::kSupper, M::kTaken},
      {20, false, false, false, M::kSnack, M::kNotOpen}, {22, false, false, false, M::kSnack, M::kOpen},
      {21, false, false, true, M::kSnack, M::kTaken}, {23, false, false, false, M::kLunch, M::kNotOpen},
      {0, false, false, false, M::kLunch, M::kNotOpen}, {11, false, false, false, M::kLunch, M::kNotOpen},
  };
  for (const auto& c : cases)
    EXPECT_EQ(M::mealAt(c.hour, c.lunch, c.supper, c.snack), std::make_pair(c.meal, c.state)) << c.hour;
}

TEST(LevelPacks, BitSetsAndTheStartingRow) {
  using P = app::Activity_5;
  EXPECT_EQ(P::GetStatus(5, 4), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(P::GetStatusValue({1, 0, 1, 0}), 5u);
  EXPECT_EQ(P::GetStatus(0xFFFFFFFFu, 34).size(), 34u);
  EXPECT_EQ(P::GetStatus(0xFFFFFFFFu, 34)[33], 0) << "rows past 32 are not tracked";
  const std::vector<int> levels = {10, 20, 30, 40, 50};
  EXPECT_EQ(P::startingRow(5, levels), 1) << "a level not above the number of rows";
  EXPECT_EQ(P::startingRow(35, levels), 3);
  EXPECT_EQ(P::startingRow(99, levels), 5);
  EXPECT_EQ(P::startingRow(8, levels), 1) << "above the row count, below every row: row 1";
}

class ActivityTables : public ::testing::Test {
 protected:
  ActivityTables()
      : config(app::test::configWith({
            {"st_buy_gold.json", prices()},
            {"st_activity.json", R"([{"type":1,"desc1":"one","desc2":"","desc3":"three","desc4":""}])"},
            {"st_sign_in.json", R"([{"config_id":1,"vip_level":0,"multiple":1},{"config_id":2,"vip_level":3,"multiple":2}])"},
        })),
        model(config) {
    app::uiKit().model = &model;
  }
  ~ActivityTables() override { app::uiKit().model = nullptr; }

  // Rows 1 to 30 cost 10 x n; the table ends at row 30.
  static std::string prices() {
    nlohmann::json rows = nlohmann::json::array();
    for (int n = 1; n <= 30; ++n) rows.push_back({{"config_id", n}, {"cost_dimand", 10 * n}});
    return rows.dump();
  }

  app::ConfigData config;
  app::DyDataManager model;
};

TEST_F(ActivityTables, HandOfMidasPricesHoldAtRowThirtyAndFiveBuysCountOnlyTheBuysLeft) {
  struct Case {
    int bought, left;
    std::int64_t one, five;
  };
  const Case cases[] = {
      {0, 20, 10, 10 + 20 + 30 + 40 + 50},
      {29, 6, 300, 5 * 300},   // the 30th buy and the ones after it all cost row 30
      {35, 5, 300, 5 * 300},   // not 0 past the table's end
      {17, 3, 180, 180 + 190 + 200},  // cap 20 at 17: three buys are priced
      {20, 0, 210, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Activity_22::priceOfOne(c.bought), c.one) << c.bought;
    EXPECT_EQ(Activity_22::priceOfFive(c.bought, c.left), c.five) << c.bought << " " << c.left;
  }
}

TEST(HandOfMidasRewards, MaskBitsAndTheRowOfAClaimedThreshold) {
  struct Case {
    int mask;
    std::array<bool, 4> claimed;
  };
  const Case cases[] = {{0, {false, false, false, false}}, {5, {true, false, true, false}}, {15, {true, true, true, true}},
                        {8, {false, false, false, true}}};
  for (const auto& c : cases)
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(Activity_22::claimed(c.mask, row), c.claimed[row - 1]) << c.mask << " row " << row;
  EXPECT_EQ(Activity_22::rowOfThreshold(5), 1);
  EXPECT_EQ(Activity_22::rowOfThreshold(10), 2);
  EXPECT_EQ(Activity_22::rowOfThreshold(20), 3);
  EXPECT_EQ(Activity_22::rowOfThreshold(30), 4);
}

TEST_F(ActivityTables, HelpLinesKeepTheNumberOfTheirField) {
  EXPECT_EQ(app::Activity::helpLines(1), (std::vector<std::string>{"1.one\n", "3.three\n"}));
  EXPECT_TRUE(app::Activity::helpLines(22).empty()) << "no row: no help";
}

TEST(ActivityPages, TheModuleOfEachType) {
  const std::pair<int, const char*> cases[] = {{1, "Activity_1"},   {22, "Activity_22"}, {25, "Activity_25"},
                                               {27, "Activity_25"}, {20, "Activity_21"}, {28, "Activity_21"},
                                               {29, "Activity_16"}, {17, "Activity_16"}, {10, "Activity_10"}};
  for (auto [type, module] : cases) EXPECT_EQ(app::Activity::pageModule(type), module) << type;
}

// Records as the window's data replies leave them.
std::shared_ptr<app::ActivityInfo> announced(app::ActivityData& data, int id, int type) {
  auto info = std::make_shared<app::ActivityInfo>(id, type, 0, 0);
  info->mergeDescription({{"body", {{"activeID", id}, {"activeType", type}}}});
  data.AddOpenActivityInfo(info);
  return info;
}

TEST_F(ActivityTables, RedDotsByTypeAndByGroup) {
  app::ActivityData data;
  int hour = 12;
  app::ActivityRedPoints dots(data, {&model, [&hour] { return hour; }});
  auto sign = announced(data, 1, 1);
  auto dine = announced(data, 2, 2);
  auto gold = announced(data, 22, 22);
  auto once = announced(data, 9, 9);

  EXPECT_FALSE(dots.IsHaveRedPoint_1()) << "no data fetched yet";
  auto signState = std::make_shared<pro_signin::SGetSignInfo>();
  signState->set_sign_times(2);
  signState->set_today_times(1);
  sign->gamedata = signState;
  model.roleData().vip_info().vip_level = 2;
  EXPECT_FALSE(dots.IsHaveRedPoint(*sign, 1)) << "day 2 is marked for VIP 3";
  model.roleData().vip_info().vip_level = 3;
  EXPECT_TRUE(dots.IsHaveRedPoint(*sign, 1)) << "a second claim for VIP 3";
  signState->set_sign_times(9);
  EXPECT_FALSE(dots.IsHaveRedPoint(*sign, 1)) << "no row of that day";

  auto meals = std::make_shared<pro_dine::SDineData>();
  meals->set_have_lunch(false);
  meals->set_have_supper(false);
  dine->gamedata = meals;
  for (auto [at, lit] : {std::pair{12, true}, std::pair{14, false}, std::pair{19, true}, std::pair{20, false},
                         std::pair{21, false} /* the snack flag is absent */})
    EXPECT_EQ((hour = at, dots.IsHaveRedPoint(*dine, 2)), lit) << at;

  auto buys = std::make_shared<pro_buy_gold::SBuyGoldData>();
  gold->gamedata = buys;
  EXPECT_FALSE(dots.IsHaveRedPoint(*gold, 22)) << "buy_times absent";
  buys->set_buy_times(0);
  EXPECT_TRUE(dots.IsHaveRedPoint(*gold, 22));
  hour = 15;
  signState->set_sign_times(1);
  EXPECT_TRUE(dots.IsHaveRedPoint_1());
  buys->set_buy_times(1);
  EXPECT_FALSE(dots.IsHaveRedPoint_1()) << "day 1 signed today, no meal now, gold bought";

  once->getreadendjsondata()["rechargeType"] = {{{"money", 6}, {"times", 2}, {"pay_times", 1}, {"reward_times", 0}}};
  EXPECT_TRUE(dots.IsHaveRedPoint(*once, 9));
  EXPECT_FALSE(dots.IsHaveRedPoint(*once, 8)) << "only for its own id";
  EXPECT_TRUE(dots.IsHaveRedPoint_3());
  once->getreadendjsondata()["rechargeType"][0]["reward_times"] = 1;
  EXPECT_FALSE(dots.IsHaveRedPoint_3());
}

}  // namespace
