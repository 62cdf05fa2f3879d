/*
 * Checks the earlier stage kinds (lair chests, the gold stage, career stages) by sending
 * serialized requests to the service and comparing the reply codes and the player's goods
 * afterwards. The fixture holds one player's data, which PlayerGoods, TollgateService and
 * OlderStageService all work on, so a test sets up state through info or tollgates and sees it
 * take effect in service. Time comes from the fixture's own clock value, which a test moves by
 * hand. The sweep test is the exception: it talks to a TollgateService of its own.
 */
#include "OlderStageService.h"
#include "TollgateService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"
#include "pro_signin.pb.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using devserver::OlderStageService;

constexpr int kFirstLairBoss = 47002;  // lair 31001: 47001, 47002
constexpr int kOlderStageGoldStage = 48001;      // two tries a day
// 2026-12-29 23:59:00 in the server's zone (UTC+8): a minute before the server's midnight.
constexpr std::int64_t kMinuteBeforeMidnight = 1798473600 + 24 * 3600 - 60;

// The local server's earlier stage kinds over the packaged tables.
class OlderStageServiceTest : public ::testing::Test {
 protected:
  // The clock lambda captures this and reads now at each call, so changing now in a test moves the
  // service's time without building it again.
  OlderStageServiceTest()
      : goods(info, items, heroes, false), tollgates(goods, tables, devserver::ServerRules::of(tables)), service(tables, devserver::ServerRules::of(tables), goods, tollgates, [this] { return now; }) {}

  template <class Reply, class Request>
  Reply ask(std::uint32_t cmd, std::uint32_t replyCmd, const Request& request) {
    Reply reply;
    // -100 marks "no reply came": if the handler sends nothing under replyCmd, the caller's
    // comparison with a real code fails instead of passing on a default value.
    reply.set_ret(-100);
    // The handler may send other messages too; only the one with the expected id is copied, as the
    // others can be of another type.
    const devserver::Send send = [&](std::uint32_t c, const google::protobuf::Message* msg) {
      if (c == replyCmd) reply.CopyFrom(*msg);
    };
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_TRUE(service.handle(cmd, request.SerializeAsString(), send)) << cmd;
    return reply;
  }
  int legendChest(int stage) {
    pro_signin::CFetchLegendReward request;
    request.set_tollgate_id(stage);
    return ask<pro_signin::SFetchLegendReward>(game_cmd::CFetchLegendReward, game_cmd::SFetchLegendReward, request).ret();
  }
  pro_tollgate::SFinishGoldGate quickGold(int stage = kOlderStageGoldStage) {
    pro_tollgate::CFinishGoldGate request;
    request.set_tollgate_id(stage);
    return ask<pro_tollgate::SFinishGoldGate>(game_cmd::CFinishGoldGate, game_cmd::SFinishGoldGate, request);
  }
  // hurt names the tier by its damage threshold, such as 100000; it does not report damage dealt.
  // That total is kept by the service.
  int goldTier(std::int64_t hurt) {
    pro_buy_gold::CFetchGoldReward request;
    request.set_hurt(hurt);
    return ask<pro_buy_gold::SFetchGoldReward>(game_cmd::CFetchGoldReward, game_cmd::SFetchGoldReward, request).ret();
  }

  pro_tollgate::STollgateData stageData() const {
    pro_tollgate::STollgateData data;
    service.addGoldDayTo(data);
    return data;
  }

  // Members are built in declaration order, whatever the initializer list says. Keep the table
  // path and the player messages above goods, tollgates and service, which are constructed from
  // them.
  const std::string tables = testsupport::sourceDir() + "/res/data";
  std::int64_t now = kMinuteBeforeMidnight;
  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  devserver::TollgateService tollgates;
  OlderStageService service;
};

