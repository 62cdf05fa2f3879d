// The capsule machines' rules: free draws and countdowns, the pre-check of a press, the limited
// price and how a reply updates the records the home screen reads too.
#include "app/PackagedTables.h"
#include "app/base/DeviceClock.h"
#include "app/base/ServerTime.h"
#include "app/records/Call/CapsuleMachines.h"
#include "app/records/Call/DrawResultRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "packages/proto/ErrorMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Checks the capsule machines' rules against the packaged tables, without a screen or a network.
// Most machine tests fill a protobuf state, build the machines from it through the fixture, then
// press, tick or apply a reply and read the working records. Those records hold values converted
// for display, while the state keeps the server's own, so the reply test compares both. The
// remaining tests call the plain rule functions for countdown, price, cell placement, gold
// splitting and pet reveal with tables of cases. Expected times are offsets from one fixed server
// time.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kNormalTicket = 10101, kHighTicket = 10102;

using app::test::packagedTables;

// Appends one machine record and returns it so that a test can set further fields. The state owns
// the record. freeTaken counts free draws already used, whereas the working record counts those
// left.
pro_lottery::LotteryData* addMachine(pro_lottery::SLotteryData& state, int type, std::int64_t next, int freeTaken,
                                     int today = 0, int total = 0) {
  auto* m = state.add_datas();
  m->set_lottery_type(type);
  m->set_next_free_time(next);
  m->set_today_free_number(freeTaken);
  m->set_today_number(today);
  m->set_total_number(total);
  return m;
}

// Holds what the machines under test borrow: the clock and the item counts must live as long as
// the machines do. Members are destroyed in reverse order, so the machines go first.
class Machines : public ::testing::Test {
 protected:
  Machines()
      // The device clock is an hour behind the server: only the server clock may count.
      : device(std::make_shared<app::FixedZoneClock>(kNow - 3600, 8 * 3600)), serverTime(device, nullptr) {
    // Gives the server clock its own time. Counted from the device clock, a free draw at kNow + 90
    // would be 3690 seconds away instead of 90.
    serverTime.setTime(kNow);
  }

  // Builds fresh machines from the given state, or from none when it is null. Replies are written
  // back into that state, so it must outlive the machines. A second call destroys the earlier
  // machines, and a reference returned before must not be used again.
  app::CapsuleMachines& make(pro_lottery::SLotteryData* state) {
    app::CapsuleMachines::Services services;
    services.config = &packagedTables();
    services.serverTime = &serverTime;
    // Looks the count up at the moment of asking, so a test may change the map after building. An
    // id that was not entered is inserted with 0, which reads as none held.
    services.held = [this](std::int64_t id) { return held[id]; };
    services.shortageText = [](std::int64_t id) { return "short:" + std::to_string(id); };
    machines = std::make_unique<app::CapsuleMachines>(services);
    machines->build(state);
    return *machines;
  }

  // Must be declared before serverTime, because the constructor passes it on and members are
  // initialised in declaration order.
  std::shared_ptr<app::FixedZoneClock> device;
  app::ServerTime serverTime;
  std::map<std::int64_t, std::int64_t> held;
  std::unique_ptr<app::CapsuleMachines> machines;
};

// The values -1 and 0 are markers and pass through unchanged. Other values are absolute times: a
// future one becomes the seconds left, and one that has passed becomes 0 instead of a negative
// number.
TEST(FreeDrawCountdown, ConvertsTheServersValueOnTheServerClock) {
  struct Case {
    std::int64_t value, expected;
  } cases[] = {{-1, -1}, {0, 0}, {kNow + 90, 90}, {kNow, 0}, {kNow - 5, 0}};
  for (auto c : cases) EXPECT_EQ(app::freeDrawCountdown(c.value, kNow), c.expected) << c.value;
  EXPECT_EQ(app::ServerTime::secondToHHMMSS(app::freeDrawCountdown(kNow + 90, kNow)), "00:01:30");
}

