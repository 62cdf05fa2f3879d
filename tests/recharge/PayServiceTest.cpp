// The local server's purchases: an order is credited once, priced by its product and only to a
// logged-in account; the push carries the totals after it; the cards pay once a day and the
// first-recharge gift once for good.
#include "PayService.h"
#include "SamplePlayer.h"
#include "ShopService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_shop.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

using devserver::PayService;
using devserver::PlayerGoods;

// The goods and pay services work on this fixture's player, so a test can read the result of a
// purchase straight from player.info. The player is declared before both services and therefore
// outlives them.
class ServerPay : public ::testing::Test {
 protected:
  ServerPay() {
    // Known starting totals, so that the sums expected in the tests can be worked out by hand.
    player.info.set_diamond(100);
    player.info.set_charge(0);
    player.vip.set_vip_level(0);
    player.vip.set_vip_exp(0);
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    // The clock reads the member at each call, which lets a test move the time forward after the
    // service is built.
    pay = std::make_unique<PayService>(*goods, player.info, player.vip, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), [this] { return now; });
  }

  devserver::Send recorder() {
    return [this](std::uint32_t cmd, const google::protobuf::Message* m) {
      // The reference cast throws std::bad_cast if the command arrives with another message type,
      // so a mismatch cannot pass unnoticed.
      if (cmd == game_cmd::SPaySuccess) pushes.push_back(dynamic_cast<const pro_player::SPaySuccess&>(*m));
      // Replies of different types are read through reflection: whichever message has a field
      // named ret updates lastRet, and the others leave it alone.
      if (m && m->GetDescriptor()->FindFieldByName("ret")) {
        const auto* field = m->GetDescriptor()->FindFieldByName("ret");
        lastRet = m->GetReflection()->GetInt32(*m, field);
      }
    };
  }
  // Goes straight to credit, past the endpoint and its session lookup, so the session text here
  // does not have to match a login.
  PayService::Answer buy(int product, std::int64_t money, const std::string& order) {
    return pay->credit({"player", order, product, money, "session"}, recorder());
  }
  int request(std::uint32_t cmd) {
    // Reset first, so that a request which gets no reply returns -1 and not the code of the
    // request before it.
    lastRet = -1;
    pay->handle(cmd, "", recorder());
    return lastRet;
  }

  devserver::SamplePlayer player = devserver::SamplePlayer::make(1, 1);
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<PayService> pay;
  std::vector<pro_player::SPaySuccess> pushes;
  int lastRet = -1;
  std::int64_t now = 1798790400;  // a server midnight (UTC+8) plus 16 hours
};

TEST_F(ServerPay, AnOrderIsCreditedOnceAndPricedByItsProduct) {
  EXPECT_EQ(buy(9, 6, "1_player_7_9_100").ret, 0);
  EXPECT_EQ(buy(9, 6, "1_player_7_9_100").ret, 4) << "the same order id again";
  // A new order id, so the refusal comes from the price: product 9 costs 6, not 1.
  EXPECT_EQ(buy(9, 1, "1_player_8_9_100").ret, 3) << "another price than the product's";
  EXPECT_EQ(buy(42, 6, "1_player_9_42_100").ret, 2) << "no such product";
  // The three refused orders sent no push; the record count and the charge below also show just
  // the first purchase.
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pay->records().at(9).times, 1);
  EXPECT_EQ(player.info.charge(), 6);
}

