// The activity window's rules over small tables: the sign-in days and their doubling, the hand
// of midas prices, count rewards and batches, the help lines, the page of each type, and the
// red dots of the activities and of their groups.
#include "app/records/Activity/ActivityData.h"
#include "app/records/Activity/ActivityInfo.h"
#include "app/records/Activity/ActivityRedPoints.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerFund.h"
#include "app/screens/Activity/Activity.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/Activity/Activity_1.h"
#include "app/screens/Activity/Activity_10.h"
#include "app/screens/Activity/Activity_13.h"
#include "app/screens/Activity/Activity_16.h"
#include "app/screens/Activity/Activity_2.h"
#include "app/screens/Activity/Activity_22.h"
#include "app/screens/Activity/Activity_5.h"
#include "app/screens/Activity/Activity_7.h"
#include "app/screens/Activity/Allmorlmon.h"
#include "app/screens/Activity/RaiderLayer.h"
#include "app/screens/Activity/SevenDayLayer.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiKit.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

#include "app/DataFixture.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_active_level_pack.pb.h"
#include "pro_active_pay_addup_reward.pb.h"
#include "pro_active_pay_discount.pb.h"
#include "pro_active_super_sign_in.pb.h"
#include "pro_active_vip_daily_pack.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_dine.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"
#include "support/PackagedFolders.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using app::Activity_1;
using app::Activity_22;

// The two functions read the VIP mark differently: dayState wants the player's level equal to the
// day's mark for a second claim, while shownAmount doubles for that level or a higher one.
TEST(SignInDays, StateOfEachDayAndTheAmountAClaimShows) {
  using Day = Activity_1::Day;
  // `sign` is the day the record stands on and `today` how many claims were made today. A day
  // below `sign` is Signed and a day above it ToCome, whatever the VIP values; the other four
  // fields matter just for the day equal to `sign`.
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
  // The base amount is 20. It doubles to 40 when nothing was claimed today, the day has a mark and
  // the VIP level reaches it. After the first claim, {1, 3, 3} shows 20, as the second claim pays
  // the plain amount. A mark of 0 means no doubling, even at VIP 5.
  const Amount amounts[] = {{0, 3, 3, 40}, {0, 3, 4, 40}, {0, 3, 2, 20}, {1, 3, 3, 20}, {0, 0, 5, 20}};
  for (const auto& a : amounts)
    EXPECT_EQ(Activity_1::shownAmount(20, a.today, a.dayVip, a.vip), a.shown) << a.today << " " << a.dayVip << " " << a.vip;
}

// The order of the step lists: steps still to settle first, each group by its count.
TEST(StepLists, UnsettledStepsFirstThenByCount) {
  using nlohmann::json;
  // Reduces the ordered rows to one number each, read through wholeField, so a failed comparison
  // prints the order itself rather than whole JSON objects.
  const auto key = [](const json& rows, const char* field) {
    std::vector<long long> out;
    for (const auto& r : rows) out.push_back(app::wholeField(r, field));
    return out;
  };
  // Mission counts at 7 made with step 5 claimed: 10, 15, then 5.
  const json missions = json::parse(R"([{"param":5,"rewarded":5},{"param":10,"rewarded":0},{"param":15,"rewarded":0}])");
  // Step 5 is reached and claimed, so it is settled and sinks to the end. Steps 10 and 15 lie
  // above the count of 7, stay unsettled and come first, the smaller count leading.
  EXPECT_EQ(key(app::Activity_16::order(missions, 7), "param"), (std::vector<long long>{10, 15, 5}));
  // At 10 with 5 claimed and 10 reached: 10 first; once claimed both settle, by count.
  const json reached = json::parse(R"([{"param":10,"rewarded":0},{"param":5,"rewarded":5}])");
  EXPECT_EQ(key(app::Activity_16::order(reached, 10), "param"), (std::vector<long long>{10, 5}));
  const json claimed = json::parse(R"([{"param":10,"rewarded":10},{"param":5,"rewarded":5}])");
  EXPECT_EQ(key(app::Activity_16::order(claimed, 10), "param"), (std::vector<long long>{5, 10}));
  // Cumulative recharge: a total exactly at a threshold with the step claimed settles it; a
  // claimed mark without the total (a stale record) does not.
  const json addup = json::parse(R"([{"money":98,"rewarded":0},{"money":30,"rewarded":30},{"money":6,"rewarded":6},{"money":328,"rewarded":328}])");
  // With a total of 30, step 98 is unclaimed and step 328 is claimed but not covered, so both stay
  // unsettled and lead. Steps 6 and 30 are claimed and covered, so they follow. The input is out
  // of order to show that each group is sorted.
  EXPECT_EQ(key(app::Activity_10::order(addup, 30), "money"), (std::vector<long long>{98, 328, 6, 30}));
  EXPECT_TRUE(app::Activity_10::order(json(), 0).is_null()) << "no steps: nothing to draw";
}