// The price is 280 plus 80 for each draw made today, counting at most 14: after 13 draws 280 + 13
// * 80 = 1320, after 14 or more 1400. A negative count is priced like 0.
TEST(LimitedPrice, OneStepPerDrawUpToTheFifteenth) {
  struct Case {
    int drawsToday;
    std::int64_t price;
  } cases[] = {{0, 280}, {1, 360}, {13, 1320}, {14, 1400}, {15, 1400}, {40, 1400}, {-3, 280}};
  for (auto c : cases) EXPECT_EQ(app::limitedDrawPrice(c.drawsToday), c.price) << c.drawsToday;
}

TEST_F(Machines, WorkingRecordsFollowTheStateByType) {
  pro_lottery::SLotteryData state;
  // The records go in as types 4, 3, 2, 1, so a lookup by position instead of by type would fill
  // the wrong machines.
  addMachine(state, 4, 0, 0);
  auto* limited = addMachine(state, 3, 0, 0, 2, 7);
  limited->set_today_lottery_id(6);
  limited->set_limit_lottery_begin(kNow - 100);
  addMachine(state, 2, kNow + 50, 1, 3, 19);
  addMachine(state, 1, kNow + 90, 1, 4, 33);
  auto& m = make(&state);
  EXPECT_EQ(m.normal().next_free_time, 90);
  // Three free draws a day less the one taken.
  EXPECT_EQ(m.normal().today_free_number, 2);
  EXPECT_EQ(m.normal().total_number, 33);
  // Unlike the normal machine, the high one keeps the server's absolute time; it is not turned
  // into a countdown.
  EXPECT_EQ(m.high().next_free_time, kNow + 50);
  EXPECT_EQ(m.high().today_free_number, 0);
  EXPECT_TRUE(m.limited().havedata);
  EXPECT_EQ(m.limited().today_lottery_id, 6);
  // The window's start becomes the seconds left: it began 100 seconds ago, so its full length less
  // 100 remains.
  EXPECT_EQ(m.limited().limit_lottery_begin, app::kLimitedWindowSeconds - 100);
  EXPECT_EQ(m.limitedLabelPrice(), 440) << "the third draw of the day";
  EXPECT_FALSE(m.highFreeNow()) << "the high machine's free draw waits for the server's 0";
  serverTime.setTime(kNow + 3600);
  EXPECT_FALSE(m.highFreeNow()) << "a future time never turns into a free draw, also once it has passed";
}

TEST_F(Machines, WithoutStateEveryMachineKeepsItsDefaultsAndTheLimitedIsClosed) {
  auto& m = make(nullptr);
  EXPECT_EQ(m.normal().lottery_type, 1);
  EXPECT_EQ(m.high().lottery_type, 2);
  EXPECT_FALSE(m.limited().havedata);
  EXPECT_EQ(m.press(5), app::CapsuleMachines::Verdict::LimitedNotOpen);
}

TEST_F(Machines, UsedUpNormalMachineShowsNoneLeft) {
  pro_lottery::SLotteryData state;
  // Only one free draw is taken, which alone would leave two. The -1 overrides that count, and
  // none are shown.
  addMachine(state, 1, -1, 1);
  auto& m = make(&state);
  EXPECT_EQ(m.normal().next_free_time, -1);
  EXPECT_EQ(m.normal().today_free_number, 0);
  EXPECT_FALSE(m.normalFreeNow());
}

TEST_F(Machines, TicksCountDownToAFreeDrawOrToUsedUp) {
  pro_lottery::SLotteryData state;
  addMachine(state, 1, kNow + 2, 1);
  auto& m = make(&state);
  m.tick();
  EXPECT_EQ(m.normal().next_free_time, 1);
  m.tick();
  EXPECT_TRUE(m.normalFreeNow());
  m.tick();
  // The countdown stays at 0 here because two free draws remain. With none left, the next tick
  // turns 0 into -1, as the second half shows.
  EXPECT_TRUE(m.normalFreeNow()) << "free draws left keep the machine free";

  pro_lottery::SLotteryData last;
  addMachine(last, 1, kNow - 10, 3);  // a time passed, but all three taken
  auto& spent = make(&last);
  EXPECT_EQ(spent.normal().next_free_time, 0);
  EXPECT_FALSE(spent.normalFreeNow());
  spent.tick();
  EXPECT_EQ(spent.normal().next_free_time, -1);
}

