// The local server's summoning draws: the free single draw once per server day, prices and the
// ten draw's guarantee, the day's material pool only, and the time-limited draw's materials.
#include "SamplePlayer.h"
#include "SummonService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "pro_lottery.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using devserver::PlayerGoods;

// Monday 2026-12-28 12:00 in the server's zone.
constexpr std::int64_t kMondayNoon = 1798387200 + 12 * 3600;
// The time-limited summon runs three days from the server's start.
constexpr std::int64_t kWindow = 259200;

// A test asks the service by command id, as a client would, starting from a stock of 3000 diamonds
// with no items and no pets.
class ServerSummons : public ::testing::Test {
 protected:
  ServerSummons() {
    player.info.set_diamond(3000);
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    // The clock lambda reads now when it is called, so a test moves the server's time just by
    // assigning now. The goods are made first because the service is handed a reference to them.
    service = std::make_unique<devserver::SummonService>(testsupport::sourceDir() + "/res/data", *goods, [this] { return now; }, 3u, kWindow);
  }

  template <class Reply, class Request>
  Reply ask(std::uint32_t cmd, std::uint32_t replyCmd, const Request& msg) {
    Reply reply;
    // Messages with another command id are skipped, as CopyFrom aborts on a message of a different
    // type. If none matches, a default reply comes back; handled keeps what the service itself
    // answered.
    handled = service->handle(cmd, msg.SerializeAsString(), [&](std::uint32_t c, const google::protobuf::Message* m) {
      if (c == replyCmd) reply.CopyFrom(*m);
    });
    return reply;
  }
  pro_lottery::SLottery draw(const std::string& type) {
    pro_lottery::CLottery msg;
    msg.set_lottery_type(type);
    return ask<pro_lottery::SLottery>(game_cmd::CLottery, game_cmd::SLottery, msg);
  }
  pro_lottery::SLimitLottery limit(int configId) {
    pro_lottery::CLimitLottery msg;
    msg.set_config_id(configId);
    return ask<pro_lottery::SLimitLottery>(game_cmd::CLimitLottery, game_cmd::SLimitLottery, msg);
  }
  std::int64_t diamonds() const { return goods->count(PlayerGoods::kItem, 2); }

  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};
  std::int64_t now = kMondayNoon;
  bool handled = false;
  devserver::SamplePlayer player;
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<devserver::SummonService> service;
};

TEST_F(ServerSummons, TheFreeSingleDrawComesOncePerServerDay) {
  EXPECT_EQ(draw("DIAMOND_FREE").ret(), error_message::SUCCESS);
  EXPECT_EQ(diamonds(), 3000);
  const auto again = draw("DIAMOND_FREE");
  EXPECT_EQ(again.ret(), error_message::TIME_EXCEED);
  EXPECT_EQ(again.rewards_size(), 0);
  // Midnight is twelve hours after the first draw. One second before it the draw is still refused,
  // and at midnight it is free again, so the limit follows the calendar day and not a span of 24
  // hours.
  now = kMondayNoon + 12 * 3600 - 1;  // 23:59:59
  EXPECT_EQ(draw("DIAMOND_FREE").ret(), error_message::TIME_EXCEED);
  now = kMondayNoon + 12 * 3600;  // the next server midnight
  EXPECT_EQ(draw("DIAMOND_FREE").ret(), error_message::SUCCESS);
}

TEST_F(ServerSummons, PaidDrawsTakeTheirPriceAndTheTenthDiamondDrawIsAPet) {
  EXPECT_EQ(draw("DIAMOND_ONCE").rewards_size(), 1);
  EXPECT_EQ(diamonds(), 3000 - 280);
  // The single draw left 3000 - 280 = 2720 diamonds and the ten takes 2520, leaving 200, too
  // little for the second ten below. This ten makes up draws 2 to 11, which puts draw 10 at index
  // 8.
  const auto ten = draw("DIAMOND_TEN");
  ASSERT_EQ(ten.ret(), error_message::SUCCESS);
  ASSERT_EQ(ten.rewards_size(), 10);
  EXPECT_EQ(diamonds(), 3000 - 280 - 2520);
  // The tenth diamond draw in all (the ninth of this ten) comes from the guaranteed pool.
  EXPECT_EQ(ten.rewards(8).reward_type(), PlayerGoods::kPet);
  EXPECT_EQ(service->diamondDraws(), 11);
  const auto refused = draw("DIAMOND_TEN");
  EXPECT_EQ(refused.ret(), error_message::DIAMOND_NOTENOUGH);
  EXPECT_EQ(refused.rewards_size(), 0);
  EXPECT_EQ(diamonds(), 200);
}

