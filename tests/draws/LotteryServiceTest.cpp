// The local server's machines: free draws on its clock, what a draw takes, the guarantee cycle
// and the order of the state records.
#include "LotteryService.h"
#include "SamplePlayer.h"
#include "ServerRules.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The wait between free normal draws, as the server's rules table holds it.
const std::int64_t kFreeDrawSeconds = devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")["free_draw_seconds"];

using devserver::LotteryService;
using devserver::PlayerGoods;

// GoogleTest builds a new fixture for each test, so the clock, the diamonds and the counters of
// draws never carry over from one test to the next. The goods and the service work on the player
// held here, and members are destroyed in reverse order, so the player must stay declared ahead of
// both.
class ServerMachines : public ::testing::Test {
 protected:
  ServerMachines() {
    player.info.set_diamond(3000);
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    std::string error;
    auto tables = devserver::DrawTables::load(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), &error);
    // ASSERT macros return from the function, which a constructor does not allow, hence EXPECT
    // here.
    EXPECT_TRUE(tables) << error;
    // The clock lambda reads the fixture's time at each call, so a test moves the server's time
    // just by changing now. The fixed seed makes the draws repeat from run to run.
    service = std::make_unique<LotteryService>(std::move(tables), *goods, player.vip, [this] { return now; }, 7u);
  }

  pro_lottery::SLottery draw(int row) {
    pro_lottery::CLottery msg;
    msg.set_lottery_config_id(row);
    pro_lottery::SLottery reply;
    // Cleared per draw, so a test sees only the messages pushed by its latest one.
    pushes.clear();
    // The service answers through this callback: the draw's own reply is copied out to be
    // returned, and of everything else only the command number is kept, in the order sent.
    service->handle(game_cmd::CLottery, msg.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (cmd == game_cmd::SLottery)
        reply.CopyFrom(*m);
      else
        pushes.push_back(cmd);
    });
    return reply;
  }

  std::int64_t now = 1'800'000'000;
  devserver::SamplePlayer player;
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<LotteryService> service;
  std::vector<std::uint32_t> pushes;
};

TEST_F(ServerMachines, StateRecordsGoOutInTypeOrder) {
  auto state = service->state();
  ASSERT_EQ(state.datas_size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state.datas(i).lottery_type(), i + 1);
  EXPECT_EQ(state.datas(0).next_free_time(), 0);
  EXPECT_GE(state.datas(2).today_lottery_id(), 5);
  EXPECT_LE(state.datas(2).today_lottery_id(), 8);
}

TEST_F(ServerMachines, NormalFreeDrawWaitsForItsCooldownOnTheServerClock) {
  auto first = draw(1);
  ASSERT_EQ(first.ret(), error_message::SUCCESS);
  EXPECT_EQ(first.today_free_number(), 1);
  EXPECT_EQ(first.next_free_time(), now + kFreeDrawSeconds);
  EXPECT_EQ(first.rewards_size(), 1);
  EXPECT_EQ(player.info.diamond(), 3000) << "a free draw takes nothing";

  // The 3000 diamonds are still there, so this refusal also shows that row 1 does not fall back on
  // diamonds.
  EXPECT_EQ(draw(1).ret(), error_message::PROP_NOTENOUGH) << "no tickets and the free draw not due";
  // One second short of the wait is still refused; the next second, exactly at the due time, is
  // granted.
  now += kFreeDrawSeconds - 1;
  EXPECT_EQ(draw(1).ret(), error_message::PROP_NOTENOUGH);
  now += 1;
  EXPECT_EQ(draw(1).ret(), error_message::SUCCESS);
  now += kFreeDrawSeconds;
  auto third = draw(1);
  EXPECT_EQ(third.today_free_number(), 3);
  EXPECT_EQ(third.next_free_time(), -1) << "three a day";
  // Exactly one day later is the next calendar day wherever the day boundary lies. In the state, 0
  // means a free draw is ready and -1 that none is left today.
  now += 86400;
  EXPECT_EQ(service->state().datas(0).next_free_time(), 0) << "a new day brings them back";
}