// A tick at exactly 0 starts a whole new window. A start five seconds older than the window gives
// -5, and a tick leaves that as it is: no restart and no further counting.
TEST_F(Machines, LimitedWindowRestartsOnlyFromExactlyZero) {
  pro_lottery::SLotteryData state;
  auto* limited = addMachine(state, 3, 0, 0);
  limited->set_limit_lottery_begin(kNow - app::kLimitedWindowSeconds + 1);
  auto& m = make(&state);
  EXPECT_EQ(m.limited().limit_lottery_begin, 1);
  m.tick();
  EXPECT_EQ(m.limited().limit_lottery_begin, 0);
  m.tick();
  EXPECT_EQ(m.limited().limit_lottery_begin, app::kLimitedWindowSeconds);

  pro_lottery::SLotteryData stale;
  addMachine(stale, 3, 0, 0)->set_limit_lottery_begin(kNow - app::kLimitedWindowSeconds - 5);
  auto& old = make(&stale);
  old.tick();
  EXPECT_EQ(old.limited().limit_lottery_begin, -5);
}

// Each case presses one row with given free times and holdings. Rows 1 and 2 are the normal
// machine's one and ten, 3 and 4 the high machine's, 6 a limited draw. A high draw without enough
// tickets falls back to diamonds: nine tickets do not cover ten draws, so 2520 diamonds are asked
// and 2519 bring up the question.
TEST_F(Machines, PreCheckOfEveryMachine) {
  using V = app::CapsuleMachines::Verdict;
  struct Case {
    const char* what;
    int row;
    std::int64_t normalNext, highNext;
    int limitedToday;
    std::int64_t normalTickets, highTickets, diamonds;
    V verdict;
    // What the press must remember for a later refusal by the server. A currency of 0 marks the
    // case stopped by the daily cap, where these values are not compared.
    std::int64_t currency, need;
  } cases[] = {
      {"normal one with a ticket", 1, kNow + 60, -1, 0, 1, 0, 0, V::Send, kNormalTicket, 1},
      {"normal one free without tickets", 1, 0, -1, 0, 0, 0, 0, V::Send, kNormalTicket, 1},
      {"normal ten free without tickets: the server decides", 2, 0, -1, 0, 3, 0, 0, V::Send, kNormalTicket, 10},
      {"normal one short, not free", 1, kNow + 60, -1, 0, 0, 0, 9999, V::ShortageToast, kNormalTicket, 1},
      {"high one with a ticket", 3, -1, -1, 0, 0, 1, 0, V::Send, kHighTicket, 1},
      {"high one on diamonds", 3, -1, -1, 0, 0, 0, 280, V::Send, app::kDiamondItem, 280},
      {"high one, both short, free now", 3, -1, 0, 0, 0, 0, 0, V::Send, app::kDiamondItem, 280},
      {"high one, free time passed: free only at the server's 0", 3, -1, kNow - 1, 0, 0, 0, 0, V::DiamondQuestion, app::kDiamondItem, 280},
      {"high one, free time ahead", 3, -1, kNow + 1, 0, 0, 0, 0, V::DiamondQuestion, app::kDiamondItem, 280},
      {"high ten, diamonds short", 4, -1, -1, 0, 0, 9, 2519, V::DiamondQuestion, app::kDiamondItem, 2520},
      {"limited first draw", 6, -1, -1, 0, 0, 0, 280, V::Send, app::kDiamondItem, 280},
      {"limited second draw short by one", 6, -1, -1, 1, 0, 0, 359, V::DiamondQuestion, app::kDiamondItem, 360},
      {"limited at its daily cap", 6, -1, -1, 10, 0, 0, 99999, V::DailyCapReached, 0, 0},
  };
  for (const auto& c : cases) {
    pro_lottery::SLotteryData state;
    addMachine(state, 1, c.normalNext, 0);
    addMachine(state, 2, c.highNext, 0);
    auto* limited = addMachine(state, 3, 0, 0, c.limitedToday);
    limited->set_today_lottery_id(6);
    // Starting now leaves the whole window, so the limited machine is open in every case.
    limited->set_limit_lottery_begin(kNow);
    held = {{kNormalTicket, c.normalTickets}, {kHighTicket, c.highTickets}, {app::kDiamondItem, c.diamonds}};
    auto& m = make(&state);
    EXPECT_EQ(m.press(c.row), c.verdict) << c.what;
    if (c.currency == 0) continue;
    EXPECT_EQ(m.lastPress().currency, c.currency) << c.what;
    EXPECT_EQ(m.lastPress().need, c.need) << c.what;
    // The shortage text is expected even when the verdict is Send, since the server may still
    // answer that there is not enough.
    EXPECT_EQ(m.lastPress().hint, "short:" + std::to_string(c.currency)) << c.what;
  }
}

