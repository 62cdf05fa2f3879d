/*
 * Checks the remote log from its text helpers up to a real HTTP post. The static hex and deflate
 * helpers and the field builder are tested directly, without sending anything. The posting test
 * runs a local server on the loopback address and drives the client by polling it, so a request
 * goes out and is answered within the test. The context's callbacks are asked at send time, which
 * lets one log object be switched on midway.
 */
#include "app/base/RemoteLog.h"

#include "engine/net/HttpClient.h"

#include "KeptLinkServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

using app::RemoteLog;

TEST(RemoteLog, HexRoundTrip) {
  // The explicit length of 2 matters: built from the bare literal, the string would end at its
  // leading zero byte and be empty.
  EXPECT_EQ(RemoteLog::printHex(std::string("\x00\xAB", 2)), "00AB");
  EXPECT_EQ(RemoteLog::HexToString("00AB"), std::string("\x00\xAB", 2));
  // An odd digit count is accepted: "ABC" reads as AB and then a lone C, which becomes the byte
  // 0x0C.
  EXPECT_EQ(RemoteLog::HexToString("ABC"), std::string("\xAB\x0C", 2));
}

TEST(RemoteLog, FieldsBeforeLoginAndForBattleLogs) {
  engine::HttpClient http;
  RemoteLog log(http, app::RemoteLogContext{});
  const auto fields = log.reportFields("boom", RemoteLog::Error, app::CallerPlace::current());
  // Seven fields come back in a fixed order that the indexes below rely on: 3 names the source
  // place or file, 5 holds the text and 6 the kind.
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"server_id", "0"}));
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"player_id", "0"}));
  EXPECT_NE(fields[3].second.find("RemoteLogTest.cpp"), std::string::npos);
  EXPECT_NE(fields[5].second.find("\nboom"), std::string::npos);
  const auto battle = log.reportFields("DEADBEEF", RemoteLog::BattleLog, app::CallerPlace::current());
  EXPECT_EQ(battle[3].second, "a.txt");
  EXPECT_EQ(battle[5].second, "DEADBEEF");
  EXPECT_EQ(battle[6].second, "2");
}

TEST(RemoteLog, PostsOneFormWhoseLogArrivesWholeAndNothingWhenSwitchedOff) {
  // The log server keeps the client's link, as the local server's does.
  devserver::KeptLinkServer server;
  std::string received;
  int posts = 0;
  std::string error;
  ASSERT_TRUE(server.start(
      "127.0.0.1", 0,
      [&](httplib::Server& routes) {
        routes.Post("/log", [&](const httplib::Request& request, httplib::Response& response) {
          ++posts;
          received = request.get_param_value("log");
          response.set_content("ok", "text/plain");
        });
      },
      &error))
      << error;
  // Port 0 was asked for, so the real port is known only after a successful start.
  const int port = server.port();

  engine::HttpClient http;
  bool enabled = false;
  app::RemoteLogContext context;
  context.enabled = [&] { return enabled; };
  context.logServer = [&] { return "http://127.0.0.1:" + std::to_string(port) + "/log"; };
  RemoteLog log(http, context);
  log.send_log("a=b&c=d\nline");
  // While switched off, nothing may even be queued, so the count is checked before any poll.
  EXPECT_EQ(http.pendingCount(), 0u);

  enabled = true;
  // The text holds '&', '=' and a line break, which would split or alter a form field unless they
  // were encoded.
  log.send_log("a=b&c=d\nline");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The client's link to it is still open: a stop waits for nothing.
  const auto stopping = std::chrono::steady_clock::now();
  server.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(500))
      << "its keep-alive time was waited out";
  EXPECT_EQ(posts, 1);
  EXPECT_NE(received.find("a=b&c=d\nline"), std::string::npos);
}

TEST(RemoteLog, BattleLogIsDeflatedHex) {
  // Hex spends two characters on a byte, so 1000 bytes would take 2000 undeflated; under 200 means
  // fewer than 100 bytes were left.
  const std::string hex = RemoteLog::compressBattleLog(std::string(1000, 'x'));
  ASSERT_FALSE(hex.empty());
  EXPECT_LT(hex.size(), 200u);
  EXPECT_EQ(hex.substr(0, 4), "78DA");  // zlib stream at the best compression level
}

}  // namespace
