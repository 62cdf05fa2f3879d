/*
 * Drives HttpClient against a real HTTP server on a loopback port and checks what reaches the
 * callbacks. The server answers on its own thread, but replies come to the test only while it
 * polls the client, so a test starts requests, calls pollUntil with a condition, then reads what
 * its callbacks stored. Callbacks capture locals by reference, so those locals must live until the
 * reply has arrived or the request is cancelled.
 */
#include "engine/net/HttpClient.h"

#include "KeptLinkServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PollUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using Outcome = HttpResponse::Outcome;

// An HTTP server on 127.0.0.1 with an ephemeral port, run on its own thread and keeping the
// client's links as the local server does.
struct LocalServer {
  devserver::KeptLinkServer server;
  // Written by the destructor on the test's thread and read by the /slow handler on a server
  // thread, hence atomic.
  std::atomic<bool> stopping{false};

  LocalServer() {
    std::string error;
    // Port 0 lets the system pick a free port, which url() reads back afterwards. The check below
    // is EXPECT because ASSERT returns from the function, which a constructor does not allow.
    const bool started = server.start(
        "127.0.0.1", 0, [this](httplib::Server& routes) { route(routes); }, &error);
    EXPECT_TRUE(started) << error;
  }
  ~LocalServer() {
    // Set before stop(), so that a handler still waiting in /slow leaves its loop at the next 10
    // ms step.
    stopping = true;
    server.stop();
  }
  void route(httplib::Server& routes) {
    routes.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Waits up to 500 * 10 ms = 5 s, far beyond the 0.2 s the timeout test allows, but in short
      // steps so that stopping ends it early.
      for (int i = 0; i < 500 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // Replies with the content type, the raw body and then the decoded parameters, so one reply
    // shows both the encoding on the wire and what a server makes of it.
    routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string reply = req.get_header_value("Content-Type") + "\n" + req.body + "\n";
      for (const auto& [name, value] : req.params) reply += name + "=" + value + "\n";
      res.set_content(reply, "text/plain");
    });
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }
};

// A loopback port on which nothing listens: bound once, then released.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero here, so bind picks a free one and getsockname writes it back into the
  // same struct.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

struct Replies {
  std::vector<HttpResponse> list;
  // The callback keeps a pointer to this object, which must therefore stay in place until the
  // reply has come.
  engine::HttpCallback collect() {
    return [this](const HttpResponse& r) { list.push_back(r); };
  }
};

TEST(HttpClient, GetDeliversStatusAndBodyOnlyFromPoll) {
  LocalServer server;
  HttpClient client;
  std::optional<HttpResponse> hello, missing;
  client.get(server.url("/hello"), [&](const HttpResponse& r) { hello = r; });
  client.get(server.url("/missing"), [&](const HttpResponse& r) { missing = r; });
  // Gives the server time to answer both requests. Nothing may be delivered yet, because poll has
  // not been called.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(hello || missing);
  EXPECT_EQ(client.pendingCount(), 2u);

  ASSERT_TRUE(pollUntil(client, [&] { return hello && missing; }));
  EXPECT_EQ(hello->outcome, Outcome::Completed);
  EXPECT_EQ(hello->status, 200);
  EXPECT_EQ(hello->body, "hello");
  // An error status is still an answer: the caller decides what counts as success.
  EXPECT_EQ(missing->outcome, Outcome::Completed);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body, "no such page");
  EXPECT_EQ(client.pendingCount(), 0u);
}

// Requests one after another share the kept link, and each is answered at once: a reply whose
// body waited for the client's delayed acknowledgement of its head took some 40 ms. The bound
// leaves a loaded machine and the sanitizers room below that.
TEST(HttpClient, RequestsInARowOnAKeptLinkAreAnsweredAtOnce) {
  LocalServer server;
  HttpClient client;
  constexpr int kRequests = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    // Declared inside the loop so that each round starts empty. A value left from the round before
    // would end pollUntil at once.
    std::optional<HttpResponse> hello;
    client.get(server.url("/hello"), [&](const HttpResponse& r) { hello = r; });
    ASSERT_TRUE(pollUntil(client, [&] { return hello.has_value(); }));
    ASSERT_EQ(hello->body, "hello");
  }
  // The bound is 20 * 25 ms = 500 ms, while a 40 ms delay on each request would add up to 800 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25 * kRequests));
}

