// The local server's HTTP side keeps a client's links alive: requests one after another share a
// link, requests at once take no more links than there are of them, and a stop while links are
// left idle does not wait out their keep-alive time.
#include "HttpBootstrap.h"

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BootstrapLinks, RequestsOpenNoMoreLinksThanAreInFlightAndAStopClosesTheIdleOnes) {
  devserver::HttpBootstrap http;
  std::string error;
  ASSERT_TRUE(http.start("127.0.0.1", 0, &error)) << error;
  http.put("/server_info.json", R"({"a": 1})");
  engine::HttpClient client;
  const auto fetchAtOnce = [&](int count) {
    int left = count;
    for (int i = 0; i < count; ++i)
      client.get(http.url("/server_info.json"), [&left](const engine::HttpResponse& response) {
        EXPECT_EQ(response.status, 200) << response.error;
        --left;
      });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (left > 0 && std::chrono::steady_clock::now() < deadline) {
      client.poll();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(left, 0) << "answers missing";
  };
  for (int i = 0; i < 25; ++i) fetchAtOnce(1);
  EXPECT_EQ(http.requests("/server_info.json"), 25);
  EXPECT_EQ(http.connections(), 1) << "25 requests one after another";
  fetchAtOnce(4);
  EXPECT_LE(http.connections(), 4) << "four at once: the idle link and three more at most";
  // More at once than the client opens links to a host: they wait for a kept link, and none
  // waits for another's idle link to time out.
  const auto burst = std::chrono::steady_clock::now();
  fetchAtOnce(40);
  EXPECT_LE(http.connections(), engine::HttpClient::kLinksPerHost);
  EXPECT_LT(std::chrono::steady_clock::now() - burst, 900ms) << "a request waited for an idle link's time-out";
  const auto stopping = std::chrono::steady_clock::now();
  http.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 500ms) << "the client's idle links were waited out";
}

}  // namespace
