// The recharge screens' rules: the VIP bar, the development pay request's address and answer,
// and the purchase flow on both pay roads with a payment outstanding.
#include "app/records/DataCenter/ConfigData.h"
#include "app/roads/DevPayRequest.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/Recharge/VipProgress.h"
#include "app/screens/kit/PayFlow.h"

#include "app/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using app::PayFlow;

// Builds a configuration from the given level rows, so each case controls its own thresholds.
app::ConfigData levels(const std::string& rows) { return app::test::configWith({{"st_vip_level_config.json", rows}}); }

TEST(VipBar, ShareOfTheNextLevelFullAtTheTopAndNeverADivisionByZero) {
  const auto config = levels(R"([{"vip_level":0,"vip_exp":0},{"vip_level":1,"vip_exp":100},{"vip_level":2,"vip_exp":0},
                                 {"vip_level":3,"vip_exp":900}])");
  struct Case {
    int level;
    std::int64_t exp;
    double percent;
    int next;
  };
  // The share is the experience over the next level's requirement: 25 of 100 is 25 percent, 450 of
  // 900 is 50. Level 2 requires 0, so level 1 shows 0 instead of dividing by it. At level 3, the
  // highest row, the bar is full and next stays 3.
  const Case cases[] = {{0, 25, 25.0, 1}, {0, 100, 0.0, 1},  // equal to the requirement: empty below the top
                        {1, 50, 0.0, 2},                      // the next level's requirement is 0
                        {3, 5000, 100.0, 3}, {2, 450, 50.0, 3}};
  for (const auto& c : cases) {
    const auto p = app::VipProgress::of(config, c.level, c.exp);
    EXPECT_DOUBLE_EQ(p.percent, c.percent) << "level " << c.level << " exp " << c.exp;
    EXPECT_EQ(p.next, c.next);
    EXPECT_EQ(p.atTop(), c.level >= 3);
  }
  EXPECT_DOUBLE_EQ(app::VipProgress::of(levels("[]"), 0, 10).percent, 100.0) << "no levels: nothing to reach";
}

TEST(DevPayRequest, EveryValueIsEncodedAndOnlyWebEndpointsAreTaken) {
  // The account and token hold characters with a meaning in a query. Left as it is, the & in the
  // account would end user_id early and start another field.
  const app::DevPayOrder order{7, "7_a b&c_12_9_1700", "a b&c", 6, 9, "t+k/n="};
  EXPECT_EQ(app::devPayUrl("http://127.0.0.1:1/pay", order).value_or(""),
            "http://127.0.0.1:1/pay?server_id=7&order_id=7_a%20b%26c_12_9_1700&user_id=a%20b%26c&money=6&product_id=9"
            "&session_token=t%2Bk%2Fn%3D");
  // Neither another scheme nor an empty address yields a request.
  EXPECT_FALSE(app::devPayUrl("file:///etc/passwd", order));
  EXPECT_FALSE(app::devPayUrl("", order));
  EXPECT_FALSE(app::devPayUrl("http://host/pay?x=1", order)) << "an endpoint that smuggles its own query";
  EXPECT_EQ(app::parseDevPayAnswer(R"({"ret":0,"msg":"ok"})")->ret, 0);
  // A missing msg is accepted as an empty text, whereas ret must be present as a number: the
  // quoted "0" below is refused.
  EXPECT_EQ(app::parseDevPayAnswer(R"({"ret":3})")->msg, "");
  EXPECT_FALSE(app::parseDevPayAnswer("<html>"));
  EXPECT_FALSE(app::parseDevPayAnswer(R"({"ret":"0"})"));
}

TEST(OrderId, ServerAccountDrawProductAndDeviceSeconds) {
  EXPECT_EQ(PayFlow::orderId(3, "u-9", 42, 7, 1700000000), "3_u-9_42_7_1700000000");
}

// Fake services that record what the flow does and let the test answer.
struct Road {
  std::vector<std::string> calls;
  // The flow's callbacks are kept instead of run, so a test decides when an answer, a result or
  // the time-out arrives.
  std::function<void(std::optional<std::string>)> pendingGet;
  std::function<void(int)> pendingResult;
  std::function<void()> pendingTimeout;
  bool sdkAccepts = true;

  PayFlow::Services services(int platform) {
    PayFlow::Services s;
    s.platform = platform;
    s.serverId = 1;
    s.userId = "u";
    s.sessionToken = "s1";
    s.payServer = [] { return std::string("http://127.0.0.1:9/pay"); };
    // A fixed draw and a fixed clock make each order id predictable: 1_u_5_9_100 for product 9.
    s.drawOneTo10000 = [] { return 5; };
    s.deviceSeconds = [] { return std::int64_t{100}; };
    s.get = [this](const std::string& url, std::function<void(std::optional<std::string>)> done) {
      calls.push_back("get " + url);
      pendingGet = std::move(done);
    };
    s.sdkPay = [this](const app::PayProduct& p, const std::string& order) {
      calls.push_back("sdk " + std::to_string(p.config_id) + " " + order);
      return sdkAccepts;
    };
    s.listenPayResult = [this](std::function<void(int)> on) { pendingResult = std::move(on); };
    s.chargeRequest = [this](const std::string& order, const app::PayProduct&) { calls.push_back("charge " + order); };
    s.alert = [this](const std::string& title, const std::string& text) { calls.push_back("alert " + title + " " + text); };
    s.after = [this](float, std::function<void()> call) -> std::shared_ptr<void> {
      pendingTimeout = std::move(call);
      return std::make_shared<int>(0);
    };
    return s;
  }
};

