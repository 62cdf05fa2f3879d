#pragma once

#include "FramedServer.h"

#include <functional>
#include <map>
#include <string>

namespace devserver {

class GuildWarService;

// The guild-battle server: a login with the pass code that the game server handed to that
// player, the 5-second heart beat, the association war's requests and pushes, and an empty
// reply for every league-war request.
class GuildBattleServer : public FramedServer {
 public:
  explicit GuildBattleServer(std::string host = "127.0.0.1") : host_(std::move(host)) {}

  bool start(std::string* error) { return FramedServer::start(host_, 0, error); }
  const std::string& host() const { return host_; }

  // A fresh pass code for the player; it replaces the player's earlier one.
  std::string issuePassCode(std::int64_t playerId);
  // The association war it serves and the clock its login answers with (the real clock by
  // default); the war must outlive the server or be set back to null.
  void setWar(GuildWarService* war) { war_ = war; }
  void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

 protected:
  bool knows(std::uint32_t cmd) const override;
  void handle(Client& client, std::uint32_t cmd, std::string_view body) override;
  void beforeReads() override;

 private:
  std::string host_;
  std::map<std::int64_t, std::string> passCodes_;
  GuildWarService* war_ = nullptr;
  std::function<std::int64_t()> clock_;
};

}  // namespace devserver