TEST_F(ServerSummons, OnlyTheDaysMaterialPoolIsOpenAndItTakesItsMaterials) {
  // The Saber draw takes five of the first material and both of the second: 6 becomes 1 and 2
  // becomes 0. The one piece left over lets the last check see whether a refused draw took a part
  // of its price.
  goods->set(PlayerGoods::kItem, 30023, 6, ignore);
  goods->set(PlayerGoods::kItem, 30024, 2, ignore);
  EXPECT_EQ(draw("LOTTERY_LANCER").ret(), error_message::CONFIG_ERROR) << "Tuesday's pool on a Monday";
  EXPECT_EQ(draw("LOTTERY_SABER").ret(), error_message::SUCCESS);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 30023), 1);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 30024), 0);
  EXPECT_EQ(draw("LOTTERY_SABER").ret(), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 30023), 1) << "a refused draw takes nothing";
}

TEST_F(ServerSummons, TheTimeLimitedDrawGivesTheChosenServant) {
  goods->set(PlayerGoods::kItem, 30023, 3, ignore);
  goods->set(PlayerGoods::kItem, 30024, 2, ignore);
  goods->set(PlayerGoods::kItem, 30025, 1, ignore);
  const auto got = limit(1);
  ASSERT_EQ(got.ret(), error_message::SUCCESS);
  ASSERT_EQ(got.rewards_size(), 1);
  EXPECT_EQ(got.rewards(0).reward_type(), PlayerGoods::kPet);
  EXPECT_EQ(got.rewards(0).item_id(), 60);
  EXPECT_EQ(goods->heroReply()->hero_size(), 1);
  // The first draw used up materials, so the same row now fails for want of them. Row 99 fails as
  // unknown with that same stock, so the row is looked up before the materials are counted.
  EXPECT_EQ(limit(1).ret(), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(limit(99).ret(), error_message::CONFIG_ERROR);
}

TEST_F(ServerSummons, TheTimeLimitedDrawIsRefusedOnceTheSummonHasEnded) {
  goods->set(PlayerGoods::kItem, 30023, 3, ignore);
  goods->set(PlayerGoods::kItem, 30024, 2, ignore);
  goods->set(PlayerGoods::kItem, 30025, 1, ignore);
  const struct {
    std::int64_t at, end;
  } moments[] = {{kMondayNoon + kWindow - 1, kMondayNoon + kWindow}, {kMondayNoon + kWindow, 0}};
  // The end is reported up to the last second and turns to 0 at the end moment itself, so the
  // window excludes its end. The loop leaves now at that second moment, which the limit(1) call
  // below depends on.
  for (const auto& m : moments) {
    now = m.at;
    EXPECT_EQ(service->limitWindowEnd(), m.end) << m.at;
  }
  EXPECT_EQ(limit(1).ret(), error_message::ACTIVE_NOT_OPEN);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 30023), 3) << "a refused draw takes nothing";
  EXPECT_EQ(goods->heroReply()->hero_size(), 0);
}

TEST_F(ServerSummons, ACapsuleDrawRowIsLeftToTheCapsuleMachines) {
  pro_lottery::CLottery msg;
  // Just the row id is set and the type stays empty. The service answers false for such a request,
  // leaving it for another handler.
  msg.set_lottery_config_id(3);
  ask<pro_lottery::SLottery>(game_cmd::CLottery, game_cmd::SLottery, msg);
  EXPECT_FALSE(handled);
}

}  // namespace