TEST_F(OlderStageServiceTest, ALairChestNeedsItsBossWonAndIsGivenOnce) {
  info.set_diamond(10);
  EXPECT_EQ(legendChest(47001), error_message::ERROR_REQ_ID) << "not a boss stage";
  EXPECT_EQ(legendChest(40003), error_message::ERROR_REQ_ID) << "not a legend stage";
  EXPECT_EQ(legendChest(kFirstLairBoss), error_message::ERROR_NUMBER) << "the boss is not won yet";
  // The win is recorded in tollgates, not in service: the chest check has to see it through the
  // shared object.
  tollgates.recordWin(kFirstLairBoss, 2);
  EXPECT_EQ(legendChest(kFirstLairBoss), error_message::SUCCESS);
  EXPECT_EQ(info.diamond(), 10 + service.legendChestDiamonds());
  EXPECT_EQ(legendChest(kFirstLairBoss), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(info.diamond(), 10 + service.legendChestDiamonds());
}

TEST_F(OlderStageServiceTest, QuickGoldChallengeNeedsLevelSixtyAndATry) {
  info.set_level(59);
  // Starting from zero lets the balance be compared directly with one challenge's payout, 60 *
  // 5000 / 20 = 15000.
  info.set_gold(0);
  EXPECT_EQ(quickGold().ret(), error_message::LEVEL_NOTENOUGH);
  info.set_level(60);
  EXPECT_EQ(quickGold(40003).ret(), error_message::ERROR_REQ_ID) << "only the gold stage";
  const auto first = quickGold();
  ASSERT_EQ(first.ret(), error_message::SUCCESS);
  EXPECT_EQ(first.damage(), 300000) << "5000 a level";
  EXPECT_EQ(first.gold(), first.damage() / 20);
  EXPECT_EQ(info.gold(), first.gold()) << "the server pays the gold it reports";
  // Exactly 1 also shows that the two refused requests above used no try.
  EXPECT_EQ(tollgates.stages().at(kOlderStageGoldStage).times, 1) << "a quick challenge uses a try";
  EXPECT_EQ(quickGold().ret(), error_message::SUCCESS);
  EXPECT_EQ(quickGold().ret(), error_message::TIME_EXCEED) << "two tries a day";
  // The third, refused challenge adds no damage, so the day stands at 600000.
  EXPECT_EQ(service.dayHurt(), 2 * first.damage());
}

TEST_F(OlderStageServiceTest, GoldTiersOpenAtTheirDamageAndAreClaimedOnce) {
  info.set_level(60);
  info.set_gold(0);
  EXPECT_EQ(goldTier(100000), error_message::ERROR_NUMBER) << "no damage yet";
  EXPECT_EQ(goldTier(123), error_message::ERROR_REQ_ID) << "no such tier";
  ASSERT_EQ(quickGold().ret(), error_message::SUCCESS);  // 300000 damage
  // One challenge's payout, 15000. The level stays at 60, so the second challenge pays the same
  // and the last check expects 2 * 15000 + 5000 + 20000 = 55000.
  const std::int64_t paid = info.gold();
  EXPECT_EQ(goldTier(100000), error_message::SUCCESS);
  EXPECT_EQ(info.gold(), paid + 5000);
  EXPECT_EQ(goldTier(100000), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(goldTier(500000), error_message::ERROR_NUMBER) << "300000 does not reach 500000";
  ASSERT_EQ(quickGold().ret(), error_message::SUCCESS);  // 600000 in all
  EXPECT_EQ(goldTier(500000), error_message::SUCCESS);
  EXPECT_EQ(info.gold(), paid * 2 + 5000 + 20000);
}

// The day's damage and claimed tiers go with the stage data and start again at the server's
// midnight, also for a tier that a claim on the new day asks for.
TEST_F(OlderStageServiceTest, TheGoldDayGoesWithTheStageDataAndEndsAtServerMidnight) {
  info.set_level(60);
  ASSERT_EQ(quickGold().ret(), error_message::SUCCESS);  // 300000 damage
  ASSERT_EQ(goldTier(100000), error_message::SUCCESS);
  EXPECT_EQ(stageData().gold_gate_hurt(), 300000);
  EXPECT_EQ(stageData().gold_gate_reward(), 1);

  now += 59;  // 23:59:59 is still the same day
  EXPECT_EQ(stageData().gold_gate_hurt(), 300000);
  // From 23:59:00, 59 seconds and then one more land exactly on 00:00:00, so the new day must
  // begin at midnight itself, not a second later.
  now += 1;
  EXPECT_EQ(stageData().gold_gate_hurt(), 0);
  EXPECT_EQ(stageData().gold_gate_reward(), 0);
  // The answer is the one for missing damage, not REWARD_HAS_BEEN_GOT, so yesterday's claim no
  // longer counts.
  EXPECT_EQ(goldTier(100000), error_message::ERROR_NUMBER) << "no damage on the new day yet";
}

// Several runs in one request stop at the first run the stage's tries or the energy refuse.
TEST_F(OlderStageServiceTest, ASweepOfSeveralRunsStopsWhereTriesOrEnergyEnd) {
  struct Case {
    int times;
    std::int64_t energy;
    int runs;  // expected
    int ret;
  };
  // A run costs 6 energy and the stage gives five tries. With 20 energy, ten asked runs end after
  // three (18 spent, 2 left), and with 100 they end after five. Stopping early is still SUCCESS;
  // an error comes back only when not even the first run can be paid, as with 5 energy.
  for (const Case c : {Case{1, 100, 1, error_message::SUCCESS}, Case{10, 100, 5, error_message::SUCCESS},
                       Case{10, 20, 3, error_message::SUCCESS}, Case{0, 100, 1, error_message::SUCCESS},
                       Case{10, 5, 0, error_message::ENERGY_NOTENOUGH}}) {
    // A new service for each case starts the tries at zero; goods is shared between cases, so the
    // energy is set again below.
    devserver::TollgateService stages(goods, tables, devserver::ServerRules::of(tables));
    stages.recordWin(40003, 3);  // a first win of a main-line stage costs no try
    info.set_energy(c.energy);
    pro_tollgate::CMopUpTollgate request;
    request.set_tollgate_id(40003);
    // For the 0 case the field is left unset, and the request then counts as one run.
    if (c.times != 0) request.set_times(c.times);
    pro_tollgate::SMopUpTollgate reply;
    const devserver::Send send = [&](std::uint32_t cmd, const google::protobuf::Message* msg) {
      if (cmd == game_cmd::SMopUpTollgate) reply.CopyFrom(*msg);
    };
    ASSERT_TRUE(stages.handle(game_cmd::CMopUpTollgate, request.SerializeAsString(), send));
    EXPECT_EQ(reply.ret(), c.ret) << c.times << " runs asked, energy " << c.energy;
    EXPECT_EQ(stages.stages().at(40003).times, c.runs) << c.times << " runs asked, energy " << c.energy;
    EXPECT_EQ(info.energy(), c.energy - 6 * c.runs);
  }
}

// The five tries of a career type are shared by its four difficulties; other stages are not
// this service's to refuse.
TEST_F(OlderStageServiceTest, CareerDifficultiesShareTheirTypesTries) {
  // Here a first win does cost a try: three on 49011 and one on 49012 make four, and the win on
  // 49013 is the fifth.
  for (int win = 0; win < 3; ++win) tollgates.recordWin(49011, 3);
  tollgates.recordWin(49012, 1);
  EXPECT_EQ(service.startRefusal(49014), 0) << "four of five tries used";
  tollgates.recordWin(49013, 2);
  // 49014 was never fought, yet it is refused, since the count belongs to the type and not to the
  // stage.
  for (int stage : {49011, 49012, 49014}) EXPECT_EQ(service.startRefusal(stage), error_message::TIME_EXCEED) << stage;
  EXPECT_EQ(service.startRefusal(49021), 0) << "another career keeps its tries";
  EXPECT_EQ(service.startRefusal(40001), 0);
}

}  // namespace