// The push holds the totals after the purchase; the extra diamonds depend on the purchases of
// the product before it (product 8: 300 base, 20 regular, 300 first, 100 second).
TEST_F(ServerPay, ThePushCarriesTheTotalsWithTheFirstAndSecondExtras) {
  struct Case {
    std::int64_t gained;
  };
  // Starting from 100, the purchases add 620, 420 and 320 diamonds, so the pushes must carry 720,
  // 1140 and 1460.
  const Case cases[] = {{300 + 20 + 300}, {300 + 20 + 100}, {300 + 20}};
  std::int64_t diamonds = 100;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // Each round needs its own order id, otherwise the second purchase would be refused as a
    // repeat.
    ASSERT_EQ(buy(8, 30, "order-" + std::to_string(k)).ret, 0);
    diamonds += cases[k].gained;
    ASSERT_EQ(pushes.size(), k + 1);
    EXPECT_EQ(pushes.back().diamond(), diamonds) << "purchase " << k + 1;
    EXPECT_EQ(pushes.back().pay_data().times(), static_cast<int>(k + 1));
    EXPECT_EQ(player.info.diamond(), diamonds);
  }
  // Three purchases at 30 make 90, and each unit of money gives 10 VIP experience, hence 900 on
  // the next line.
  EXPECT_EQ(pushes.back().charge(), 90);
  EXPECT_EQ(pushes.back().vip_exp(), 900);
  EXPECT_EQ(pushes.back().vip_level(), 3) << "900 experience reaches level 3 exactly";
}

TEST_F(ServerPay, VipLevelFollowsTheRechargedTotal) {
  // The argument is the experience total. Each threshold is tested one below and exactly on it (99
  // and 100, 6399 and 6400), and a total far beyond the table stays at level 16.
  EXPECT_EQ(pay->vipLevelOf(0), 0);
  EXPECT_EQ(pay->vipLevelOf(99), 0);
  EXPECT_EQ(pay->vipLevelOf(100), 1);
  EXPECT_EQ(pay->vipLevelOf(6399), 7);
  EXPECT_EQ(pay->vipLevelOf(6400), 8);
  EXPECT_EQ(pay->vipLevelOf(10'000'000), 16);
}

