/*
 * Lets players in with one-time pass codes and passes their requests to plugged-in services.
 * `issuePassCode` stores a code for a player and server, and `login` checks and spends it. After
 * that, `handle` offers a request to the services in the order they were added until one takes it,
 * and otherwise falls back to an empty reply. Services can be added and removed while the server
 * runs, so the loops work on copies of the list.
 */
#include "GuildBattleServer.h"

#include "CommandReplies.h"
#include "battle_login.pb.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"

#include <ctime>

namespace devserver {

std::int64_t GuildBattleServer::now() const {
  return clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr));
}

// Ids come from a counter and are not reused after a removal, so an old id cannot remove a newer
// service.
int GuildBattleServer::addService(Service service, Tick beforeReads) {
  services_.push_back({nextService_, std::move(service), std::move(beforeReads)});
  return nextService_++;
}

void GuildBattleServer::removeService(int id) {
  std::erase_if(services_, [id](const Plugged& entry) { return entry.id == id; });
}

// A player has one code at a time: issuing another overwrites the first, which then no longer logs
// in.
std::string GuildBattleServer::issuePassCode(std::int64_t playerId, int serverId) {
  PassCode& pass = passCodes_[playerId];
  pass = {newToken(), serverId, now()};
  return pass.code;
}

bool GuildBattleServer::knows(std::uint32_t cmd) const {
  return packages::proto::battleCommands().byNumber(cmd) != nullptr;
}

void GuildBattleServer::login(Client& client, std::string_view body) {
  battle_login::CLoginBattle msg;
  battle_login::SLoginBattle answer;
  bool accepted = false;
  if (msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    auto pass = passCodes_.find(msg.player_id());
    // The code must match, be for the same server and be no older than the lifetime, with the
    // exact limit still accepted. A wrong code leaves the stored one usable, while the right code
    // with a wrong server or too late is refused and spent.
    accepted = pass != passCodes_.end() && !msg.pass_code().empty() && pass->second.code == msg.pass_code() &&
               pass->second.serverId == msg.server_id() && now() - pass->second.issuedAt <= passCodeLifetime_;
    // A code is spent by its first use, whether or not the login succeeds.
    if (pass != passCodes_.end() && pass->second.code == msg.pass_code()) passCodes_.erase(pass);
  }
  if (!accepted) {
    ++refusedLogins_;
    answer.set_ret(error_message::INVALID_CLIENT);
    return reply(client, battle_cmd::SLoginBattle, &answer);
  }
  client.loggedIn = true;
  client.playerId = msg.player_id();
  client.serverId = msg.server_id();
  answer.set_ret(error_message::SUCCESS);
  answer.set_server_time(now());
  reply(client, battle_cmd::SLoginBattle, &answer);
}

void GuildBattleServer::handle(Client& client, std::uint32_t cmd, std::string_view body) {
  if (cmd == battle_cmd::CLoginBattle && !client.loggedIn) return login(client, body);
  // Before login nothing but the login request is served; any other command closes the connection.
  if (!client.loggedIn) {
    client.peer->shutdown();
    return;
  }
  if (cmd == battle_cmd::CHeartBeat) {
    if (!silentOnHeartBeat()) reply(client, battle_cmd::SHeartBeat);
    return;
  }
  const Session session{client.playerId, client.serverId};
  const Send send = [this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); };
  // A copy: a service may take itself out while it serves.
  const auto services = services_;
  // The first service to return true ends the search, so an earlier service can keep a command
  // from later ones.
  for (const Plugged& service : services)
    if (service.serve(session, cmd, body, send)) return;
  // A result of 0 means the command has no reply, and nothing is sent.
  if (const std::uint32_t answer = replyOf(packages::proto::battleCommands(), cmd)) reply(client, answer);
}

void GuildBattleServer::beforeReads() {
  const auto services = services_;
  // The tick is optional, and calling an empty std::function would throw.
  for (const Plugged& service : services)
    if (service.beforeReads) service.beforeReads();
}

}  // namespace devserver