// The answer depends on the currency of the last press, not on a new count. Row 1 was paid with a
// ticket and gives the toast. Row 3 finds no high ticket, remembers diamonds and gives the
// question.
TEST_F(Machines, NotEnoughFromTheServerAnswersOnTheRememberedCurrency) {
  pro_lottery::SLotteryData state;
  addMachine(state, 1, kNow + 60, 0);
  addMachine(state, 2, -1, 1);
  held = {{kNormalTicket, 1}};
  auto& m = make(&state);
  m.press(1);
  EXPECT_EQ(m.onNotEnough(), app::CapsuleMachines::Verdict::ShortageToast);
  m.press(3);
  EXPECT_EQ(m.onNotEnough(), app::CapsuleMachines::Verdict::DiamondQuestion);
}

TEST_F(Machines, RepliesUpdateTheWorkingAndTheSharedStateRecords) {
  pro_lottery::SLotteryData state;
  addMachine(state, 1, 0, 0, 0, 5);
  addMachine(state, 2, 0, 0, 0, 9);
  auto* limited = addMachine(state, 3, 123, 0, 0, 2);
  limited->set_today_lottery_id(5);
  auto& m = make(&state);

  pro_lottery::SLottery normalTen;
  normalTen.set_ret(error_message::SUCCESS);
  normalTen.set_lottery_config_id(2);
  normalTen.set_today_number(1);
  normalTen.set_today_free_number(1);
  normalTen.set_next_free_time(kNow + 600);
  ASSERT_TRUE(m.apply(normalTen));
  // The reply carries no total, so the draws of its row are added: row 2 is a ten-draw, 5 + 10 =
  // 15.
  EXPECT_EQ(m.normal().total_number, 15);
  EXPECT_EQ(m.normal().today_free_number, 2);
  EXPECT_EQ(m.normal().next_free_time, 600);
  EXPECT_EQ(state.datas(0).total_number(), 15);
  EXPECT_EQ(state.datas(0).next_free_time(), kNow + 600) << "the state keeps the server's value";

  // Copies the earlier reply, so fields not set again keep its values, among them one free draw
  // taken. That uses up the high machine's free draws, while the normal one still had two.
  pro_lottery::SLottery highOne = normalTen;
  highOne.set_lottery_config_id(3);
  highOne.set_next_free_time(-1);
  ASSERT_TRUE(m.apply(highOne));
  EXPECT_EQ(m.high().total_number, 10);
  EXPECT_EQ(m.high().next_free_time, -1);
  EXPECT_EQ(m.high().today_free_number, 0);
  EXPECT_FALSE(m.highFreeNow());
  EXPECT_EQ(state.datas(1).total_number(), 10);

  pro_lottery::SLottery limitedOne = normalTen;
  limitedOne.set_lottery_config_id(5);
  limitedOne.set_today_number(1);
  ASSERT_TRUE(m.apply(limitedOne));
  EXPECT_EQ(m.limitedLabelPrice(), 360);
  EXPECT_EQ(state.datas(2).total_number(), 3);
  // The copied reply does carry kNow + 600 as free time, so the unchanged 123 shows that it is
  // ignored for this machine.
  EXPECT_EQ(state.datas(2).next_free_time(), 123) << "a limited draw leaves the free time";

  // A row that belongs to none of the three machines is turned down with false.
  pro_lottery::SLottery chest = normalTen;
  chest.set_lottery_config_id(9);
  EXPECT_FALSE(m.apply(chest));
}

}  // namespace

