/*
 * Runs the non-blocking socket against real loopback listeners and checks which events and bytes
 * it reports, and in what order. Nothing reaches a handler until poll() is called, so the tests
 * pump the socket with pollUntil while the server's end is worked with plain blocking system
 * calls. Where time matters, a clock passed in the options replaces the real one, so intervals and
 * timeouts are stepped by hand. Descriptors taken from a listener belong to the test, which closes
 * them itself.
 */
#include "engine/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PollUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::TcpSocket;
using Event = TcpSocket::Event;

// A listening socket on a loopback address with an ephemeral port.
struct Listener {
  // -1 stands for "not listening"; both ok() and close() rely on it.
  int fd = -1;
  int port = 0;

  // Port 0 lets the kernel pick a free one. A failure at any step closes the descriptor and shows
  // up as ok() being false, so that a test can skip instead of failing where an address family is
  // absent.
  explicit Listener(int family = AF_INET, int backlog = 16, int wantedPort = 0) {
    fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (family == AF_INET) {
      auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
      v4->sin_family = AF_INET;
      v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      v4->sin_port = htons(static_cast<uint16_t>(wantedPort));
      length = sizeof *v4;
    } else {
      auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
      v6->sin6_family = AF_INET6;
      v6->sin6_addr = in6addr_loopback;
      v6->sin6_port = htons(static_cast<uint16_t>(wantedPort));
      length = sizeof *v6;
    }
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd, backlog) != 0) {
      close();
      return;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
    // Read back from the bound socket, as the kernel's choice is not known before. The port sits
    // in network byte order.
    port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&storage)->sin_port
                                   : reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
  }
  ~Listener() { close(); }
  // Resetting fd makes a second call harmless, such as the destructor's after a failed setup.
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  bool ok() const { return fd >= 0; }
  // Blocks until a connection is waiting, and the caller owns the descriptor it returns.
  int acceptOne() const { return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
};

// Records what the socket reports.
struct Recorder {
  std::vector<Event> events;
  std::string received;
  // The handlers hold this recorder's address, so it must not move or go away while the socket is
  // still being polled.
  void attach(TcpSocket& socket) {
    socket.setEventHandler([this](Event e) { events.push_back(e); });
    socket.setDataHandler([this](std::string_view bytes) { received.append(bytes); });
  }
};

// With no interval between reads, a test need not wait out the default 0.1 s before arrived bytes
// are delivered.
TcpSocket::Options immediateReceive() {
  TcpSocket::Options options;
  options.receiveIntervalSeconds = 0;
  return options;
}

// Connects `socket` to `listener` and gives the server's end of the link (-1 on failure).
int connectPair(TcpSocket& socket, const Listener& listener) {
  socket.connect("127.0.0.1", listener.port);
  // The kernel completes the handshake before anyone accepts. Once the client is connected its
  // link is already queued, so the blocking accept afterwards returns at once.
  if (!pollUntil(socket, [&] { return socket.isConnected(); })) return -1;
  return listener.acceptOne();
}

