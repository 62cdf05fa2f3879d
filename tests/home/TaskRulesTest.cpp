// The order of the main and branch task list and the arithmetic of the epic task.
#include "app/records/Task/EpicTaskRules.h"
#include "app/screens/Task/TaskLayer.h"

#include <gtest/gtest.h>

namespace {

using app::DyTask;

// Keeps the row order, so comparing its result checks the sorting as well as which tasks are
// listed.
std::vector<std::int64_t> ids(const std::vector<app::TaskEntry>& rows) {
  std::vector<std::int64_t> out;
  for (const auto& row : rows) out.push_back(row.record.mission_id);
  return out;
}

// Each map holds statuses 1 to 4, and the ids do not follow the status order, so a list sorted by
// id alone fails the tests.
DyTask::State sampleTasks() {
  DyTask::State s;
  for (const DyTask::Record& r : {DyTask::Record{24, 4, 1}, {21, 1, 0}, {23, 2, 1}, {20, 3, 5}, {22, 2, 0}})
    s.achievesData[r.mission_id] = r;
  for (const DyTask::Record& r : {DyTask::Record{5, 4, 1}, {2, 1, 0}, {3, 3, 3}, {1, 4, 2}, {4, 2, 0}})
    s.tasksData[r.mission_id] = r;
  s.maintaskData[301] = {301, 2, 0};
  return s;
}

TEST(TaskListOrder, MainLineFirstThenDoneTakenNotTakenAndEndedOnlyOnTheSecondTab) {
  const DyTask::State s = sampleTasks();
  const auto first = app::taskRows(1, s);
  // Statuses run 3, 2, 1 behind the main-line row. Tasks 22 and 23 share status 2 and come out by
  // ascending id, although 23 was inserted first.
  EXPECT_EQ(ids(first), (std::vector<std::int64_t>{301, 20, 22, 23, 21}));  // ended 24 left out
  // A failed EXPECT lets the test run on, so an empty list has to stop it before first[0] is read.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first[0].isMain);
  EXPECT_FALSE(first[1].isMain);
  EXPECT_EQ(ids(app::taskRows(2, s)), (std::vector<std::int64_t>{3, 4, 2, 1, 5}));  // ended rows last
}

TEST(TaskListOrder, AnEndedMainLineTaskIsNotListed) {
  DyTask::State s = sampleTasks();
  s.maintaskData[301].status = DyTask::END_TASK;
  EXPECT_EQ(ids(app::taskRows(1, s)).front(), 20);
  EXPECT_TRUE(app::taskRows(1, DyTask::State{}).empty());
}

// Conditions 3, 29 and 30 give 1 whatever the parameter; 0 and 4 give the parameter itself.
TEST(TaskListOrder, YesNoConditionsShowATargetOfOne) {
  const struct {
    std::int64_t finCond, param, target;
  } cases[] = {{3, 7, 1}, {29, 50, 1}, {30, 2, 1}, {0, 50, 50}, {4, 12, 12}};
  for (const auto& c : cases) EXPECT_EQ(app::taskTarget(c.finCond, c.param), c.target) << c.finCond;
}

TEST(EpicTaskRules, PriceAndExtraRewardOfFinishingAtOnce) {
  const struct {
    std::int64_t param, finish, price, reward, cost, extra;
  } cases[] = {
      {10, 4, 5, 100, 30, 1},    // floor(10 x 5 x 6 / 300)
      {10, 0, 30, 100, 300, 10},
      {10, 9, 1, 5, 1, 1},       // a paid completion brings at least one
      {10, 10, 5, 100, 0, 0},    // finished: nothing to pay, nothing extra
      {10, 12, 5, 100, 0, 0},    // progress beyond the target never turns the price negative
  };
  for (const auto& c : cases) {
    // Missing units times the unit price: (10 - 4) x 5 = 30 in the first row.
    EXPECT_EQ(app::epic::completePrice(c.param, c.finish, c.price), c.cost) << c.finish;
    // In the third row the quotient is far below one and would floor to 0, yet 1 is expected
    // because a unit was still paid for.
    EXPECT_EQ(app::epic::extraReward(c.reward, c.param, c.finish, c.price), c.extra) << c.finish;
  }
}

// 401205 gives 12 and 400301 gives 3, its leading zero dropped; 40 has no third digit and gives 0.
TEST(EpicTaskRules, TaskNumberFromTheThirdAndFourthDigits) {
  const struct {
    std::int64_t id;
    int number;
  } cases[] = {{400301, 3}, {401205, 12}, {4010, 10}, {40, 0}};
  for (const auto& c : cases) EXPECT_EQ(app::epic::taskNumber(c.id), c.number) << c.id;
}

// The result is strictly later than the input, in plain multiples of 86400 seconds with no time
// zone shift.
TEST(EpicTaskRules, NextMidnightOfTheDay) {
  constexpr std::int64_t day = 86400;
  EXPECT_EQ(app::epic::nextMidnight(20 * day), 21 * day);  // midnight itself belongs to the new day
  EXPECT_EQ(app::epic::nextMidnight(20 * day + 1), 21 * day);
  EXPECT_EQ(app::epic::nextMidnight(21 * day - 1), 21 * day);
}

}  // namespace