TEST(HttpClient, PostFormPercentEncodesNamesAndValues) {
  // A space becomes %20 rather than a plus sign, é is encoded as its two UTF-8 bytes, and ~-._
  // pass unchanged.
  EXPECT_EQ(engine::percentEncode("a b&c=d+e/é~-._"), "a%20b%26c%3Dd%2Be%2F%C3%A9~-._");

  LocalServer server;
  HttpClient client;
  Replies replies;
  client.postForm(server.url("/echo"),
                  {{"log", "x=1&y=2 + 3%"}, {"code_file", "a/b.lua"}, {"type", "1"}, {"text", "中文"}},
                  replies.collect());
  ASSERT_TRUE(pollUntil(client, [&] { return !replies.list.empty(); }));
  EXPECT_EQ(replies.list[0].status, 200);
  // The second line is the raw body in the order the fields were given. The decoded lines after it
  // are sorted by name, since httplib keeps parameters in a multimap.
  EXPECT_EQ(replies.list[0].body,
            "application/x-www-form-urlencoded\n"
            "log=x%3D1%26y%3D2%20%2B%203%25&code_file=a%2Fb.lua&type=1&text=%E4%B8%AD%E6%96%87\n"
            "code_file=a/b.lua\nlog=x=1&y=2 + 3%\ntext=中文\ntype=1\n");
}

TEST(HttpClient, TimeOutRefusalAndForeignSchemesFailWithoutStatus) {
  LocalServer server;
  HttpClient client;
  std::optional<HttpResponse> slow, refused, local;
  engine::HttpOptions shortWait;
  shortWait.timeoutSeconds = 0.2;
  client.get(server.url("/slow"), [&](const HttpResponse& r) { slow = r; }, shortWait);
  client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", [&](const HttpResponse& r) { refused = r; });
  client.get("file:///etc/hostname", [&](const HttpResponse& r) { local = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return slow && refused && local; }));

  EXPECT_EQ(slow->outcome, Outcome::TimedOut);
  EXPECT_EQ(refused->outcome, Outcome::Failed);
  EXPECT_EQ(local->outcome, Outcome::Failed);
  // However a request fails, the caller sees status 0, an empty body and an error text. Only the
  // outcome tells a timeout from the other failures.
  for (const HttpResponse* r : {&*slow, &*refused, &*local}) {
    EXPECT_EQ(r->status, 0);
    EXPECT_TRUE(r->body.empty());
    EXPECT_FALSE(r->error.empty());
  }
}

TEST(HttpClient, CancelledRequestsStaySilentAndCallbacksMayStartRequests) {
  LocalServer server;
  HttpClient client;
  Replies replies;
  bool cancelledRan = false;
  auto cancelled = client.get(server.url("/hello"), [&](const HttpResponse&) { cancelledRan = true; });
  client.get(server.url("/hello"), [&](const HttpResponse& first) {
    replies.list.push_back(first);
    // Starts a request while poll is still running the first one's callback. Its 404 becomes the
    // second entry of the list.
    client.get(server.url("/missing"), replies.collect());
  });
  EXPECT_TRUE(client.cancel(cancelled));
  // The first cancel already took the request out, so a second one finds nothing to cancel.
  EXPECT_FALSE(client.cancel(cancelled));

  ASSERT_TRUE(pollUntil(client, [&] { return replies.list.size() == 2; }));
  EXPECT_EQ(replies.list[1].status, 404);
  // Further polls give a callback that outlived its cancel the chance to run and be noticed.
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_FALSE(cancelledRan);
}

TEST(HttpClient, ProgressReachesTheWholeBody) {
  LocalServer server;
  HttpClient client;
  std::uint64_t lastReceived = 0, lastTotal = 0;
  int reports = 0;
  engine::HttpOptions options;
  options.onProgress = [&](std::uint64_t received, std::uint64_t total) {
    // Reports may repeat a count but never go back. The last one must equal the full 300000 bytes.
    EXPECT_GE(received, lastReceived);
    lastReceived = received;
    lastTotal = total;
    ++reports;
  };
  Replies replies;
  client.get(server.url("/big"), replies.collect(), options);
  ASSERT_TRUE(pollUntil(client, [&] { return !replies.list.empty(); }));
  EXPECT_EQ(replies.list[0].body.size(), 300000u);
  EXPECT_GT(reports, 0);
  EXPECT_EQ(lastReceived, 300000u);
  EXPECT_EQ(lastTotal, 300000u);
}

}  // namespace