const app::PayProduct kTier{9, "60鑽石", 6, 0, 60};

TEST(PayFlowRoads, DevelopmentRoadBlocksTapsUntilTheAnswerAndAlertsOnARefusal) {
  // Platform 0 takes the development road, where the payment is a web request and not an SDK call.
  Road road;
  PayFlow flow(road.services(0));
  int accepted = 0;
  ASSERT_TRUE(flow.purchase(kTier, [&] { ++accepted; }));
  EXPECT_FALSE(flow.purchase(kTier)) << "a second tap while the first is outstanding";
  // The ignored tap must not have sent a second request either.
  ASSERT_EQ(road.calls.size(), 1u);
  EXPECT_EQ(road.calls[0],
            "get http://127.0.0.1:9/pay?server_id=1&order_id=1_u_5_9_100&user_id=u&money=6&product_id=9&session_token=s1");
  road.pendingGet(std::string(R"({"ret":0,"msg":"ok"})"));
  EXPECT_FALSE(flow.outstanding());
  EXPECT_EQ(accepted, 1);
  // Refused and unreadable answers show the Part's alerts; neither counts as accepted.
  struct Case {
    std::optional<std::string> body;
    std::string alert;
  };
  // The server's message is shown when there is one. A body that cannot be parsed and a request
  // without any answer both fall back to the same fixed text.
  const Case cases[] = {{std::string(R"({"ret":3,"msg":"price mismatch"})"), "alert 充值失敗 price mismatch"},
                        {std::string("not json"), "alert 充值失敗 msg is nil"},
                        {std::nullopt, "alert 充值失敗 msg is nil"}};
  for (const auto& c : cases) {
    // That this purchase is taken again each time also shows that a refusal ends the payment and
    // frees the button.
    ASSERT_TRUE(flow.purchase(kTier, [&] { ++accepted; }));
    road.pendingGet(c.body);
    EXPECT_EQ(road.calls.back(), c.alert);
  }
  EXPECT_EQ(accepted, 1);
  // The development road must not reach the SDK at any point.
  EXPECT_TRUE(std::none_of(road.calls.begin(), road.calls.end(), [](const std::string& c) { return c.rfind("sdk", 0) == 0; }));
}

TEST(PayFlowRoads, ChannelRoadReportsTheChargeThenPaysAndWaitsForTheResultOrTheTimeOut) {
  Road road;
  // A platform other than 0 takes the SDK road.
  PayFlow flow(road.services(72));
  ASSERT_TRUE(flow.purchase(kTier));
  // Both calls are made inside purchase itself, the charge report first and with the same order id
  // as the payment.
  ASSERT_EQ(road.calls.size(), 2u);
  EXPECT_EQ(road.calls[0], "charge 1_u_5_9_100");
  EXPECT_EQ(road.calls[1], "sdk 9 1_u_5_9_100");
  EXPECT_FALSE(flow.purchase(kTier));
  // Results 1, 2 and 3 show nothing and change nothing but end the payment.
  road.pendingResult(2);
  EXPECT_FALSE(flow.outstanding());
  ASSERT_TRUE(flow.purchase(kTier));
  // No result was delivered for this second payment, so without the time-out later taps would stay
  // blocked.
  road.pendingTimeout();
  EXPECT_FALSE(flow.outstanding()) << "a result that never comes ends by the time-out";
  road.sdkAccepts = false;
  ASSERT_TRUE(flow.purchase(kTier));
  // The purchase is still reported as taken, but a refusing SDK ends it at once, with no result or
  // time-out needed.
  EXPECT_FALSE(flow.outstanding()) << "no SDK to pay with";
  EXPECT_TRUE(std::none_of(road.calls.begin(), road.calls.end(), [](const std::string& c) { return c.rfind("alert", 0) == 0; }));
}

TEST(PayFlowRoads, AnAnswerAfterTheFlowIsGoneIsDropped) {
  Road road;
  auto flow = std::make_unique<PayFlow>(road.services(0));
  ASSERT_TRUE(flow->purchase(kTier));
  // The request is still open here, and its callback outlives the flow inside the road object.
  flow.reset();
  road.pendingGet(std::string(R"({"ret":3,"msg":"late"})"));
  // The last recorded call is still the request, because the late refusal must not raise an alert
  // through a flow that no longer exists.
  EXPECT_NE(road.calls.back(), "alert 充值失敗 late");
}

}  // namespace

namespace {

// The buy-diamonds popup's tier line: the extra of the next purchase by the purchases so far.
TEST(PayPopupExtra, FirstThenSecondOrRegularThenRegular) {
  struct Case {
    std::int64_t first, second, regular;
    int times;
    std::int64_t extra;
  };
  // No purchase yet gives the first extra, 300. After one purchase it is the second extra, 100, or
  // the regular 20 where the second is 0. From two purchases on it is the regular one.
  const Case cases[] = {{300, 100, 20, 0, 300}, {300, 100, 20, 1, 100}, {300, 0, 20, 1, 20},
                        {300, 100, 20, 2, 20},  {0, 0, 0, 1, 0},        {60, 0, 60, 0, 60}};
  for (const auto& c : cases)
    EXPECT_EQ(app::PayUIlayer::extraDiamonds(c.first, c.second, c.regular, c.times), c.extra)
        << c.first << "/" << c.second << "/" << c.regular << " after " << c.times;
}

}  // namespace
