// The local server's bounds against links that misbehave: one that sends and never reads is
// dropped before its replies fill the server, another link is answered meanwhile, and a burst of
// connects is held by the kernel until the server accepts it.
#include "GameServer.h"
#include "SamplePlayer.h"
#include "login.pb.h"
#include "packages/net/FrameReader.h"
#include "packages/net/LoginDigest.h"
#include "packages/net/NetFrame.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDigestKey = "boundsdigestkey";

// A raw client link: non-blocking, frames written and read by hand.
class RawLink {
 public:
  explicit RawLink(int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // A small window keeps the kernel from taking the replies a link never reads.
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
  }
  ~RawLink() { ::close(fd_); }
  RawLink(const RawLink&) = delete;
  RawLink& operator=(const RawLink&) = delete;

  // Starts the connect; it completes in the kernel's handshake, whether or not the server accepts.
  void connect(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  int fd() const { return fd_; }

  // Writes as much of `bytes` as the socket takes; false once the link is closed.
  bool write(std::string_view& bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  void send(std::uint32_t cmd, const std::string& body = {}) {
    const std::string frame = packages::net::encodeFrame(cmd, body);
    std::string_view rest = frame;
    while (!rest.empty() && write(rest)) {
    }
  }
  void logIn(const std::string& userId) {
    login::CLogin login;
    login.set_user_id(userId);
    login.set_server_id(1);
    login.set_magic(packages::net::loginDigest(userId, kDigestKey));
    send(game_cmd::CLogin, login.SerializeAsString());
  }
  // The commands of the whole frames come so far.
  std::vector<std::uint32_t> readFrames() {
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0) reader_.append(std::string_view(buffer, static_cast<std::size_t>(n)));
    std::vector<std::uint32_t> commands;
    packages::net::FrameReader::Frame frame;
    while (reader_.next(frame) == packages::net::FrameReader::Result::Frame) {
      commands.push_back(frame.cmd);
      if (frame.cmd == game_cmd::SLogin) {
        login::SLogin answer;
        answer.ParseFromString(std::string(frame.body));
        loginResult_ = answer.ret();
      }
    }
    return commands;
  }
  std::optional<int> loginResult() const { return loginResult_; }

 private:
  int fd_;
  packages::net::FrameReader reader_{[](std::uint32_t) { return true; }};
  std::optional<int> loginResult_;
};

class DevServerBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::GameServer::Options options;
    options.loginDigestKey = kDigestKey;
    options.player = devserver::SamplePlayer::make(10, 10);
    server = std::make_unique<devserver::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
  }

  bool serveUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      server->poll(1);
    }
    return done();
  }

  std::unique_ptr<devserver::GameServer> server;
};

TEST_F(DevServerBounds, ALinkThatSendsAndNeverReadsIsDroppedAndAnotherIsAnsweredThroughout) {
  RawLink reader;
  reader.connect(server->port());
  reader.logIn("reader");
  ASSERT_TRUE(serveUntil([&] { return reader.readFrames(), reader.loginResult().has_value(); }));
  ASSERT_EQ(*reader.loginResult(), error_message::SUCCESS);

  RawLink flood(4096);
  flood.connect(server->port());
  flood.logIn("flood");
  ASSERT_TRUE(serveUntil([&] {
    return std::count(server->received().begin(), server->received().end(), game_cmd::CLogin) == 2;
  }));

  constexpr std::size_t kRequests = 1'000'000;
  const std::string beat = packages::net::encodeFrame(game_cmd::CHeartBeat, "");
  std::string all;
  all.reserve(beat.size() * kRequests);
  for (std::size_t i = 0; i < kRequests; ++i) all += beat;
  std::string_view unsent = all;

  constexpr std::size_t kLargestReply = packages::net::HEAD_LENGTH + packages::net::MSG_BUF_MAX_LENGTH;
  std::size_t mostUnsent = 0;
  int answeredBeats = 0;
  bool writable = true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (server->droppedLinks() == 0 && writable && !unsent.empty() && std::chrono::steady_clock::now() < end) {
    writable = flood.write(unsent);
    server->poll(0);
    mostUnsent = std::max(mostUnsent, server->unsentBytes());
    // The other link asks and is answered all along.
    reader.send(game_cmd::CHeartBeat);
    int answered = 0;
    ASSERT_TRUE(serveUntil([&] {
      for (std::uint32_t cmd : reader.readFrames()) answered += cmd == game_cmd::SHeartBeat;
      return answered > 0;
    }, std::chrono::seconds(10))) << "the reading link went unanswered after " << answeredBeats << " beats";
    answeredBeats += answered;
  }
  EXPECT_EQ(server->droppedLinks(), 1u);
  EXPECT_FALSE(unsent.empty()) << "the link was dropped before it had sent all its requests";
  EXPECT_LE(mostUnsent, devserver::FramedServer::kUnsentBound + kLargestReply);
  EXPECT_GT(answeredBeats, 0);

  reader.send(game_cmd::CHeartBeat);
  EXPECT_TRUE(serveUntil([&] {
    for (std::uint32_t cmd : reader.readFrames())
      if (cmd == game_cmd::SHeartBeat) return true;
    return false;
  })) << "the reading link is still served after the drop";
  EXPECT_EQ(server->openClients(), 1u);
}

