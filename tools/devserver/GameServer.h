#pragma once

#include "PeerSocket.h"
#include "SamplePlayer.h"
#include "packages/net/FrameReader.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// The game server of the development and test setup, on a loopback port: the login (account
// road checked against the digest key, pass codes checked against those issued), the heart
// beat, the reconnect tied to the session token issued at login, the player's initial data, and
// an empty reply for every other request that has one, always in request order. Tests script
// it to misbehave.
class GameServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    std::string loginDigestKey;
    SamplePlayer player = SamplePlayer::make(12, 30);
  };

  explicit GameServer(Options options);
  ~GameServer();

  bool start(std::string* error);
  int port() const { return listener_.port(); }

  // Accepts, reads, answers and writes; waits at most `timeoutMs` for something to happen.
  void poll(int timeoutMs);

  // Misbehaviour.
  void setSilentOnHeartBeat(bool silent) { silentOnHeartBeat_ = silent; }
  void closeClients();
  void sendBadHead();
  // Writes every frame one byte per poll, so the client receives it in pieces.
  void setSplitByteByByte(bool split) { splitByteByByte_ = split; }
  // Holds the replies back (in order) until released: a slow server.
  void setHoldReplies(bool hold) { holdReplies_ = hold; }
  void releaseHeldReplies();
  void push(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr);
  // A pass code as the login-verify server would hand it out.
  void issuePassCode(const std::string& passCode) { passCodes_.insert(passCode); }

  // Observations.
  const std::vector<std::uint32_t>& received() const { return received_; }
  int acceptedConnections() const { return accepted_; }
  std::size_t openClients() const;
  SamplePlayer& player() { return options_.player; }

 private:
  struct Client {
    Client(int fd, packages::net::FrameReader::KnownCommand known)
        : peer(std::make_unique<Peer>(fd)), reader(std::move(known)) {}
    std::unique_ptr<Peer> peer;
    packages::net::FrameReader reader;
    bool loggedIn = false;
    bool awaitingCreate = false;
    std::string userId;
    std::deque<std::string> held;
  };

  void accept();
  void read(Client& client);
  void handle(Client& client, std::uint32_t cmd, std::string_view body);
  void onLogin(Client& client, std::string_view body);
  void onReconnect(Client& client, std::string_view body);
  void acceptLogin(Client& client);
  void reply(Client& client, std::uint32_t cmd, const google::protobuf::Message* msg = nullptr);
  void send(Client& client, const std::string& frame);
  std::string newToken();

  Options options_;
  Listener listener_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::map<std::string, std::string> sessions_;  // user id -> session token
  std::set<std::string> passCodes_;
  std::vector<std::uint32_t> received_;
  int accepted_ = 0;
  bool silentOnHeartBeat_ = false;
  bool splitByteByByte_ = false;
  bool holdReplies_ = false;
};

}  // namespace devserver