TEST(ActivityDates, RangeOfTheActivityDays) {
  // The dates are formatted in local time, so the zone must be fixed or the expected strings would
  // depend on the machine. tzset makes the C library take up the changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
  // Midnight exactly: an error of even one second downwards would show the day before.
  const long long start = 1767225600;  // 2026-01-01 00:00 UTC
  struct Case {
    int duration;
    const char* format;
    std::string shown;
  } cases[] = {
      {7, "%Y.%m.%d", "2026.01.01--2026.01.07"},
      {3, "%Y/%m/%d", "2026/01/01--2026/01/03"},
      {1, "%Y.%m.%d", "2026.01.01--2026.01.01"},
      {0, "%Y.%m.%d", "2026.01.01--2026.01.01"},
      {-2, "%Y.%m.%d", "2026.01.01--2026.01.01"},
  };
  // The range includes both ends, so the last day is start plus duration minus one: 7 days from
  // the 1st end on the 7th. A duration of 0 or below is shown as a single day and not as an end
  // before the start.
  for (const auto& c : cases)
    EXPECT_EQ(app::activityDateRange({{"startTime", start}, {"duration", c.duration}}, c.format), c.shown) << c.duration;
  // The discount counts in tenths of the full price: 300 at 3 tenths comes from 300 * 10 / 3 =
  // 1000. A discount of 0 has no original price, and the result is 0 instead of a division by
  // zero.
  EXPECT_EQ(app::Activity_13::originalPrice(300, 3), 1000);
  EXPECT_EQ(app::Activity_13::originalPrice(300, 0), 0);
}

