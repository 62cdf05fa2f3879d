#pragma once

#include "FramedServer.h"

#include <map>
#include <string>

namespace devserver {

class GameServer;

// The login-verify server: checks a channel SDK's access token for a user id and answers with
// the pass code that the game server then accepts for the login.
class VerifyServer : public FramedServer {
 public:
  explicit VerifyServer(GameServer& game, std::string host = "127.0.0.1") : game_(game), host_(std::move(host)) {}

  bool start(std::string* error) { return FramedServer::start(host_, 0, error); }
  // The access token the channel SDK gave this user.
  void acceptToken(const std::string& userId, const std::string& token) { tokens_[userId] = token; }

 protected:
  bool knows(std::uint32_t cmd) const override;
  void handle(Client& client, std::uint32_t cmd, std::string_view body) override;

 private:
  GameServer& game_;
  std::string host_;
  std::map<std::string, std::string> tokens_;
};

}  // namespace devserver
