#pragma once

#include "PeerSocket.h"
#include "packages/net/FrameReader.h"
#include "packages/net/NetFrame.h"

#include <google/protobuf/message.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// A loopback server of framed protobuf messages: accepts clients, reassembles their frames,
// hands each request to the derived server and writes the answers in order. Tests can make it
// misbehave in the ways a real server or network does.
class FramedServer {
 public:
  virtual ~FramedServer();

  bool start(const std::string& host, int port, std::string* error);
  int port() const { return listener_.port(); }

  // Accepts, reads, answers and writes; waits at most `timeoutMs` for something to happen.
  void poll(int timeoutMs) { pollTogether({this}, timeoutMs); }
  // The same for several servers in one wait on all their sockets, so that one that is busy
  // (a reply going out byte by byte) is served again at once, whatever the others do.
  static void pollTogether(std::initializer_list<FramedServer*> servers, int timeoutMs);

  void setSilentOnHeartBeat(bool silent) { silentOnHeartBeat_ = silent; }
  void closeClients();
  // A head whose length no client accepts, followed by bytes of its "body".
  void sendBadHead();
  // Writes every frame one byte per poll, so the client receives it in pieces.
  void setSplitByteByByte(bool split) { splitByteByByte_ = split; }
  // Holds the replies back, in order, until released: a slow server.
  void setHoldReplies(bool hold) { holdReplies_ = hold; }
  void releaseHeldReplies();
  // Sends a push to every logged-in client.
  void push(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr);
  // Sends a push to the logged-in clients of one player; false when none is connected.
  bool pushTo(std::int64_t playerId, std::uint32_t cmd, const google::protobuf::Message* msg = nullptr);
  bool connected(std::int64_t playerId) const;

  // What a faulty server or network does with a request, played once, when the next request of
  // the scripted command arrives.
  enum class Fault {
    Garbage,       // bytes that frame nothing, in place of the answer
    OverlongBody,  // in place of the answer, a head announcing a body one byte over the limit, and that body
    CloseLink,     // the link closed, no answer
    Die,           // the server gone: every link reset and nothing listening any more
    SlowReply,     // answered, but every byte of this link from then on goes out in a poll of its own
    TrickleReply,  // answered, but the answer goes out evenly over kTrickleSeconds, and what follows it after
  };
  static constexpr std::chrono::seconds kTrickleSeconds{10};
  // The clock of the trickle; the steady clock unless a test drives its own.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock) { clock_ = std::move(clock); }
  void scriptFault(std::uint32_t cmd, Fault fault) { faults_[cmd] = fault; }
  bool listening() const { return listener_.fd() >= 0; }

  // Bytes queued for the clients that have not gone out yet (a trickle, a reply written in
  // pieces); replies held back are not among them.
  std::size_t unsentBytes() const;

  // The most bytes of replies a link may leave unread: room for four of the largest frames a
  // client accepts. A link past it (one that sends and reads nothing) is dropped, logged.
  static constexpr std::size_t kUnsentBound = 4 * static_cast<std::size_t>(packages::net::MSG_BUF_MAX_LENGTH);
  std::size_t droppedLinks() const { return dropped_; }

  // The commands received, in order: the latest kCommandLogBound of them (a server that runs
  // for days keeps no more), or all of them once a test asks with keepWholeCommandLog().
  static constexpr std::size_t kCommandLogBound = 65536;
  void keepWholeCommandLog() { wholeCommandLog_ = true; }
  const std::vector<std::uint32_t>& received() const { return received_; }
  int acceptedConnections() const { return accepted_; }
  std::size_t openClients() const;

 protected:
  struct Client {
    Client(int fd, packages::net::FrameReader::KnownCommand known)
        : peer(std::make_unique<Peer>(fd)), reader(std::move(known)) {}
    std::unique_ptr<Peer> peer;
    packages::net::FrameReader reader;
    bool loggedIn = false;
    bool awaitingCreate = false;
    std::string userId;
    std::int64_t playerId = 0;
    int serverId = 0;  // the game server the player logged in to
    std::deque<std::string> held;
    bool slow = false;
    // A trickled answer: when it began, its bytes (with those queued before it), bytes sent.
    std::optional<std::chrono::steady_clock::time_point> trickleFrom;
    std::size_t trickleBytes = 0;
    std::size_t trickleSent = 0;
  };

  virtual bool knows(std::uint32_t cmd) const = 0;
  virtual void handle(Client& client, std::uint32_t cmd, std::string_view body) = 0;
  // The command that answers a request (for faults that imitate an answer).
  virtual std::uint32_t answerOf(std::uint32_t request) const { return request; }

  void reply(Client& client, std::uint32_t cmd, const google::protobuf::Message* msg = nullptr);
  // Work of the server's own that waits for its thread (orders of another thread), run at every
  // poll before the clients are read.
  virtual void beforeReads() {}
  // The logged-in link of an account; null when it has none.
  Client* loggedInClient(const std::string& userId);
  bool silentOnHeartBeat() const { return silentOnHeartBeat_; }
  static std::string newToken();

 private:
  // The sockets to wait on; none once the server is gone.
  void addPollFds(std::vector<pollfd>& fds) const;
  void serve();
  void accept();
  void read(Client& client);
  // Plays the fault scripted for `cmd`, if any; false when the request is to be handled.
  bool playFault(Client& client, std::uint32_t cmd);
  void die();
  void flush(Client& client);
  void noteReceived(std::uint32_t cmd);
  // Drops the link when its unsent replies passed kUnsentBound; true when it did.
  bool dropIfOverBound(Client& client);

  Listener listener_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<std::uint32_t> received_;
  int accepted_ = 0;
  std::size_t dropped_ = 0;
  bool wholeCommandLog_ = false;
  bool silentOnHeartBeat_ = false;
  bool splitByteByByte_ = false;
  bool holdReplies_ = false;
  std::map<std::uint32_t, Fault> faults_;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace devserver
