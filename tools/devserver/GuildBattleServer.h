#pragma once

#include "FramedServer.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The guild-battle server. A link logs in with a pass code the game server issued to that
// player for that game server: a code works once and for its lifetime (the game server's rule)
// on the server's clock, and a new code replaces the player's earlier one. Before a login nothing is
// served (the link is closed). After it, the heart beat is answered and every other request goes
// to the services plugged in, in the order they were added; a request no service takes gets an
// empty reply.
//
// The war features (the league war, the association war) plug in as services and push to their
// players with pushTo(); they share the login and the pass codes.
class GuildBattleServer : public FramedServer {
 public:
  // Who sent a request: the player and the game server the pass code was issued for.
  struct Session {
    std::int64_t playerId = 0;
    int serverId = 0;
  };
  // Serves one request; false when the service does not take this command.
  using Service = std::function<bool(const Session& from, std::uint32_t cmd, std::string_view body, const Send& send)>;
  // Runs before each round of reads, so a service can settle what fell due meanwhile.
  using Tick = std::function<void()>;

  explicit GuildBattleServer(std::string host = "127.0.0.1") : host_(std::move(host)) {}

  bool start(std::string* error) { return FramedServer::start(host_, 0, error); }
  const std::string& host() const { return host_; }

  // Epoch seconds; the login reply's `server_time` and the pass codes' lifetime follow it. The
  // real clock when not set.
  void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
  // Seconds a pass code works after it was issued (0, until set: only within its second).
  void setPassCodeLifetime(std::int64_t seconds) { passCodeLifetime_ = seconds; }
  std::int64_t passCodeLifetime() const { return passCodeLifetime_; }
  std::int64_t now() const;
  // Plugs a service in; the returned id takes it out again (its owner goes first).
  int addService(Service service, Tick beforeReads = {});
  void removeService(int id);

  // A fresh pass code for the player on that game server.
  std::string issuePassCode(std::int64_t playerId, int serverId);
  // The logins this server refused (a test reads them; a wrong code is never logged).
  int refusedLogins() const { return refusedLogins_; }

 protected:
  bool knows(std::uint32_t cmd) const override;
  void handle(Client& client, std::uint32_t cmd, std::string_view body) override;
  void beforeReads() override;

 private:
  struct PassCode {
    std::string code;
    int serverId = 0;
    std::int64_t issuedAt = 0;
  };
  struct Plugged {
    int id = 0;
    Service serve;
    Tick beforeReads;
  };
  void login(Client& client, std::string_view body);

  std::string host_;
  std::function<std::int64_t()> clock_;
  std::int64_t passCodeLifetime_ = 0;
  std::map<std::int64_t, PassCode> passCodes_;
  std::vector<Plugged> services_;
  int nextService_ = 1;
  int refusedLogins_ = 0;
};

}  // namespace devserver
