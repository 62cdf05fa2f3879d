#include "HiddenStageService.h"
#include "TollgateService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// The local server's purchases of a hidden stage's tries over the packaged tables (VIP 0: two a
// day, at 20 and 40 diamonds).
class HiddenStageServiceTest : public ::testing::Test {
 protected:
  HiddenStageServiceTest()
      : goods(info, items, heroes, false),
        tollgates(goods, tables, devserver::ServerRules::of(tables)),
        service(tables, goods, tollgates, [this] { return vip; }, [this] { return now; }) {
    tollgates.recordWin(40002, 3);
    tollgates.recordWin(40002, 3);  // a try used
  }

  int buy(int stage) {
    pro_tollgate::CBuyHidenTollgate request;
    request.set_tollgate_id(stage);
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t cmd, const google::protobuf::Message* msg) {
      if (cmd == game_cmd::SBuyHidenTollgate) ret = static_cast<const pro_tollgate::SBuyHidenTollgate*>(msg)->ret();
    };
    EXPECT_TRUE(service.handle(game_cmd::CBuyHidenTollgate, request.SerializeAsString(), send));
    return ret;
  }

  const std::string tables = testsupport::sourceDir() + "/res/data";
  int vip = 0;
  std::int64_t now = 1798387200 + 12 * 3600;  // noon of a server day (UTC+8)
  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  devserver::TollgateService tollgates;
  devserver::HiddenStageService service;
};

TEST_F(HiddenStageServiceTest, RefusalsTakeNothingAndAcceptedPurchasesEmptyTheTries) {
  info.set_diamond(30);
  EXPECT_EQ(buy(99999), error_message::ERROR_REQ_ID) << "a stage the player has no record of";
  EXPECT_EQ(buy(40002), error_message::SUCCESS);
  EXPECT_EQ(info.diamond(), 10);
  EXPECT_EQ(tollgates.stages().at(40002).times, 0);
  EXPECT_EQ(tollgates.stages().at(40002).reset_times, 1);
  EXPECT_EQ(buy(40002), error_message::DIAMOND_NOTENOUGH) << "the second costs 40";
  EXPECT_EQ(info.diamond(), 10);
  info.set_diamond(1000);
  EXPECT_EQ(buy(40002), error_message::SUCCESS);
  EXPECT_EQ(buy(40002), error_message::VIP_LEVEL_NOTENOUGH) << "VIP 0 allows two a day";
  EXPECT_EQ(info.diamond(), 960);
  EXPECT_EQ(service.boughtToday(), 2);
  vip = 3;
  EXPECT_EQ(buy(40002), error_message::SUCCESS) << "a higher VIP level allows a third, at 80";
  EXPECT_EQ(info.diamond(), 880);
}

// The day's purchases start again at the server's midnight, whether or not the server ran
// across it: the first purchase of the new day is allowed again, at the first price.
TEST_F(HiddenStageServiceTest, TheDaysCountStartsAgainAtTheServersMidnight) {
  info.set_diamond(1000);
  EXPECT_EQ(buy(40002), error_message::SUCCESS);
  EXPECT_EQ(buy(40002), error_message::SUCCESS);
  EXPECT_EQ(buy(40002), error_message::VIP_LEVEL_NOTENOUGH);
  EXPECT_EQ(info.diamond(), 940);
  now += 12 * 3600 - 1;  // 23:59:59
  EXPECT_EQ(buy(40002), error_message::VIP_LEVEL_NOTENOUGH);
  now += 1;
  EXPECT_EQ(service.boughtToday(), 0);
  EXPECT_EQ(buy(40002), error_message::SUCCESS);
  EXPECT_EQ(info.diamond(), 920) << "the first purchase's price, 20";
  EXPECT_EQ(service.boughtToday(), 1);
}

}  // namespace