namespace {

// Up to six cells use only the even slots, a single row; more take the last slots up to 12, and
// counts above 12 are cut. Each column missing from six shifts the group by 54: seven cells fill
// four columns, so dx is 2 * 54 = 108. A single row also moves by -54 to sit midway between the
// two rows.
TEST(DrawResult, CellsFillTheSlotsFromTheRightAndPopEvenSlotsFirst) {
  struct Case {
    int n;
    std::vector<int> slots, order;
    float dx, dy;
  } cases[] = {
      {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {12, 10, 8, 6, 4, 2, 11, 9, 7, 5, 3, 1}, 0, 0},
      {10, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {12, 10, 8, 6, 4, 11, 9, 7, 5, 3}, 54, 0},
      {7, {6, 7, 8, 9, 10, 11, 12}, {12, 10, 8, 6, 11, 9, 7}, 108, 0},
      {6, {2, 4, 6, 8, 10, 12}, {12, 10, 8, 6, 4, 2}, 0, -54},
      {1, {12}, {12}, 270, -54},
      {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {12, 10, 8, 6, 4, 2, 11, 9, 7, 5, 3, 1}, 0, 0},
      {0, {}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    const auto placed = app::placeResultCells(c.n);
    EXPECT_EQ(placed.slots, c.slots) << c.n;
    EXPECT_EQ(placed.popOrder, c.order) << c.n;
    EXPECT_EQ(placed.dx, c.dx) << c.n;
    EXPECT_EQ(placed.dy, c.dy) << c.n;
  }
}

// Gold is an entry starting with 1, 1. For row 3 all of it is summed, 100 + 250 = 350, and leaves
// the cells. For row 10 only entries equal to the fixed amount leave, counted once however often
// they occur, so 777 stays a cell. Without a row nothing is split off.
TEST(DrawResult, GoldGoesToTheLabel) {
  using R = app::RewardInfo;
  const std::vector<R> machine = {{1, 1, 100}, {5, 60, 1}, {1, 1, 250}, {1, 10001, 2}};
  auto split = app::splitResult(machine, 3, 5000);
  EXPECT_EQ(split.gold, 350) << "every gold entry of a machine draw counts";
  EXPECT_EQ(split.cells, (std::vector<R>{{5, 60, 1}, {1, 10001, 2}}));

  const std::vector<R> chest = {{1, 10003, 1}, {1, 1, 5000}, {1, 1, 777}, {1, 1, 5000}};
  split = app::splitResult(chest, 10, 5000);
  EXPECT_EQ(split.gold, 5000) << "the fixed gold shows once";
  EXPECT_EQ(split.cells, (std::vector<R>{{1, 10003, 1}, {1, 1, 777}}));

  split = app::splitResult(machine, std::nullopt, 0);
  EXPECT_EQ(split.gold, 0);
  EXPECT_EQ(split.cells.size(), 4u);
}

// The slot matters only for row 6 here: quality 5 is revealed in slot 12 but not in 11, while
// quality 6 is revealed in slot 4 too. Rows 3 and 4 reveal quality 4 and 5 pets in slot 3. Without
// a tag there is no reveal.
TEST(DrawResult, WhichPetsReplayTheReveal) {
  struct Case {
    std::optional<int> tag;
    int quality, slot;
    bool reveal;
  } cases[] = {
      {1, 4, 12, true},  {2, 5, 12, false}, {3, 4, 3, true},  {4, 5, 3, true},  {3, 3, 2, false},
      {6, 5, 12, true},  {6, 6, 4, true},   {6, 5, 11, false}, {6, 4, 12, false}, {9, 5, 12, false},
      {std::nullopt, 5, 12, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::revealsPet(c.tag, c.quality, c.slot), c.reveal) << c.tag.value_or(0) << "/" << c.quality;
}

}  // namespace