TEST_F(ServerMachines, TenDrawsPayInTicketsThenDiamondsAndTheTenthIsGuaranteed) {
  goods->set(PlayerGoods::kItem, 10102, 10, [](auto, auto) {});
  auto onTickets = draw(4);
  ASSERT_EQ(onTickets.ret(), error_message::SUCCESS);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10102), 0);
  EXPECT_EQ(player.info.diamond(), 3000);
  ASSERT_EQ(onTickets.rewards_size(), 10);
  // The high machine's cycle is ten draws: its last draw comes from the guarantee pool.
  const auto& tenth = onTickets.rewards(9);
  EXPECT_EQ(tenth.reward_type(), PlayerGoods::kPet);
  EXPECT_TRUE(tenth.item_id() == 60 || tenth.item_id() == 61) << tenth.item_id();

  auto onDiamonds = draw(4);
  ASSERT_EQ(onDiamonds.ret(), error_message::SUCCESS);
  // The tickets went on the first ten, so this one costs 2520 diamonds and leaves 480, too few for
  // a third. The day's count takes in both kinds of payment: 10 + 10 = 20.
  EXPECT_EQ(player.info.diamond(), 3000 - 2520);
  EXPECT_EQ(onDiamonds.today_number(), 20);
  EXPECT_EQ(draw(4).ret(), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(player.info.diamond(), 480) << "a refused draw takes nothing";
  EXPECT_EQ(service->state().datas(1).total_number(), 20);
}

TEST_F(ServerMachines, PetsArePushedAsNewPetsAndDiamondsAsAPropChange) {
  auto reply = draw(4);
  ASSERT_EQ(reply.ret(), error_message::SUCCESS);
  int pets = 0;
  for (const auto& r : reply.rewards()) pets += r.reward_type() == PlayerGoods::kPet;
  // One push goes out per pet drawn, repeats included; as the player began with none, the pet list
  // grows to the same number.
  EXPECT_EQ(std::count(pushes.begin(), pushes.end(), game_cmd::SNewHero), pets);
  EXPECT_EQ(pushes.front(), game_cmd::SPropChange);
  EXPECT_EQ(goods->heroReply()->hero_size(), pets);
}

TEST_F(ServerMachines, LimitedDrawsRiseInPriceAndStopAtTheCap) {
  const int row = service->state().datas(2).today_lottery_id();
  player.info.set_diamond(100000);
  std::int64_t before = player.info.diamond();
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(draw(row).ret(), error_message::SUCCESS) << i;
    // The price climbs by 80 a draw, from 280 for the first to 1000 for the tenth. All ten cost
    // 6400, so with 100000 diamonds the refusal after them cannot come from a lack of money.
    EXPECT_EQ(before - player.info.diamond(), 200 + 80 * (i + 1)) << i;
    before = player.info.diamond();
  }
  EXPECT_EQ(draw(row).ret(), error_message::TIME_EXCEED) << "ten a day: used up, not a shortage";
  // Picks a row that differs from today's whichever that is: 6 when 5 is offered, otherwise 5. The
  // error differs from the one above, although the day's ten draws are used up here too.
  EXPECT_EQ(draw(row == 5 ? 6 : 5).ret(), error_message::CONFIG_ERROR) << "only the offered row";
}

TEST_F(ServerMachines, ChestOpensFreeOnceThenWithinItsVipCap) {
  auto free = draw(9);
  ASSERT_EQ(free.ret(), error_message::SUCCESS);
  EXPECT_EQ(free.next_free_time(), -1);
  EXPECT_EQ(free.rewards(free.rewards_size() - 1).item_id(), 1) << "the fixed gold comes last";
  // VIP 0: twenty opens a day.
  player.info.set_diamond(100000);
  EXPECT_EQ(draw(10).ret(), error_message::SUCCESS);
  // Row 10 counts as ten opens, so after this loop there have been 1 free + 10 + 9 = 20. The open
  // that follows is the twentieth paid one, and from then on both the single and the ten are
  // refused.
  for (int i = 0; i < 9; ++i) ASSERT_EQ(draw(9).ret(), error_message::SUCCESS) << i;
  // 19 paid opens and the free one make the cap: the single open is still granted.
  EXPECT_EQ(draw(9).ret(), error_message::SUCCESS);
  EXPECT_EQ(draw(9).ret(), error_message::TIME_EXCEED) << "past the cap: used up, not a shortage";
  EXPECT_EQ(draw(10).ret(), error_message::TIME_EXCEED);
}

}  // namespace