// True when the other end of `fd` has gone (an orderly end or a reset), waiting up to 2 s.
bool peerSeesEnd(int fd) {
  pollfd entry{fd, POLLIN, 0};
  if (::poll(&entry, 1, 2000) != 1) return false;
  char byte;
  // Consumes one byte if data is waiting, and that counts as "not ended". Zero bytes mean an
  // orderly end; an error other than "would block" means the link was reset.
  ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Blocks until `count` bytes are in. If the link ends or fails first, the result is shorter, so
// comparing it with the expected text also catches a loss.
std::string readExactly(int fd, size_t count) {
  std::string bytes(count, '\0');
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::recv(fd, bytes.data() + got, count - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

TEST(TcpSocket, ConnectsExchangesBytesAndReportsThePeerClosing) {
  Listener listener;
  ASSERT_TRUE(listener.ok());
  auto socket = std::make_unique<TcpSocket>(immediateReceive());
  Recorder recorder;
  recorder.attach(*socket);
  socket->connect("127.0.0.1", listener.port);
  // Even on loopback the attempt stays pending until a poll reports it, and sending before that is
  // refused, not queued.
  EXPECT_EQ(socket->state(), TcpSocket::State::Connecting);
  EXPECT_FALSE(socket->send("too early"));

  ASSERT_TRUE(pollUntil(*socket, [&] { return !recorder.events.empty(); }));
  EXPECT_EQ(recorder.events, std::vector<Event>{Event::Connected});
  EXPECT_TRUE(socket->isConnected());
  int peer = listener.acceptOne();
  ASSERT_GE(peer, 0);

  EXPECT_TRUE(socket->send("ping"));
  EXPECT_EQ(readExactly(peer, 4), "ping");
  ::send(peer, "head", 4, 0);
  ASSERT_TRUE(pollUntil(*socket, [&] { return recorder.received == "head"; }));
  ::send(peer, "body", 4, 0);
  ::close(peer);

  // The last bytes come before the close; the socket may be dropped from its own handler.
  socket->setEventHandler([&](Event e) {
    recorder.events.push_back(e);
    // The reset comes last because it can destroy this very lambda along with the socket; nothing
    // captured may be used after it.
    if (e == Event::Close) socket.reset();
  });
  ASSERT_TRUE(pollUntil(*socket, [&] { return !socket; }));
  EXPECT_EQ(recorder.received, "headbody");
  EXPECT_EQ(recorder.events, (std::vector<Event>{Event::Connected, Event::Close}));
}

TEST(TcpSocket, ReadsArrivedBytesOncePerReceiveIntervalAsOneEvent) {
  Listener listener;
  double clock = 10.0;
  TcpSocket::Options options;  // the default interval of 0.1 s
  options.clock = [&] { return clock; };
  TcpSocket socket(options);
  std::vector<std::string> chunks;
  socket.setDataHandler([&](std::string_view bytes) { chunks.emplace_back(bytes); });
  int peer = connectPair(socket, listener);
  ASSERT_GE(peer, 0);

  ::send(peer, "one", 3, 0);
  ::send(peer, "two", 3, 0);
  clock = 10.09;
  // Real time passes so the bytes can arrive, while the socket's clock stands at 10.09, short of
  // 10.0 + 0.1. An empty result thus shows that they are held back, not that they are late.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  while (std::chrono::steady_clock::now() < until) socket.poll();  // the bytes are there by now
  EXPECT_TRUE(chunks.empty());
  clock = 10.1;
  socket.poll();
  EXPECT_EQ(chunks, std::vector<std::string>{"onetwo"});
  ::close(peer);
}

TEST(TcpSocket, ConnectingAgainDropsTheOldLinkSilently) {
  Listener first, second;
  TcpSocket socket(immediateReceive());
  Recorder recorder;
  recorder.attach(socket);
  int oldPeer = connectPair(socket, first);
  ASSERT_GE(oldPeer, 0);
  ::send(oldPeer, "stale", 5, 0);

  int newPeer = -1;
  // The accept happens inside the handler, since connectPair would need its own polling and the
  // old link has to be checked before the socket is polled again.
  socket.setEventHandler([&](Event e) {
    recorder.events.push_back(e);
    if (e == Event::Connected) newPeer = second.acceptOne();
  });
  socket.connect("127.0.0.1", second.port);
  // No poll has run since connect(), so the old link must be ended by connect() itself. Closing
  // with "stale" still unread may reach the peer as a reset, which peerSeesEnd accepts too.
  EXPECT_TRUE(peerSeesEnd(oldPeer));
  ASSERT_TRUE(pollUntil(socket, [&] { return newPeer >= 0; }));
  ::send(newPeer, "fresh", 5, 0);
  ASSERT_TRUE(pollUntil(socket, [&] { return !recorder.received.empty(); }));
  EXPECT_EQ(recorder.received, "fresh");
  // Two connects and no close in between: the dropped link leaves no event, and its unread bytes
  // never reach the data handler.
  EXPECT_EQ(recorder.events, (std::vector<Event>{Event::Connected, Event::Connected}));
  ::close(oldPeer);
  ::close(newPeer);
}

TEST(TcpSocket, LargeSendsAreQueuedAndArriveWholeAndInOrder) {
  Listener listener;
  TcpSocket socket(immediateReceive());
  int peer = connectPair(socket, listener);
  ASSERT_GE(peer, 0);

  // 6 MiB in a pattern that changes with each byte, so lost or shifted pieces show up. The short
  // tail must wait behind whatever is still queued.
  std::string first(6 << 20, '\0'), second = "tail";
  for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<char>(i * 7);
  // Nobody reads yet, so the kernel takes only part of it.
  ASSERT_TRUE(socket.send(first));
  ASSERT_TRUE(socket.send(second));
  std::string arrived;
  std::atomic<bool> finished{false};
  // Reading happens on its own thread because this one has to keep polling: the queued rest goes
  // out during polls. `arrived` is looked at only after the join.
  std::thread reader([&] {
    arrived = readExactly(peer, first.size() + second.size());
    finished = true;
  });
  bool done = pollUntil(socket, [&] { return finished.load(); });
  if (!done) ::shutdown(peer, SHUT_RDWR);  // lets the reader return
  reader.join();
  ::close(peer);
  // Asserted only after the join. A failed assertion returns from the test, and destroying a
  // thread that is still joinable would terminate the process.
  ASSERT_TRUE(done);
  EXPECT_TRUE(arrived == first + second);
}

TEST(TcpSocket, DisconnectReportsClosedAndCloseReportsClose) {
  Listener listener;
  struct Case {
    void (TcpSocket::*end)();
    Event reported;
  };
  for (Case c : {Case{&TcpSocket::disconnect, Event::Closed}, Case{&TcpSocket::close, Event::Close}}) {
    TcpSocket socket(immediateReceive());
    Recorder recorder;
    recorder.attach(socket);
    int peer = connectPair(socket, listener);
    ASSERT_GE(peer, 0);
    (socket.*c.end)();
    // The state changes at once, while the event waits for the next poll.
    EXPECT_FALSE(socket.isConnected());
    EXPECT_EQ(recorder.events, std::vector<Event>{Event::Connected});  // events come from poll()
    socket.poll();
    EXPECT_EQ(recorder.events, (std::vector<Event>{Event::Connected, c.reported}));
    EXPECT_TRUE(peerSeesEnd(peer));
    ::close(peer);
    (socket.*c.end)();  // nothing left to end: no further event
    socket.poll();
    EXPECT_EQ(recorder.events.size(), 2u);
  }
}

TEST(TcpSocket, RefusedAttemptsFailOnceWithoutRetrying) {
  int closedPort;
  {
    // Borrows a port from the kernel and gives it up at the end of the scope, leaving a number on
    // which nobody is expected to listen.
    Listener probe;
    closedPort = probe.port;
  }
  // 70000 does not fit into 16 bits and 0 is no port to connect to. Both must fail like a refused
  // connection, with the same two events in the same order.
  for (int port : {closedPort, 0, 70000}) {
    TcpSocket socket;
    Recorder recorder;
    recorder.attach(socket);
    socket.connect("127.0.0.1", port);
    ASSERT_TRUE(pollUntil(socket, [&] { return recorder.events.size() >= 2; })) << port;
    EXPECT_EQ(recorder.events, (std::vector<Event>{Event::Close, Event::ConnectFailed})) << port;
    EXPECT_FALSE(socket.lastError().empty());
    // The extra polls would bring out a retry or a repeated report.
    for (int i = 0; i < 50; ++i) socket.poll();
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(socket.state(), TcpSocket::State::Idle);
  }
}

TEST(TcpSocket, AttemptThatHangsTimesOutAfterThreeSecondsAndTheSocketCanConnectAgain) {
  // A listener whose accept queue is full drops new handshakes, so the attempt hangs.
  Listener full(AF_INET, 0);
  std::vector<int> fillers;
  // Non-blocking, so that the connects return even when the queue has no room left; the fillers
  // stay open to keep it full.
  for (int i = 0; i < 3; ++i) {
    int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(full.port));
    ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(filler);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  double clock = 100.0;
  TcpSocket::Options options = immediateReceive();
  options.clock = [&] { return clock; };
  TcpSocket socket(options);
  Recorder recorder;
  recorder.attach(socket);
  socket.connect("127.0.0.1", full.port);
  // Stops just short of the limit at 2.99 s. The real sleeps give the network time to answer, so a
  // handshake that got through after all would show up here.
  for (double t : {0.0, 1.0, 2.99}) {
    clock = 100.0 + t;
    socket.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(socket.state(), TcpSocket::State::Connecting);
  clock = 103.0;
  socket.poll();
  EXPECT_EQ(recorder.events, (std::vector<Event>{Event::Close, Event::ConnectFailed}));
  for (int filler : fillers) ::close(filler);

  Listener open;
  // The clock still stands at 103.0. The new attempt must count its three seconds from its own
  // start, or it would time out at once.
  socket.connect("127.0.0.1", open.port);
  ASSERT_TRUE(pollUntil(socket, [&] { return socket.isConnected(); }));
  EXPECT_EQ(recorder.events.back(), Event::Connected);
}

TEST(TcpSocket, ConnectsOverIpv6AndThroughNameLookup) {
  Listener v6(AF_INET6);
  if (!v6.ok()) GTEST_SKIP() << "no IPv6 loopback here";
  TcpSocket socket;
  socket.connect("::1", v6.port);
  ASSERT_TRUE(pollUntil(socket, [&] { return socket.isConnected(); }));

  // "localhost" goes through the lookup thread; listen on both loopbacks at one port.
  Listener v4;
  Listener v6SamePort(AF_INET6, 16, v4.port);
  TcpSocket named;
  named.connect("localhost", v4.port);
  // Waits for any outcome, so a failed lookup ends the wait as well and its error text is printed
  // below.
  ASSERT_TRUE(pollUntil(named, [&] { return named.state() != TcpSocket::State::Connecting; }));
  EXPECT_TRUE(named.isConnected()) << named.lastError();
}

}  // namespace
