// The awaken chest's rules: the daily cap by VIP level, what a single and a ten open count
// against it, the guarantee counters, the payment context of a press and a reply written back
// into the shared lottery record.
#include "app/PackagedTables.h"
#include "app/records/Call/AwakenChest.h"
#include "app/records/DataCenter/ConfigData.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using app::test::packagedTables;

class Chest : public ::testing::Test {
 protected:
  // VIP 0: a cap of 20 opens a day.
  app::AwakenChest& make(int today, int freeUsed, int total, std::int64_t nextFree = -1) {
    state.Clear();
    for (int type = 1; type <= 4; ++type) state.add_datas()->set_lottery_type(type);
    auto* chest = state.mutable_datas(3);
    chest->set_today_number(today);
    chest->set_today_free_number(freeUsed);
    chest->set_total_number(total);
    chest->set_next_free_time(nextFree);
    machine = std::make_unique<app::AwakenChest>(app::AwakenChest::Services{
        &packagedTables(), [this](std::int64_t id) { return held[id]; }, [](std::int64_t id) { return "short:" + std::to_string(id); }, 0});
    machine->build(&state);
    return *machine;
  }
  pro_lottery::SLotteryData state;
  std::map<std::int64_t, std::int64_t> held;
  std::unique_ptr<app::AwakenChest> machine;
};

TEST_F(Chest, ASingleOpenDoesNotCountItselfAgainstTheCapButTenDo) {
  using V = app::AwakenChest::Verdict;
  struct Case {
    int today, freeUsed, tag;
    V expected;
  } cases[] = {
      {20, 0, 9, V::Send},     // exactly at the cap: one more single open is still sent
      {20, 1, 9, V::OverCap},  // the free opens count for a single open
      {20, 0, 10, V::OverCap},
      {11, 0, 10, V::OverCap},  // 21 is above 20
      {10, 0, 10, V::Send},
      {0, 0, 3, V::Ignored},   // not a chest row
  };
  for (const auto& c : cases) EXPECT_EQ(make(c.today, c.freeUsed, 0).press(c.tag), c.expected) << c.today << " " << c.tag;
  EXPECT_EQ(make(0, 0, 0).cap(), 20);
}

TEST_F(Chest, CountersRunFromThePeriodDownAndTheDayLabelStopsAtTheCap) {
  auto& chest = make(25, 0, 9);
  EXPECT_EQ(chest.dayShown(), 20);
  const int period = chest.row(9).special_num_1;
  ASSERT_GT(period, 0);
  EXPECT_EQ(chest.awakeLeft(), period - 9 % period);
  EXPECT_EQ(make(0, 0, 0).awakeLeft(), period) << "the full period right after a guaranteed open";
}

TEST_F(Chest, APressFallsBackOnDiamondsAndTheReplyIsWrittenIntoTheSharedRecord) {
  auto& chest = make(0, 0, 9, 0);
  EXPECT_TRUE(chest.freeNow());
  ASSERT_EQ(chest.press(10), app::AwakenChest::Verdict::Send);
  EXPECT_EQ(chest.lastPress().currency, app::kDiamondItem) << "no keys held";
  EXPECT_EQ(chest.lastPress().need, chest.row(10).diamond_num);
  held[chest.row(9).prop_id] = 1;
  ASSERT_EQ(chest.press(9), app::AwakenChest::Verdict::Send);
  EXPECT_EQ(chest.lastPress().currency, chest.row(9).prop_id);

  pro_lottery::SLottery reply;
  reply.set_lottery_config_id(10);
  reply.set_today_number(10);
  reply.set_today_free_number(0);
  reply.set_next_free_time(-1);
  ASSERT_TRUE(chest.apply(reply));
  EXPECT_EQ(state.datas(3).total_number(), 19);
  EXPECT_EQ(state.datas(3).today_number(), 10);
  EXPECT_FALSE(chest.freeNow());
  reply.set_lottery_config_id(3);
  EXPECT_FALSE(chest.apply(reply)) << "a capsule machine's reply";
}

}  // namespace
