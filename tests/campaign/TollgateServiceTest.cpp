/*
 * Tests the local server's stage records: wins, stars, daily tries and the two kinds of chest.
 * Wins are entered directly with recordWin, while claims and data queries go through ask(), which
 * sends a serialized request to handle() and catches the reply, so the message path is tested as
 * well. Rewards are paid through PlayerGoods into the fixture's own player info, where the tests
 * read the gold. The rules and tables come from a small data folder of the tests, so the expected
 * numbers do not depend on the packaged tables.
 */
#include "TollgateService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using devserver::TollgateService;

// The local server over a chapter of two ordinary lairs (last stages 1002 and 1003) and a hidden
// one (1101); stage 1001 has a chest.
class TollgateServiceTest : public ::testing::Test {
 protected:
  TollgateServiceTest()
      : goods(info, items, heroes, false), service(goods, testsupport::sourceDir() + "/tests/campaign/data", devserver::ServerRules::of(testsupport::sourceDir() + "/tests/campaign/data")) {}

  // Sends one request and returns a copy of the message that comes back under replyCmd. Messages
  // under other commands are ignored, and without a match the result is an empty Reply, so a
  // missing answer shows up in the caller's checks. Reply must be the type that the server sends
  // under that command.
  template <class Reply>
  Reply ask(std::uint32_t cmd, const google::protobuf::Message& request, std::uint32_t replyCmd) {
    Reply reply;
    const devserver::Send send = [&](std::uint32_t out, const google::protobuf::Message* msg) {
      if (out == replyCmd && msg != nullptr) reply.CopyFrom(*msg);
    };
    EXPECT_TRUE(service.handle(cmd, request.SerializeAsString(), send));
    return reply;
  }
  pro_tollgate::SGetChapterReward claim(int chapter, int pos) {
    pro_tollgate::CGetChapterReward request;
    request.set_chapter_id(chapter);
    request.set_pos(pos);
    return ask<pro_tollgate::SGetChapterReward>(game_cmd::CGetChapterReward, request, game_cmd::SGetChapterReward);
  }

  // Declaration order counts here: goods is constructed from the three records above it and
  // service from goods, and members are initialised in the order in which they are declared.
  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  TollgateService service;
};

TEST_F(TollgateServiceTest, WinsKeepTheBestResultAndUseTriesAfterTheFirstClear) {
  service.recordWin(1002, 2);
  EXPECT_EQ(service.stages().at(1002).times, 0) << "a main-line first clear is free";
  // The weaker and the better win each use a try, giving 2, while the stars keep the maximum of 2,
  // 1 and 3.
  service.recordWin(1002, 1);
  service.recordWin(1002, 3);
  EXPECT_EQ(service.stages().at(1002).times, 2);
  EXPECT_EQ(service.stages().at(1002).stars, 3);
  service.recordWin(1002, 0);
  EXPECT_EQ(service.stages().at(1002).times, 2) << "a lost battle is no win";
  service.recordWin(1101, 2);
  EXPECT_EQ(service.stages().at(1101).times, 1) << "other kinds use a try from the first win";
  service.recordWin(99999, 3);
  EXPECT_EQ(service.stages().count(99999), 0u) << "a stage of no table";

  const auto data = ask<pro_tollgate::STollgateData>(game_cmd::CTollgateData, pro_tollgate::CTollgateData(), game_cmd::STollgateData);
  // The reply is more than a list of wins: it holds three stages although wins were kept for just
  // 1002 and 1101.
  ASSERT_EQ(data.tollgate_datas_size(), 3);
  EXPECT_EQ(data.tollgate_datas(0).tollgate_id(), 1002);
  EXPECT_EQ(data.tollgate_datas(0).star_result_size(), 3);
}