TEST(Meals, TheMealAndItsStateByTheServerHour) {
  using M = app::Activity_2;
  // The three flags say which meals were already taken; mealAt answers with a pair of the meal to
  // show and its state.
  struct Case {
    int hour;
    bool lunch, supper, snack;
    int meal, state;
  };
  // Lunch is open at 12 and 13, supper at 18 and 19, the snack at 21 and 22. Between them the page
  // already shows the next meal as not open, so 14 gives supper and 20 the snack. From 23 on it is
  // lunch again, across midnight up to 11.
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
  // The lowest bit belongs to the first row: 5 is binary 101, so rows 1 and 3 are set. The second
  // argument is the number of rows wanted, and GetStatusValue packs the same list back into 5.
  EXPECT_EQ(P::GetStatus(5, 4), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(P::GetStatusValue({1, 0, 1, 0}), 5u);
  EXPECT_EQ(P::GetStatus(0xFFFFFFFFu, 34).size(), 34u);
  // Index 33 would need a shift by 33 on a 32-bit value, which C++ leaves undefined, so such rows
  // must be answered without shifting.
  EXPECT_EQ(P::GetStatus(0xFFFFFFFFu, 34)[33], 0) << "rows past 32 are not tracked";
  const std::vector<int> levels = {10, 20, 30, 40, 50};
  EXPECT_EQ(P::startingRow(5, levels), 1) << "a level not above the number of rows";
  // Level 35 has reached the rows of 10, 20 and 30, so the list starts at the last of them, row 3.
  // At 99 all five are reached and the last row is the answer.
  EXPECT_EQ(P::startingRow(35, levels), 3);
  EXPECT_EQ(P::startingRow(99, levels), 5);
  EXPECT_EQ(P::startingRow(8, levels), 1) << "above the row count, below every row: row 1";
}

// Shared tables and player model for the tests that need configuration. The tables are kept small,
// with a few rows chosen to hit the edge cases, such as a fund row at level 20 that has no claim
// bit.
class ActivityTables : public ::testing::Test {
 protected:
  ActivityTables()
      : config(app::test::configWith({
            {"st_buy_gold.json", prices()},
            {"st_activity.json", R"([{"type":1,"desc1":"one","desc2":"","desc3":"three","desc4":""}])"},
            {"st_sign_in.json", R"([{"config_id":1,"vip_level":0,"multiple":1},{"config_id":2,"vip_level":3,"multiple":2}])"},
            {"st_fund.json", R"([{"level":10,"diamond":500},{"level":25,"diamond":1000},{"level":35,"diamond":1500},{"level":20,"diamond":9}])"},
            {"st_level_pack.json", R"([{"config_id":1,"level":10},{"config_id":2,"level":20},{"config_id":3,"level":30}])"},
        })),
        model(config) {
    // Page code reaches the model through this global pointer and not through a parameter, so it
    // must be set before a static function such as priceOfOne is called.
    app::uiKit().model = &model;
  }
  // The model dies with the fixture, so the global pointer is cleared first; otherwise it would
  // dangle into the next test.
  ~ActivityTables() override { app::uiKit().model = nullptr; }

  // Rows 1 to 30 cost 10 x n; the table ends at row 30.
  static std::string prices() {
    nlohmann::json rows = nlohmann::json::array();
    for (int n = 1; n <= 30; ++n) rows.push_back({{"config_id", n}, {"cost_dimand", 10 * n}});
    return rows.dump();
  }

  // The order of these two members matters: the model is built from config, and members are
  // initialised in declaration order and destroyed in reverse, so config outlives the model.
  app::ConfigData config;
  app::DyDataManager model;
};

TEST_F(ActivityTables, HandOfMidasPricesHoldAtRowThirtyAndFiveBuysCountOnlyTheBuysLeft) {
  // `left` is the number of buys still allowed. It limits the price of five but not the price of
  // one.
  struct Case {
    int bought, left;
    std::int64_t one, five;
  };
  // The next buy is number bought + 1 and costs that row, held at row 30. At 17 bought with 3
  // left, buys 18, 19 and 20 cost 180 + 190 + 200 = 570. With none left the price of five is 0,
  // while the price of one still reads row 21 and gives 210.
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

// The page's rows follow the lists' reward ids; here the ids fall as the thresholds rise, so
// screen row 1 shows the list of 30 buys and row 4 that of 5. Each row shows, claims, marks and
// toasts the threshold whose list it shows: bit 0 of the mask is the 5-buy reward wherever it
// stands. The list of 30 holds two entries, the others one, so the toasts tell which came.
TEST(HandOfMidasPage, EachRowShowsClaimsMarksAndToastsTheThresholdOfItsList) {
  const app::ConfigData config = app::test::configWith({
      {"st_buy_gold.json", R"([{"config_id":5,"cost_dimand":30,"reward_id":904},{"config_id":10,"cost_dimand":55,"reward_id":903},)"
                           R"({"config_id":20,"cost_dimand":120,"reward_id":902},{"config_id":30,"cost_dimand":210,"reward_id":901}])"},
      {"st_reward.json", R"([{"reward_id":901,"reward_type":1,"item_id":1,"number":3000},{"reward_id":901,"reward_type":1,"item_id":2,"number":30},)"
                         R"({"reward_id":902,"reward_type":1,"item_id":1,"number":2000},{"reward_id":903,"reward_type":1,"item_id":1,"number":1000},)"
                         R"({"reward_id":904,"reward_type":1,"item_id":1,"number":500}])"},
  });
  app::DyDataManager model(config);
  app::uiKit().model = &model;
  // Each claim the page sends is recorded here as command and threshold, so the test can see what
  // would have reached the server.
  std::vector<std::pair<std::uint32_t, int>> claims;
  // The lambda holds references to locals of this test, so it must be removed from the shared kit
  // before the test ends. The dynamic_cast lets other messages of the page pass without being
  // counted.
  app::uiKit().send = [&](std::uint32_t cmd, const google::protobuf::Message& msg, bool) {
    if (const auto* claim = dynamic_cast<const pro_buy_gold::CGetBuyGoldReward*>(&msg)) claims.emplace_back(cmd, claim->times());
  };
  auto& files = engine::FileUtils::shared();
  // FileUtils is shared by the whole process, so the old paths are kept here and put back at the
  // end. The page's layout is looked up in the packaged folders set next.
  const auto paths = files.searchPaths();
  files.setSearchPaths(testsupport::packagedResFolders());
  app::ActivityData activities;
  activities.ReplaceOpenActivityList({std::make_shared<app::ActivityInfo>(1, 22, 0, 0)});
  auto state = std::make_shared<pro_buy_gold::SBuyGoldData>();
  // Thirty buys reach all four thresholds, so a row's button or mark depends on its claim bit
  // alone and not on progress.
  state->set_buy_times(30);
  state->add_get_reward(1);  // the 5-buy reward taken
  activities.SetActivityGameData(22, state);

  Activity_22 page;
  // An assertion and not an expectation: the lines below look up nodes of the page and would work
  // on nothing if creation failed.
  ASSERT_NE(page.create(activities, 22, nullptr, 1), nullptr);
  // The lambdas look nodes up anew on each call, so the same check can be repeated after a reply
  // has changed the page.
  auto row = [&](int i) { return page.map().find("FileNode_Hand_of_midas_" + std::to_string(i)); };
  auto marked = [&](int i) { return app::namedBelow(row(i), "Image_have_to_recive_floor")->isVisible(); };
  EXPECT_EQ(page.rowOfThreshold(30), 1);
  EXPECT_EQ(page.rowOfThreshold(5), 4);
  EXPECT_TRUE(marked(4)) << "the row of 5 buys";
  EXPECT_FALSE(marked(1)) << "the row of 30 buys is not claimed";
  // The claim button and the taken mark exclude each other: row 4 is taken and hides its button,
  // row 1 is reached and open and shows it.
  EXPECT_FALSE(app::namedBelow(row(4), "Button_receive")->isVisible());
  EXPECT_TRUE(app::namedBelow(row(1), "Button_receive")->isVisible());

  // The tip queue is global, so it is emptied before each claim; leftovers would spoil the pending
  // count.
  app::RewardTip::reset();
  // claim takes the screen row, but the message must carry the threshold of that row, here 30 for
  // row 1.
  page.claim(1);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].second, 30);
  pro_buy_gold::SGetBuyGoldReward reply;
  reply.set_ret(error_message::SUCCESS);
  // The reply carries the whole mask, not just the new bit: 1 is the 5-buy reward and 8, bit 3,
  // the 30-buy reward. Rows 2 and 3 therefore stay unmarked.
  reply.set_get_reward(1 | 8);
  page.OnSendMsg(game_cmd::SGetBuyGoldReward, reply);
  EXPECT_EQ(app::RewardTip::pending(), 1u) << "the two entries of the list of 30 buys: one shown, one waiting";
  EXPECT_TRUE(marked(1));
  EXPECT_TRUE(marked(4));
  EXPECT_FALSE(marked(2));
  EXPECT_FALSE(marked(3));

  // The row of 10 buys (row 3) claims 10 and toasts its one entry.
  app::RewardTip::reset();
  page.claim(3);
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[1].second, 10);
  // Bit 1 is added for the 10-buy reward, which stands in row 3. Its list has one entry, shown at
  // once, so nothing is left waiting.
  reply.set_get_reward(1 | 2 | 8);
  page.OnSendMsg(game_cmd::SGetBuyGoldReward, reply);
  EXPECT_EQ(app::RewardTip::pending(), 0u);
  EXPECT_TRUE(marked(3));
  EXPECT_FALSE(marked(2));

  // The page is closed while the send hook and the model are still set. After that the shared
  // state is put back, so that no later test sees this test's locals.
  page.OnExit();
  app::RewardTip::reset();
  files.setSearchPaths(paths);
  app::uiKit().send = nullptr;
  app::uiKit().model = nullptr;
}