// The connects of a burst complete in the kernel while the server is not yet serving (a short
// backlog completes its length and leaves the rest to the client's retry a second later); then
// every link logs in.
TEST_F(DevServerBounds, TwoHundredConnectsAtOnceCompleteAndAllLogIn) {
  constexpr std::size_t kLinks = 200;
  std::vector<std::unique_ptr<RawLink>> links;
  for (std::size_t i = 0; i < kLinks; ++i) {
    links.push_back(std::make_unique<RawLink>());
    links.back()->connect(server->port());
  }
  std::vector<pollfd> fds;
  for (const auto& link : links) fds.push_back({link->fd(), POLLOUT, 0});
  std::size_t completed = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (completed < kLinks && std::chrono::steady_clock::now() < end) {
    ::poll(fds.data(), fds.size(), 50);
    completed = 0;
    for (const pollfd& fd : fds) completed += (fd.revents & POLLOUT) != 0;
  }
  EXPECT_EQ(completed, kLinks) << "connects completed within 0.6 s, before the server served";

  for (std::size_t i = 0; i < kLinks; ++i) links[i]->logIn("player" + std::to_string(i));
  std::size_t loggedIn = 0;
  EXPECT_TRUE(serveUntil([&] {
    loggedIn = 0;
    for (const auto& link : links) {
      link->readFrames();
      loggedIn += link->loginResult() == error_message::SUCCESS;
    }
    return loggedIn == kLinks;
  }, std::chrono::seconds(60)));
  EXPECT_EQ(loggedIn, kLinks);
}

// The command log keeps the latest commands of a server that runs long, unless a test asks for
// all of them.
TEST_F(DevServerBounds, TheCommandLogKeepsTheLatestUnlessAskedForAll) {
  RawLink link;
  link.connect(server->port());
  link.logIn("player");
  const auto sendBeats = [&](std::size_t beats) {
    for (std::size_t i = 0; i < beats; ++i) {
      link.send(game_cmd::CHeartBeat);
      if (i % 1000 == 0) server->poll(0), link.readFrames();
    }
    ASSERT_TRUE(serveUntil([&] { return link.readFrames(), server->unsentBytes() == 0 && !server->received().empty(); }));
    // The last beats are read once the server has written every answer.
    for (int i = 0; i < 50; ++i) server->poll(1), link.readFrames();
  };
  constexpr std::size_t kBound = devserver::FramedServer::kCommandLogBound;
  sendBeats(3 * kBound);
  EXPECT_LE(server->received().size(), 2 * kBound);
  EXPECT_GE(server->received().size(), kBound);
  EXPECT_EQ(server->received().front(), game_cmd::CHeartBeat) << "the login went out of the log";

  server->keepWholeCommandLog();
  const std::size_t before = server->received().size();
  sendBeats(2 * kBound);
  EXPECT_EQ(server->received().size(), before + 2 * kBound) << "asked for, the log keeps every command";
}

}  // namespace
