#pragma once

// A second player on the local game server, as bare as a client can be: a loopback socket that
// logs in with the account road and then sends requests and keeps every message it receives.
// The tests poll it between frames of the real client, so the two players take turns.
#include "battle_login.pb.h"
#include "login.pb.h"
#include "packages/net/FrameReader.h"
#include "packages/net/LoginDigest.h"
#include "packages/net/NetFrame.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"

#include <google/protobuf/message.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class PeerClient {
 public:
  struct Received {
    std::uint32_t cmd = 0;
    std::string body;
  };

  PeerClient(int port, const std::string& userId, const std::string& digestKey)
      : reader_([](std::uint32_t cmd) { return packages::proto::gameCommands().byNumber(cmd) != nullptr; }) {
    open(port);
    login::CLogin msg;
    msg.set_user_id(userId);
    msg.set_magic(packages::net::loginDigest(userId, digestKey));
    send(game_cmd::CLogin, &msg);
  }
  // A player on the guild-battle server, logging in with a pass code of the game server.
  struct BattleLogin {
    std::int64_t playerId = 0;
    std::string passCode;
    int serverId = 0;
  };
  PeerClient(int port, const BattleLogin& login)
      : reader_([](std::uint32_t cmd) { return packages::proto::battleCommands().byNumber(cmd) != nullptr; }) {
    open(port);
    battle_login::CLoginBattle msg;
    msg.set_player_id(login.playerId);
    msg.set_pass_code(login.passCode);
    msg.set_server_id(login.serverId);
    send(battle_cmd::CLoginBattle, &msg);
  }
  ~PeerClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  PeerClient(const PeerClient&) = delete;
  PeerClient& operator=(const PeerClient&) = delete;

  bool connected() const { return connected_; }
  // The server closed the link.
  bool closed() const { return closed_; }

  void send(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr) {
    const std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
    std::size_t sent = 0;
    while (sent < frame.size()) {
      const auto n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<std::size_t>(n);
      else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    }
  }

  // Reads what has arrived; call it between the real client's frames.
  void poll() {
    char buffer[65536];
    for (;;) {
      const auto n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0) closed_ = true;
      if (n <= 0) break;
      reader_.append(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    packages::net::FrameReader::Frame frame;
    while (reader_.next(frame) == packages::net::FrameReader::Result::Frame)
      received_.push_back({frame.cmd, std::string(frame.body)});
  }

  // The last message of that command received so far, parsed; null when none came.
  template <class Message>
  std::unique_ptr<Message> last(std::uint32_t cmd) const {
    for (auto it = received_.rbegin(); it != received_.rend(); ++it)
      if (it->cmd == cmd) {
        auto msg = std::make_unique<Message>();
        if (msg->ParseFromString(it->body)) return msg;
      }
    return nullptr;
  }
  int count(std::uint32_t cmd) const {
    int n = 0;
    for (const auto& r : received_) n += r.cmd == cmd;
    return n;
  }

 private:
  void open(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  packages::net::FrameReader reader_;
  std::vector<Received> received_;
};

}  // namespace testsupport