TEST_F(ActivityTables, HelpLinesKeepTheNumberOfTheirField) {
  // The empty desc2 and desc4 give no line, and desc3 keeps its 3 instead of moving up to 2.
  EXPECT_EQ(app::Activity::helpLines(1), (std::vector<std::string>{"1.one\n", "3.three\n"}));
  EXPECT_TRUE(app::Activity::helpLines(22).empty()) << "no row: no help";
}

TEST(ActivityPages, TheModuleOfEachType) {
  // Several types share a page module, so the name can't be built from the type number: 27 opens
  // Activity_25, 20 and 28 open Activity_21, and 17 and 29 open Activity_16.
  const std::pair<int, const char*> cases[] = {{1, "Activity_1"},   {22, "Activity_22"}, {25, "Activity_25"},
                                               {27, "Activity_25"}, {20, "Activity_21"}, {28, "Activity_21"},
                                               {29, "Activity_16"}, {17, "Activity_16"}, {10, "Activity_10"}};
  for (auto [type, module] : cases) EXPECT_EQ(app::Activity::pageModule(type), module) << type;
}

// Records as the window's data replies leave them.
std::shared_ptr<app::ActivityInfo> announced(app::ActivityData& data, int id, int type) {
  // The constructor sets the announced id and type; mergeDescription then adds the described pair.
  // A record built without the second step has just the announced one, which the tests below use
  // on purpose.
  auto info = std::make_shared<app::ActivityInfo>(id, type, 0, 0);
  info->mergeDescription({{"body", {{"activeID", id}, {"activeType", type}}}});
  data.AddOpenActivityInfo(info);
  return info;
}

// The two pairs of a record: the lists and lookups by description skip a record whose
// description has not come, those by announcement still find it.
TEST(ActivityRecords, LookupsByTheAnnouncedAndTheDescribedPair) {
  app::ActivityData data;
  EXPECT_TRUE(data.GetDailyActivity().empty());
  EXPECT_TRUE(data.GetLimitActivity().empty());
  // With no records the lookups fall back to fixed values, and these differ: the style and
  // GetActivityID give 1, the id and type conversions give 0.
  EXPECT_EQ(data.GetActivityStyleToType(), 1);
  EXPECT_EQ(data.GetActivityID(5), 1);
  EXPECT_EQ(data.GetIdToType(5), 0);
  EXPECT_EQ(data.GetTypeToId(5), 0);
  EXPECT_FALSE(data.IsFuBenOpen());
  // The call returns a writable reference even for an unknown id, so callers may assign without a
  // check. The next lookup must come back empty, or one caller's write would show up for another.
  data.GetActivityJsonGameDataToID(99)["pay_days"] = 3;
  EXPECT_TRUE(data.GetActivityJsonGameDataToID(99).empty()) << "a write into no record goes nowhere";

  auto packs = announced(data, 12, 5);
  auto waiting = std::make_shared<app::ActivityInfo>(13, 9, 0, 0);  // its description never came
  data.AddOpenActivityInfo(waiting);
  auto stages = announced(data, 14, 21);
  auto once = announced(data, 15, 9);
  // This record is described, but its description has no activeType. The announced type 1 does not
  // stand in for it, so the group lists below leave the record out.
  auto untyped = std::make_shared<app::ActivityInfo>(16, 1, 0, 0);
  untyped->mergeDescription({{"body", {{"activeID", 16}, {"name", "簽到"}}}});
  data.AddOpenActivityInfo(untyped);

  const auto ids = [](const std::vector<app::ActivityInfoPtr>& list) {
    std::vector<int> out;
    for (const auto& info : list) out.push_back(info->active_id);
    return out;
  };
  // Type 5 belongs to the daily group, types 21 and 9 to the limited one. Record 13 has type 9 by
  // announcement only and is missing from both.
  EXPECT_EQ(ids(data.GetDailyActivity()), std::vector<int>{12}) << "no description type, no group";
  EXPECT_EQ(ids(data.GetLimitActivity()), (std::vector<int>{14, 15}));
  EXPECT_TRUE(data.GetDeluxeSignActivity().empty());
  EXPECT_EQ(data.GetActivityIDTable(9), std::vector<int>{15});
  EXPECT_EQ(data.GetActivityToType(9), once);
  // Record 13 was announced with type 9, but this lookup goes by description and so finds nothing.
  EXPECT_EQ(data.GetActivityToType(9, 13), nullptr);
  EXPECT_EQ(data.GetTypeToId(12), 5) << "an id in, a type out";
  EXPECT_TRUE(data.IsFuBenOpen());
  EXPECT_FALSE(data.IsDuoBaoOpen());

  data.GetActivityJsonGameDataToID(13)["total_money"] = 30;
  EXPECT_EQ(waiting->getreadendjsondata()["total_money"], 30) << "found by its announced id";
  auto state = std::make_shared<pro_buy_gold::SBuyGoldData>();
  data.SetActivityGameData(9, state);
  // Without an id the state goes to the first record announced with type 9. That is 13, added
  // before 15, although 13 has no description. Giving the id 15 picks the later one.
  EXPECT_EQ(waiting->gamedata, state) << "the first of the announced type";
  data.SetActivityGameData(9, state, 15);
  EXPECT_EQ(once->gamedata, state);
  data.SetActivityGameData(9, nullptr, 77);
  EXPECT_EQ(once->gamedata, state) << "no record of that id: nothing";

  struct Style {
    app::ActivityInfoPtr first;
    int style;
  };
  auto deluxe = announced(data, 17, 13);
  // The first record of the window's list decides the style: type 5 gives 2, type 13 gives 4 and
  // type 21 gives 1. The list is reset in each round, since a record left from the round before
  // would stay first.
  for (const Style& s : {Style{packs, 2}, Style{deluxe, 4}, Style{stages, 1}}) {
    data.ResetOpenActivityList();
    data.AddActivityInfo(s.first);
    data.AddActivityInfo(packs);
    EXPECT_EQ(data.GetActivityStyleToType(), s.style) << s.first->active_id;
  }
  EXPECT_EQ(data.GetIdToType(5), 12) << "a type in, an id out, from the window's list";
  // After the last round the list holds the records of types 21 and 5. Type 9 was announced but is
  // not in it, so the answer is 0.
  EXPECT_EQ(data.GetIdToType(9), 0);

  data.ReplaceOpenActivityList({std::make_shared<app::ActivityInfo>(20, 3, 0, 0)});
  EXPECT_EQ(ids(data.GetOpenActivityList()), std::vector<int>{20}) << "a second announcement replaces the first";
}