TEST_F(TollgateServiceTest, StarChestsNeedTheirStarsAndAreGrantedOnce) {
  service.recordWin(1002, 3);
  service.recordWin(1101, 3);
  EXPECT_EQ(service.chapterStars(10001), 3) << "hidden lairs do not count";
  // Chest positions count from 1. The refused claims come before the first valid one, so the gold
  // of exactly 1000 further down also shows that they paid nothing.
  EXPECT_EQ(claim(10001, 2).ret(), error_message::ERROR_NUMBER) << "6 stars needed";
  EXPECT_EQ(claim(77777, 1).ret(), error_message::ERROR_REQ_ID);
  const auto first = claim(10001, 1);
  EXPECT_EQ(first.ret(), error_message::SUCCESS);
  ASSERT_EQ(first.rewards_size(), 1);
  EXPECT_EQ(info.gold(), 1000);
  EXPECT_EQ(claim(10001, 1).ret(), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(info.gold(), 1000);

  // Raises the chapter to 3 + 3 = 6 stars, enough for the second chest but not for the third at 9.
  service.recordWin(1003, 3);
  const auto all = ask<pro_tollgate::SGetAllChapterReward>(game_cmd::CGetAllChapterReward,
                                                           pro_tollgate::CGetAllChapterReward(), game_cmd::SGetAllChapterReward);
  EXPECT_EQ(all.ret(), error_message::SUCCESS);
  // Chest 1 paid 1000 earlier and chest 2 adds 2000. Paying the first one again would give 4000.
  EXPECT_EQ(info.gold(), 3000) << "chest 2 only: 6 of 9 stars";
  EXPECT_EQ(service.claimedChests(10001), (std::vector<int>{1, 2}));
  const auto chapters = ask<pro_tollgate::SChapterData>(game_cmd::CChapterData, pro_tollgate::CChapterData(), game_cmd::SChapterData);
  ASSERT_EQ(chapters.chapter_datas_size(), 1);
  EXPECT_EQ(chapters.chapter_datas(0).rewarded_idx_size(), 2);
}

TEST_F(TollgateServiceTest, StageChestsWaitForTheWinAndAreGrantedOnce) {
  pro_tollgate::CGetTollgateExtraReward request;
  const auto chest = [&](int stage) {
    // The request object is shared by the calls, so the stage is set anew each time.
    request.set_tollgate_id(stage);
    return ask<pro_tollgate::SGetTollgateExtraReward>(game_cmd::CGetTollgateExtraReward, request, game_cmd::SGetTollgateExtraReward).ret();
  };
  EXPECT_EQ(chest(1002), error_message::ERROR_REQ_ID) << "no chest on the stage";
  EXPECT_EQ(chest(1001), error_message::ERROR_NUMBER) << "not won yet";
  service.recordWin(1001, 1);
  EXPECT_EQ(chest(1001), error_message::SUCCESS);
  EXPECT_EQ(info.gold(), 50);
  EXPECT_EQ(chest(1001), error_message::REWARD_HAS_BEEN_GOT);
  // The record itself shows that the chest is gone: extra_reward is 0 after the claim.
  EXPECT_EQ(service.stages().at(1001).extra_reward, 0);
}

TEST_F(TollgateServiceTest, EliteWinsSpendTheDaysAllowanceAndAHiddenStageIsWonOnce) {
  // 0 means that the battle may start; other values are the error code to send back.
  EXPECT_EQ(service.startRefusal(2001), 0);
  service.recordWin(2001, 2);
  EXPECT_EQ(service.stages().at(2001).times, 1) << "an elite first clear uses a try";
  service.recordWin(1101, 3);
  EXPECT_EQ(service.eliteTimes(), 1) << "the hidden stage is not an elite fight";
  EXPECT_EQ(service.startRefusal(1101), error_message::ERROR_REQ_ID) << "won once";
  service.recordWin(2002, 1);
  EXPECT_EQ(service.startRefusal(2002), error_message::TIME_EXCEED) << "two elite fights a day at VIP 0";
  // Stage 2001 was won just once, yet it is refused too, because the allowance is one count shared
  // by the elite stages: 2001 and 2002 together make two.
  EXPECT_EQ(service.startRefusal(2001), error_message::TIME_EXCEED) << "for every elite stage";
  EXPECT_EQ(service.startRefusal(1003), 0) << "main-line stages are not counted";
  const auto data = ask<pro_tollgate::STollgateData>(game_cmd::CTollgateData, pro_tollgate::CTollgateData(), game_cmd::STollgateData);
  EXPECT_EQ(data.elite_tollgate_times(), 2);
}

TEST_F(TollgateServiceTest, ANewServerDayGivesTheTriesBackAndKeepsTheStarsAndTheOnceOnlyWins) {
  // 23:59:59 and then midnight of the server's day (UTC+8).
  constexpr std::int64_t kLastSecond = 1'699'977'599;
  std::int64_t now = kLastSecond - 3600;
  // The lambda refers to the local variable, so assigning to now moves the service's clock. It is
  // installed before the first win so that the wins belong to the test's day and not to the real
  // one.
  service.setClock([&now] { return now; });
  service.recordWin(2001, 2);
  service.recordWin(2002, 3);
  service.recordWin(1101, 3);
  // Gives the midnight reset a purchase to clear; reset_times is checked for 0 below.
  ASSERT_TRUE(service.buyBackTries(2001));
  service.recordWin(2001, 1);
  now = kLastSecond;
  EXPECT_EQ(service.startRefusal(2001), error_message::TIME_EXCEED) << "the same day";

  now = kLastSecond + 1;
  // Nothing tells the service that the day has changed. Being asked after midnight is enough for
  // it to drop the old counts.
  EXPECT_EQ(service.startRefusal(2001), 0) << "a new day";
  EXPECT_EQ(service.eliteTimes(), 0);
  for (const int stage : {2001, 2002, 1101}) {
    EXPECT_EQ(service.stages().at(stage).times, 0) << stage;
    EXPECT_EQ(service.stages().at(stage).reset_times, 0) << stage;
  }
  EXPECT_EQ(service.stages().at(2002).stars, 3) << "stars stay";
  // The tries of 1101 are back at 0 and it is still refused, so the refusal rests on the recorded
  // win and not on the tries used.
  EXPECT_EQ(service.startRefusal(1101), error_message::ERROR_REQ_ID) << "a hidden stage stays won";
  const auto data = ask<pro_tollgate::STollgateData>(game_cmd::CTollgateData, pro_tollgate::CTollgateData(), game_cmd::STollgateData);
  EXPECT_EQ(data.elite_tollgate_times(), 0);
  service.recordWin(2001, 1);
  EXPECT_EQ(service.stages().at(2001).times, 1) << "the new day counts from its first win";
}

}  // namespace