TEST_F(ServerPay, TheEndpointCreditsOnlyTheLiveSessionOfTheAccountAndRefusesBadQueries) {
  auto endpoint = pay->endpoint();
  // Atomic because this thread clears it while the server thread reads it.
  std::atomic<bool> running = true;
  // The server thread: the account "player" is logged in with the session "live", "someone" is not.
  std::thread server([&] {
    while (running) {
      // The lookup turns an account and token into the sender of its live session. Returning
      // nothing means no such session, and the order is answered with 6.
      pay->creditQueued([this](const std::string& user, const std::string& token) -> std::optional<devserver::Send> {
        if (user == "player" && token == "live") return recorder();
        return std::nullopt;
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const auto answer = [&](std::map<std::string, std::string> query) {
    return nlohmann::json::parse(endpoint(query)).at("ret").get<int>();
  };
  const auto order = [](const char* id, const char* user, const char* money, std::optional<std::string> session) {
    std::map<std::string, std::string> query{{"order_id", id}, {"user_id", user}, {"product_id", "9"}};
    // A null money leaves the field out of the query, which is a different case from a value that
    // is not a number.
    if (money) query["money"] = money;
    // No value omits the field and gives 7, while an empty string sends it empty and gives 6.
    if (session) query["session_token"] = *session;
    return query;
  };
  EXPECT_EQ(answer(order("a", "player", "6", "live")), 0);
  EXPECT_EQ(answer(order("b", "someone", "6", "live")), 6) << "an account without a session";
  EXPECT_EQ(answer(order("e", "player", "6", "stale")), 6) << "another session than the live one";
  EXPECT_EQ(answer(order("f", "player", "6", "")), 6) << "no session named";
  EXPECT_EQ(answer(order("g", "player", "6", std::nullopt)), 7) << "a query without its session";
  EXPECT_EQ(answer(order("", "player", "6", "live")), 7) << "an empty order id is a bad request";
  EXPECT_EQ(answer(order("c", "player", "6x", "live")), 7);
  EXPECT_EQ(answer(order("d", "player", nullptr, "live")), 7);
  // A product id past int is a bad request, not the product it would wrap to.
  const std::pair<const char*, int> products[] = {{"2147483647", 2}, {"2147483648", 7}, {"4294967297", 7}};
  for (const auto& [product, ret] : products) {
    // The product text doubles as the order id, so the three queries do not repeat one another.
    auto query = order(product, "player", "6", "live");
    query["product_id"] = product;
    EXPECT_EQ(answer(query), ret) << "product " << product;
  }
  running = false;
  // After the join no other thread can write to pushes, so it can be read below; only order "a"
  // should be in it.
  server.join();
  EXPECT_EQ(pushes.size(), 1u);
}

// Cards pay their daily diamonds once a server day; each claim of the month card uses a day.
TEST_F(ServerPay, CardsPayOnceADayAndTheMonthCardCountsItsDays) {
  EXPECT_EQ(request(game_cmd::CFetchMonthCardReward), error_message::ERROR_REQ_ID) << "no card yet";
  ASSERT_EQ(buy(2, 25, "month").ret, 0);
  EXPECT_EQ(pay->records().at(2).monthCardDay, 30);
  // Taken after the purchase, so the 120 below is the claim alone and not the diamonds that came
  // with the card.
  const auto before = player.info.diamond();
  EXPECT_EQ(request(game_cmd::CFetchMonthCardReward), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), before + 120);
  EXPECT_EQ(request(game_cmd::CFetchMonthCardReward), error_message::REWARD_HAS_BEEN_GOT);
  // One day is used by the successful claim; the refused second one leaves the count at 29.
  EXPECT_EQ(pay->records().at(2).monthCardDay, 29);
  // The clock started at 16:00 server time, so eight hours more land exactly on midnight, which
  // must already count as the new day.
  now += 8 * 3600;  // past the server's midnight
  EXPECT_EQ(request(game_cmd::CFetchMonthCardReward), error_message::SUCCESS);
  EXPECT_EQ(pay->records().at(2).monthCardDay, 28);
  // Holding the month card does not open the claim of the permanent one.
  EXPECT_EQ(request(game_cmd::CFetchPermanentCardReward), error_message::ERROR_REQ_ID);
}

TEST_F(ServerPay, TheFirstRechargeGiftNeedsAPurchaseAndIsTakenOnce) {
  EXPECT_EQ(request(game_cmd::CFetchFirstPayReward), error_message::ERROR_REQ_ID);
  ASSERT_EQ(buy(1, 98, "card").ret, 0);
  // Read after the purchase, so that only the gift is measured.
  const auto before = player.info.diamond();
  EXPECT_EQ(request(game_cmd::CFetchFirstPayReward), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), before + 100) << "the gift's diamonds";
  EXPECT_TRUE(pay->firstPayRewardTaken());
  EXPECT_EQ(request(game_cmd::CFetchFirstPayReward), error_message::REWARD_HAS_BEEN_GOT);
}

// The static shops' price steps, rounded up from the decimal multiplier.
TEST(ServerShopPrices, StepsAndDecimalMultipliers) {
  const auto row = [](std::int64_t price, nlohmann::json steps, nlohmann::json factors) {
    return nlohmann::json{{"price", price}, {"price_buy_times", steps}, {"price_change", factors}};
  };
  struct Case {
    nlohmann::json goods;
    std::int64_t ordinal, price;
  };
  // With steps 1, 5 and 10, the 4th purchase still costs 100, the 5th 150 and the 12th 200. Where
  // the steps start at 3, the 1st purchase already takes the first multiplier. 15 at 1.5 is 22.5
  // and rounds up to 23, but 100 at 1.1 must stay 110, although the product in doubles is slightly
  // above it.
  const Case cases[] = {
      {row(100, {1, 5, 10}, {1, 1.5, 2}), 4, 100}, {row(100, {1, 5, 10}, {1, 1.5, 2}), 5, 150},
      {row(100, {1, 5, 10}, {1, 1.5, 2}), 12, 200}, {row(100, {3, 6}, {1.5, 2}), 1, 150},
      {row(15, {1}, {1.5}), 1, 23},                 {row(100, {1}, {1.1}), 1, 110},
      // Binary fractions add no unit at large prices either: the client shows these prices.
      {row(11000000, {1}, {2.2}), 1, 24200000},     {row(3000000, {1}, {1.15}), 1, 3450000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(devserver::ShopService::priceOf(c.goods, c.ordinal), c.price) << c.goods.dump() << " #" << c.ordinal;
}

// A purse the shop shows as just enough pays on the server: goods of 11000000 gold at x2.2,
// which the client prices 24200000 (no shipped row is priced so, hence the fixture row).
TEST(ServerShop, APurseThatTheShopShowsAsEnoughPays) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("shop-fixture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The service reads its tables from one folder, so the shipped ones are copied beside the single
  // table that is replaced.
  for (const char* table : {"st_random_shop", "st_shop_info", "st_vip_function", "st_shop_group", "st_vip"})
    std::filesystem::copy_file(std::filesystem::path(testsupport::sourceDir() + "/res/data") / (std::string(table) + ".json"),
                               folder / (std::string(table) + ".json"), std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the shop service is built.
  std::ofstream(folder / "st_static_shop.json")
      << R"([{"config_id": 9001, "shop_id": 1, "item_type": 1, "item_id": 10003, "item_number": 1, "price_type": 1,)"
         R"( "price": 11000000, "price_buy_times": [1], "price_change": [2.2], "condition": 0, "arg": 0}])";
  auto player = devserver::SamplePlayer::make(1, 1);
  // Exactly the expected price: one unit of rounding too much would refuse the purchase.
  player.info.set_gold(24200000);
  pro_item::SItemData noItems;
  pro_hero::SHerosData noPets;
  PlayerGoods goods(player.info, noItems, noPets, false);
  devserver::ShopService shops(goods, player.info, player.vip, folder.string(), devserver::ServerRules::of(folder.string()), [] { return 1798790400; });
  int ret = -1;
  const devserver::Send send = [&](std::uint32_t cmd, const google::protobuf::Message* m) {
    if (cmd == game_cmd::SBuyItem) ret = dynamic_cast<const pro_shop::SBuyItem&>(*m).ret();
  };
  pro_shop::CBuyItem msg;
  msg.set_goods_id(9001);
  msg.set_count(1);
  msg.set_shop_id(1);
  shops.handle(game_cmd::CBuyItem, msg.SerializeAsString(), send);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(ret, error_message::SUCCESS);
  EXPECT_EQ(player.info.gold(), 0);
  EXPECT_EQ(shops.bought(9001), 1);
}

TEST(ServerShop, AVipPackIsBoughtOnceFromItsLevelOnAndListedAfterwards) {
  // VIP 2 lies between the two packs: it reaches pack 245 but not pack 246.
  auto player = devserver::SamplePlayer::make(1, 1);
  player.info.set_diamond(1000);
  player.vip.set_vip_level(2);
  pro_item::SItemData noItems;
  pro_hero::SHerosData noPets;
  PlayerGoods goods(player.info, noItems, noPets, false);
  devserver::ShopService shops(goods, player.info, player.vip, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), [] { return 1798790400; });
  int ret = -1;
  pro_shop::SGetShopData data;
  const devserver::Send send = [&](std::uint32_t cmd, const google::protobuf::Message* m) {
    if (cmd == game_cmd::SBuyItem) ret = dynamic_cast<const pro_shop::SBuyItem&>(*m).ret();
    if (cmd == game_cmd::SGetShopData) data.CopyFrom(*m);
  };
  const auto buy = [&](int goodsId) {
    pro_shop::CBuyItem msg;
    msg.set_goods_id(goodsId);
    msg.set_count(1);
    msg.set_shop_id(102);
    shops.handle(game_cmd::CBuyItem, msg.SerializeAsString(), send);
    return ret;
  };
  EXPECT_EQ(buy(246), error_message::VIP_LEVEL_NOTENOUGH) << "the VIP 3 pack at VIP 2";
  EXPECT_EQ(buy(245), error_message::SUCCESS);
  // The refused pack cost nothing; only the 100 of the bought one is gone.
  EXPECT_EQ(player.info.diamond(), 1000 - 100);
  EXPECT_EQ(buy(245), error_message::TIME_EXCEED) << "bought once for good";
  pro_shop::CGetShopData ask;
  ask.set_shop_id(102);
  shops.handle(game_cmd::CGetShopData, ask.SerializeAsString(), send);
  EXPECT_EQ(data.shop_id(), 102);
  // The single entry is the bought pack; the one refused for its level is not listed.
  ASSERT_EQ(data.static_shop_info().goods_size(), 1);
  EXPECT_EQ(data.static_shop_info().goods(0).goods_id(), 245);
}

}  // namespace