TEST(ActivityRecords, ADescriptionIsMergedFlatAndOnlyIntoALiveRecord) {
  app::ActivityData data;
  // The loader only stores its callbacks, so the test decides when each download ends and with
  // what content.
  std::vector<std::function<void(nlohmann::json)>> pending;
  data.setDescriptionLoader([&](const app::ActivityInfo&, std::function<void(nlohmann::json)> done) {
    pending.push_back(std::move(done));
  });
  auto info = std::make_shared<app::ActivityInfo>(12, 10, 5, 0);
  data.AddOpenActivityInfo(info);
  int merged = 0;
  data.CheckAndLoadJson(info, [&] { ++merged; });
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_FALSE(info->GetActiveID()) << "nothing before the description";
  // The fields of header, body and rows all land on one level, whatever section they came from. An
  // entry that is not an object, such as note, has no fields to merge and is dropped.
  pending[0]({{"header", {{"lastChangeTime", 5}}},
              {"body", {{"activeID", 12}, {"activeType", 10}, {"name", "累計儲值"}}},
              {"rows", {{"rechargeType", {{{"money", 6}}}}}},
              {"note", "not an object"}});
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(info->GetActiveID(), 12);
  EXPECT_EQ(info->GetActiveType(), 10);
  EXPECT_EQ(info->GetActiveName(), "累計儲值");
  EXPECT_EQ(info->getreadendjsondata()["lastChangeTime"], 5);
  EXPECT_EQ(info->getreadendjsondata()["rechargeType"][0]["money"], 6);
  EXPECT_EQ(info->getreadendjsondata().count("note"), 0u);
  const auto before = info->getreadendjsondata();
  data.CheckAndLoadJson(info);
  // An empty object stands for a failed download. This load was started without a callback, so the
  // merge must also cope with having none to call.
  pending[1](nlohmann::json::object());
  EXPECT_EQ(info->getreadendjsondata(), before) << "a failed download changes nothing";

  auto dropped = std::make_shared<app::ActivityInfo>(13, 9, 0, 0);
  data.CheckAndLoadJson(dropped, [&] { ++merged; });
  // This was the sole owner, as the record was not added to the data. The pending callback must
  // therefore not keep the record alive: if it did, the merge would run and the counter would
  // reach 2.
  dropped.reset();
  pending[2]({{"body", {{"activeID", 13}}}});
  EXPECT_EQ(merged, 1) << "a record gone at an account switch takes no description";
}

TEST_F(ActivityTables, RedDotsByTypeAndByGroup) {
  app::ActivityData data;
  int hour = 12;
  // The hour comes through a function that reads the local variable at each call, so the test
  // moves the clock by assigning to it.
  app::ActivityRedPoints dots(data, {&model, [&hour] { return hour; }});
  auto sign = announced(data, 1, 1);
  auto dine = announced(data, 2, 2);
  auto gold = announced(data, 22, 22);
  auto once = announced(data, 9, 9);

  EXPECT_FALSE(dots.IsHaveRedPoint_1()) << "no data fetched yet";
  auto signState = std::make_shared<pro_signin::SGetSignInfo>();
  // The record stands on day 2 with one claim made today. That row has multiple 2, so a second
  // claim is open, but just for a player whose VIP level equals its mark of 3.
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
  // An absent buy_times means the count is unknown and gives no dot. Set to 0 it means no buy yet
  // and lights it; one buy puts it out.
  EXPECT_FALSE(dots.IsHaveRedPoint(*gold, 22)) << "buy_times absent";
  buys->set_buy_times(0);
  EXPECT_TRUE(dots.IsHaveRedPoint(*gold, 22));
  // Hour 15 lies between meals, and day 1 is signed with multiple 1. Both other dots are dark, so
  // the group's answer depends on the gold record alone.
  hour = 15;
  signState->set_sign_times(1);
  EXPECT_TRUE(dots.IsHaveRedPoint_1());
  buys->set_buy_times(1);
  EXPECT_FALSE(dots.IsHaveRedPoint_1()) << "day 1 signed today, no meal now, gold bought";

  // The dot compares payments with rewards taken: one paid and none taken leaves one to claim.
  // Once reward_times reaches 1 the two are level and the dot goes out.
  once->getreadendjsondata()["rechargeType"] = {{{"money", 6}, {"times", 2}, {"pay_times", 1}, {"reward_times", 0}}};
  EXPECT_TRUE(dots.IsHaveRedPoint(*once, 9));
  EXPECT_FALSE(dots.IsHaveRedPoint(*once, 8)) << "only for its own id";
  EXPECT_TRUE(dots.IsHaveRedPoint_3());
  once->getreadendjsondata()["rechargeType"][0]["reward_times"] = 1;
  EXPECT_FALSE(dots.IsHaveRedPoint_3());
}

