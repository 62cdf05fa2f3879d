/*
 * Drives SDKCenter against a DesktopChannelHost, and once with no host at all, and checks which
 * events reach the game, which calls the host was asked for and what the getters return
 * afterwards. The fixture gathers fired events, restarts and charges in one vector, so a single
 * comparison also fixes their order, while log lines go to a second vector. A test ticks the
 * director once through frame() before it reads the answer to a login or a payment.
 */
#include "app/application/SDKCenter/DesktopChannelHost.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/roads/SDKCenter.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::SDKCenter;

class SdkBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken out before the fixture and its log vector are
    // destroyed.
    engine::setLogSink({});
    engine::Director::instance().reset();
  }
  app::SdkContext context(int channel) {
    app::SdkContext c;
    c.channel = [channel] { return channel; };
    c.fireEvent = [this](std::string_view event) { events.emplace_back(event); };
    c.restart = [this] { events.emplace_back("restart"); };
    c.chargeSuccess = [this](const std::string& order) { events.push_back("charged " + order); };
    return c;
  }
  void frame() { engine::Director::instance().tick(1.f / 60); }

  std::vector<std::string> events, log;
};

TEST_F(SdkBridgeTest, DesktopLoginAnswersOnALaterFrameAndTheTokenIsNeverLogged) {
  app::DesktopChannelHost host({"777", "Mia", "secret-token-123"}, "device-1");
  SDKCenter sdk(&host, context(72));
  EXPECT_TRUE(sdk.onSDKLogin());
  EXPECT_TRUE(events.empty());
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"SDK.SDKLoginSuccess"}));
  EXPECT_EQ(sdk.userItem().user_id, "777");
  EXPECT_EQ(sdk.accessToken(), "secret-token-123");
  EXPECT_EQ(sdk.platform(), 0);  // no platform from the SDK: the build's channel stays
  EXPECT_EQ(sdk.getDeviceId(), "device-1");
  for (const auto& line : log) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
  sdk.dataReset();
  EXPECT_EQ(sdk.accessToken(), "");
  EXPECT_EQ(host.received().front(), "com.kevra.snarp.SDKZandrow.onSDKLogin");
}

TEST_F(SdkBridgeTest, ExitOfferByChannel) {
  app::DesktopChannelHost host({}, "d");
  // Only channel 44 is expected to take the exit over. The host outlives the centers made in the
  // loop, so received() spans all the cases and back() is the last call made by any of them.
  const std::pair<int, bool> cases[] = {{0, false}, {117, false}, {44, true}, {72, false}};
  for (auto [channel, takesOver] : cases) {
    SDKCenter sdk(&host, context(channel));
    EXPECT_EQ(sdk.onSDKExit(), takesOver) << channel;
  }
  EXPECT_EQ(host.received().back(), "com.kevra.snarp.Zandrow.checkSDKExit");
}

TEST_F(SdkBridgeTest, WithoutAHostEverythingAnswersFalseOrEmpty) {
  SDKCenter sdk(nullptr, context(72));
  EXPECT_FALSE(sdk.onSDKLogin());
  EXPECT_FALSE(sdk.onSDKExit());
  EXPECT_EQ(sdk.getDeviceId(), "");
  EXPECT_EQ(sdk.getIDFA(), "");
  EXPECT_FALSE(sdk.setPushState("pvp", true));
  app::AnalyticsHelp analytics(nullptr);
  analytics.setLevel(3);
  EXPECT_EQ(analytics.getDeviceId(), "");
}

TEST_F(SdkBridgeTest, HostCallbacksAndPayments) {
  // The payment callback replies 0 at once, and that reply must end in chargeSuccess with the
  // order id passed to onSDKPay.
  app::DesktopChannelHost host({}, "d", [](const std::string&, std::function<void(int)> reply) { reply(0); });
  SDKCenter sdk(&host, context(72));
  sdk.onSDKPay("3", "777", "Mia", 12, "p6", "60 diamonds", "", 6, "order-9", 0);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"charged order-9"}));
  events.clear();
  // "current" comes as a string and must still be read as the number 5.
  engine::HostCallbacks::shared().invoke("onDownloadCallback", R"({"name": "a.zip", "current": "5", "total": 10})");
  EXPECT_EQ(sdk.downloadInfo().current, 5);
  // Unreadable text resets the download info to zeros instead of keeping the 5 of 10, and it still
  // fires the update event, hence two of them below.
  engine::HostCallbacks::shared().invoke("onDownloadCallback", "not json");
  EXPECT_EQ(sdk.downloadInfo().total, 0);
  engine::HostCallbacks::shared().invoke("onLoginOut");
  EXPECT_EQ(host.received().back(), "com.kevra.snarp.SDKZandrow.onSDKLoginOut");
  EXPECT_EQ(events, (std::vector<std::string>{"Global.DownloadUpdate", "Global.DownloadUpdate", "restart"}));
}

}  // namespace
