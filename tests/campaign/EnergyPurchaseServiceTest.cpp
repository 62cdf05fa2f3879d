#include "EnergyPurchaseService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// A purchase names the day's count the client's prompt priced it at; the local server takes it
// only when that is its own count, so a client that forgot its count is never charged a price
// it did not show.
TEST(EnergyPurchaseServiceTest, APurchaseNamingAnotherCountThanTheServersIsRefused) {
  pro_common::PlayerInfo info;
  info.set_diamond(1000);
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods(info, items, heroes, false);
  std::int64_t now = 1798387200 + 12 * 3600;
  devserver::EnergyPurchaseService service(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), goods, [] { return 3; }, [&] { return now; }, 0);
  const auto buy = [&](int named) {
    pro_tollgate::CBuyEnergy request;
    request.set_buy_times(named);
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t cmd, const google::protobuf::Message* msg) {
      if (cmd == game_cmd::SBuyEnergy) ret = static_cast<const pro_tollgate::SBuyEnergy*>(msg)->ret();
    };
    EXPECT_TRUE(service.handle(game_cmd::CBuyEnergy, request.SerializeAsString(), send));
    return ret;
  };
  EXPECT_EQ(buy(0), error_message::SUCCESS);
  const auto afterFirst = info.diamond();
  EXPECT_EQ(buy(0), error_message::ERROR_NUMBER) << "a client that restarted its count at 0";
  EXPECT_EQ(buy(2), error_message::ERROR_NUMBER);
  EXPECT_EQ(info.diamond(), afterFirst) << "refusals take nothing";
  EXPECT_EQ(buy(1), error_message::SUCCESS);
  EXPECT_EQ(service.boughtToday(), 2);
  now += 12 * 3600;  // the server's midnight
  EXPECT_EQ(buy(2), error_message::ERROR_NUMBER);
  EXPECT_EQ(buy(0), error_message::SUCCESS);
}

}  // namespace