// The dots of the rows the limited window's replies fill, and of the daily and deluxe states.
TEST_F(ActivityTables, RedDotsOfTheFilledRowsAndOfTheStates) {
  app::ActivityData data;
  app::ActivityRedPoints dots(data, {&model, [] { return 15; }});
  struct Rows {
    int type;
    nlohmann::json record;
    bool lit;
    const char* what;
  };
  // Each record needs both its progress field and its rows. The dot lights when some row is
  // reached and not yet taken, while a missing total, streak or `rewarded` mark counts as nothing
  // to claim.
  const Rows rows[] = {
      {10, {{"total_money", 30}, {"rechargeType", {{{"money", 6}, {"rewarded", 6}}, {{"money", 30}, {"rewarded", 0}}}}}, true,
       "30 recharged, the 30 step open"},
      {10, {{"total_money", 30}, {"rechargeType", {{{"money", 30}, {"rewarded", 30}}, {{"money", 98}, {"rewarded", 0}}}}}, false,
       "the reached step claimed"},
      {10, {{"rechargeType", {{{"money", 6}, {"rewarded", 0}}}}}, false, "no total yet"},
      {16, {{"finished", 5}, {"rechargeType", {{{"param", 5}, {"rewarded", 0}}}}}, true, "a count reached"},
      {16, {{"finished", 5}, {"rechargeType", {{{"param", 5}}}}}, false, "a row no reply has filled"},
      {29, {{"finished", 4}, {"rechargeType", {{{"param", 5}, {"rewarded", 0}}}}}, false, "short of the count"},
      {23, {{"pay_days", 2}, {"rechargeType", {{{"day", 1}, {"received", true}}, {{"day", 2}, {"received", false}}}}}, true,
       "day 2 done, not taken"},
      {23, {{"pay_days", 1}, {"rechargeType", {{{"day", 1}, {"received", true}}, {{"day", 2}, {"received", false}}}}}, false,
       "day 2 not yet done"},
      {23, {{"rechargeType", {{{"day", 1}, {"received", false}}}}}, false, "no streak yet"},
  };
  int id = 100;
  for (const Rows& r : rows) {
    auto info = announced(data, ++id, r.type);
    // The fields are written straight into the record's JSON, the place where the replies would
    // leave them. Each case gets a fresh id, because the records pile up in the same data.
    for (const auto& [field, value] : r.record.items()) info->getreadendjsondata()[field] = value;
    EXPECT_EQ(dots.IsHaveRedPoint(*info, id), r.lit) << r.type << ": " << r.what;
    EXPECT_FALSE(dots.IsHaveRedPoint(*info, id + 1000)) << r.type << ": only for its own id";
  }
  EXPECT_TRUE(dots.IsHaveRedPoint_3()) << "any activity of the types counts";

  auto sign = announced(data, 1, 12);
  auto discount = announced(data, 2, 13);
  auto days = announced(data, 3, 14);
  EXPECT_FALSE(dots.IsHaveRedPoint_2()) << "no data yet";
  auto super = std::make_shared<pro_active_super_sign_in::SSuperSignInData>();
  auto offer = std::make_shared<pro_active_pay_discount::SPayDiscountData>();
  auto payDays = std::make_shared<pro_active_pay_addup_reward::SPayAddupRewardData>();
  sign->gamedata = super;
  discount->gamedata = offer;
  days->gamedata = payDays;
  // Only status 1 lights these two dots; 0 and 2 both leave them dark.
  for (auto [status, lit] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
    super->set_today_status(status);
    offer->set_today_status(status);
    EXPECT_EQ(dots.IsHaveRedPoint(*sign, 1), lit) << status;
    EXPECT_EQ(dots.IsHaveRedPoint(*discount, 2), lit) << status;
  }
  // The dot wants exactly 5 paid days, not at least 5: it is dark at 4 and again at 6.
  for (auto [paid, lit] : {std::pair{4, false}, std::pair{5, true}, std::pair{6, false}}) {
    payDays->set_pay_days(paid);
    EXPECT_EQ(dots.IsHaveRedPoint(*days, 3), lit) << paid << " days";
  }
  // The loops leave both statuses at 2 and the paid days at 6, so the group is dark here. The
  // single change after this shows that one member is enough to light it.
  EXPECT_FALSE(dots.IsHaveRedPoint_2());
  super->set_today_status(1);
  EXPECT_TRUE(dots.IsHaveRedPoint_2());

  auto vip = announced(data, 4, 8);
  auto pack = std::make_shared<pro_active_vip_daily_pack::SVipDailyPackData>();
  vip->gamedata = pack;
  // The pack state is present but is_got was not set. At VIP 0 that gives no dot; from VIP 2 on
  // the same state does, until the pack is marked as taken.
  model.roleData().vip_info().vip_level = 0;
  EXPECT_FALSE(dots.IsHaveRedPoint(*vip, 4)) << "no VIP level, no pack";
  model.roleData().vip_info().vip_level = 2;
  EXPECT_TRUE(dots.IsHaveRedPoint(*vip, 4));
  pack->set_is_got(true);
  EXPECT_FALSE(dots.IsHaveRedPoint(*vip, 4));

  auto levelPacks = announced(data, 5, 5);
  auto taken = std::make_shared<pro_active_level_pack::SActiveLevelPackData>();
  levelPacks->gamedata = taken;
  model.roleData().player_info().level = 25;
  EXPECT_FALSE(dots.IsHaveRedPoint(*levelPacks, 5)) << "fetch_rewards absent";
  struct Packs {
    int fetched, bought;
    bool lit;
  };
  // Level 25 reaches the packs of 10 and 20, so bits 0 and 1 count. A dot needs one of them clear
  // in either mask: with fetched 0b11 and bought 0b01, pack 2 is still to buy. Pack 3 at level 30
  // is out of reach, so its clear bit in {0b11, 0b11} lights nothing.
  for (const Packs& p : {Packs{0b11, 0b01, true}, Packs{0b11, 0b11, false}, Packs{0b01, 0b11, true}, Packs{0b111, 0b111, false}}) {
    taken->set_fetch_rewards(p.fetched);
    taken->set_buy_rewards(p.bought);
    EXPECT_EQ(dots.IsHaveRedPoint(*levelPacks, 5), p.lit) << p.fetched << " " << p.bought << ": rows 1 and 2 reached, 3 not";
  }
}

// The fund's dot: bought, and a reached row whose claim bit (level 10 bit 0, 25 bit 1, ...) is
// clear; a row whose level has no bit never lights.
TEST_F(ActivityTables, FundDotByClaimBitsAndLevel) {
  app::ActivityData data;
  app::ActivityRedPoints dots(data, {&model, [] { return 12; }});
  auto fund = announced(data, 7, 7);
  auto state = std::make_shared<pro_shop::SFundData>();
  fund->gamedata = state;
  model.roleData().player_info().level = 30;
  state->set_is_buy_fund(true);
  EXPECT_FALSE(dots.IsHaveRedPoint(*fund, 7)) << "fund_reward absent";
  // `bits` is the claim mask. With bits 3, rows 10 and 25 are taken: level 30 has nothing left,
  // while level 35 reaches the row of bit 2 and lights the dot.
  struct Case {
    bool bought;
    int bits, level;
    bool lit;
  } cases[] = {
      {true, 1, 30, true},    // the level-25 row (bit 1) is claimable
      {true, 3, 30, false},   // 10 and 25 taken, 35 not reached; the level-20 row has no bit
      {true, 3, 35, true},
      {false, 0, 60, false},  // not bought
      {true, 7, 60, false},
  };
  for (const auto& c : cases) {
    state->set_is_buy_fund(c.bought);
    state->set_fund_reward(c.bits);
    model.roleData().player_info().level = c.level;
    EXPECT_EQ(dots.IsHaveRedPoint(*fund, 7), c.lit) << c.bits << " at " << c.level;
  }
  EXPECT_EQ(app::Activity_7::bitOfLevel(60), 5);
  // The answer -1 marks a level without a bit, and a caller must test for it before shifting.
  EXPECT_EQ(app::Activity_7::bitOfLevel(20), -1);
}

// The fund's own record: a row's claim bit is its `mark` column, the rows ordered by level, the
// total every row's diamonds; the dot needs the fund bought and a reached row not taken.
TEST(ServerFundRecord, RowsByLevelClaimedByTheirMarkAndTheDot) {
  const app::ConfigData tables = app::test::configWith({
      {"st_fund.json", R"([{"level":35,"diamond":1500,"mark":4},{"level":10,"diamond":500,"mark":16},)"
                       R"({"level":25,"diamond":1000,"mark":2}])"},
  });
  const auto fund = tables.load("st_fund");
  ASSERT_NE(fund, nullptr);
  app::ServerFund record;
  // The mask 18 holds marks 16 and 2, so the rows of level 10 and 25 come out as claimed. The row
  // of level 35 has mark 4, which is not in 18, and stays open.
  record.initFundInfo(1, 16 | 2, fund.get());
  using R = app::ServerFund::Reward;
  EXPECT_EQ(record.fund_reward(), (std::vector<R>{{10, 500, true}, {25, 1000, true}, {35, 1500, false}}))
      << "bit 0 would be row 1 on the page; here the level-10 row answers to its mark 16";
  EXPECT_EQ(record.total_diamond(), 3000);
  struct Case {
    int bought;
    std::uint32_t bits;
    int level;
    bool lit;
  } cases[] = {
      {1, 16 | 2, 34, false},  // every reached row taken
      {1, 16 | 2, 35, true},
      {1, 0, 9, false},        // no row reached
      {1, 0, 10, true},
      {0, 0, 60, false},       // not bought, whatever the rows
      {2, 0, 60, false},       // only 1 means bought
      {1, 0xFFFFFFFFu, 60, false},
  };
  // initFundInfo is run again on the same record in each round, so the rows must be rebuilt each
  // time and not appended to those of the round before.
  for (const auto& c : cases) {
    record.initFundInfo(c.bought, c.bits, fund.get());
    EXPECT_EQ(record.checkRedPoint(c.level), c.lit) << c.bought << " " << c.bits << " at " << c.level;
  }
  record.reset();
  EXPECT_FALSE(record.is_buy_fund());
  EXPECT_TRUE(record.fund_reward().empty());
  EXPECT_EQ(record.total_diamond(), 0);
  // A missing table is accepted: the fund counts as bought, but with no rows there is nothing to
  // claim.
  record.initFundInfo(1, 0, nullptr);
  EXPECT_FALSE(record.checkRedPoint(60)) << "no table, no rows";
}

TEST(SevenDayCarnival, DayTabsNumbersCountdownAndOrder) {
  using Layer = app::SevenDayLayer;
  // The fourteen days fold onto seven tabs, so day 8 is tab 1 again: (8 - 1) % 7 + 1 = 1.
  for (auto [day, tab] : {std::pair{1, 1}, std::pair{7, 7}, std::pair{8, 1}, std::pair{14, 7}}) EXPECT_EQ(Layer::GetDayIndex(day), tab);
  // The shown day stays within the edition's days: edition 2 opened on account day 3 shows day 8.
  struct Opened {
    std::optional<int> day;
    int edition, shown;
  };
  // Edition 1 covers days 1 to 7 and edition 2 days 8 to 14. A day outside is moved to the nearer
  // end, so 9 in edition 1 becomes 7, and a missing day opens the edition's first. In the message
  // -1 stands for a missing day.
  for (const Opened& o : {Opened{std::nullopt, 1, 1}, Opened{std::nullopt, 2, 8}, Opened{3, 1, 3}, Opened{9, 1, 7},
                          Opened{0, 1, 1}, Opened{3, 2, 8}, Opened{10, 2, 10}, Opened{15, 2, 14}})
    EXPECT_EQ(Layer::shownDayOf(o.day, o.edition), o.shown) << o.day.value_or(-1) << " " << o.edition;
  // Just the leading digits are compared, as the unit's text comes from the kit's table. From
  // 10000 on the value is cut and not rounded: 99999999 gives 9999.
  for (auto [value, text] : {std::pair<long long, std::string>{9999, "9999"}, {10000, "1"}, {99999999, "9999"},
                             {100000000, "1000"}, {1000000000, "1000000000"}})
    EXPECT_EQ(Layer::GetWanValue(value).substr(0, text.size()), text) << value;
  EXPECT_EQ(Layer::GetWanValue(10000), "1" + app::kitText("public", "TenThousand"));
  // On the server's clock (UTC+8): at 10:00 of account day 3 the first edition ends at the end of
  // day 8 (5 days 14 hours); the second at the end of day 15; never below 0.
  const long long tenAm = 1767225600 + 2 * 3600;  // 2026-01-01 10:00 at UTC+8
  // From 10:00 there are 14 hours left of day 3, then the full days 4 to 8, which makes 5 days.
  // The second edition runs on to day 15 and so has 12 full days. On day 9 the first edition is
  // over and gives 0.
  EXPECT_EQ(Layer::remainingSeconds(1, 3, tenAm), 5 * 86400 + 14 * 3600);
  EXPECT_EQ(Layer::remainingSeconds(2, 3, tenAm), 12 * 86400 + 14 * 3600);
  EXPECT_EQ(Layer::remainingSeconds(1, 9, tenAm), 0);
  // Each edition has its own values for the four chests, so the same value can mean different
  // things: 5 is chest 1 in edition 2 but no chest in edition 1. The answer 0 means that no chest
  // belongs to the value.
  for (auto [edition, value, chest] : {std::tuple{1, 10, 1}, std::tuple{1, 75, 4}, std::tuple{1, 5, 0}, std::tuple{2, 5, 1},
                                       std::tuple{2, 30, 4}, std::tuple{2, 50, 0}})
    EXPECT_EQ(Layer::chestOfOpenedValue(edition, value), chest) << edition << " " << value;
  std::vector<Layer::MissionPtr> list;
  // The state codes are not in display order: 1 is claimable, 0 not finished and 2 claimed, so
  // sorting by the number alone would be wrong. Within a state the id decides, which puts 2 before
  // 7 although 7 was added first.
  for (auto [id, state] : {std::pair{4, 2}, std::pair{3, 0}, std::pair{7, 1}, std::pair{2, 1}, std::pair{1, 0}})
    list.push_back(std::make_shared<Layer::Mission>(Layer::Mission{id, state, 0, 0}));
  Layer::sortMissions(list);
  std::vector<int> ids;
  for (const auto& m : list) ids.push_back(m->mission_id);
  EXPECT_EQ(ids, (std::vector<int>{2, 7, 1, 3, 4})) << "claimable, then not finished, then claimed";
}

TEST(ActivityPopups, HandbookSlotsAndThePickersOpeningTab) {
  // The slots depend on how many entries there are: one takes the middle slot 2, two use their own
  // pair 4 and 5, and three fill 1 to 3.
  EXPECT_EQ(app::RaiderLayer::slotsFor(0), std::vector<int>{});
  EXPECT_EQ(app::RaiderLayer::slotsFor(1), std::vector<int>{2});
  EXPECT_EQ(app::RaiderLayer::slotsFor(2), (std::vector<int>{4, 5}));
  EXPECT_EQ(app::RaiderLayer::slotsFor(3), (std::vector<int>{1, 2, 3}));
  // With no value the picker opens on tab 3. The values 2 and 3 open their own tab, and 4, which
  // has none, falls back to tab 1.
  EXPECT_EQ(app::Allmorlmon::openingTab(std::nullopt), 3);
  EXPECT_EQ(app::Allmorlmon::openingTab(3), 3);
  EXPECT_EQ(app::Allmorlmon::openingTab(2), 2);
  EXPECT_EQ(app::Allmorlmon::openingTab(4), 1);
}

}  // namespace
