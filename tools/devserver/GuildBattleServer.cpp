#include "GuildBattleServer.h"

#include "CommandReplies.h"
#include "GuildWarService.h"
#include "battle_login.pb.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"

#include <ctime>

namespace devserver {

std::string GuildBattleServer::issuePassCode(std::int64_t playerId) {
  return passCodes_[playerId] = newToken();
}

bool GuildBattleServer::knows(std::uint32_t cmd) const {
  return packages::proto::battleCommands().byNumber(cmd) != nullptr;
}

void GuildBattleServer::handle(Client& client, std::uint32_t cmd, std::string_view body) {
  if (cmd == battle_cmd::CHeartBeat) {
    if (!silentOnHeartBeat()) reply(client, battle_cmd::SHeartBeat);
    return;
  }
  if (cmd == battle_cmd::CLoginBattle) {
    battle_login::CLoginBattle login;
    battle_login::SLoginBattle answer;
    auto code = passCodes_.end();
    if (login.ParseFromArray(body.data(), static_cast<int>(body.size()))) code = passCodes_.find(login.player_id());
    if (code == passCodes_.end() || login.pass_code().empty() || code->second != login.pass_code()) {
      answer.set_ret(error_message::INVALID_CLIENT);
    } else {
      client.loggedIn = true;
      client.playerId = login.player_id();
      answer.set_ret(error_message::SUCCESS);
      answer.set_server_time(clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr)));
    }
    return reply(client, battle_cmd::SLoginBattle, &answer);
  }
  if (!client.loggedIn) {
    client.peer->shutdown();
    return;
  }
  const Send send = [this, &client](std::uint32_t out, const google::protobuf::Message* msg) { reply(client, out, msg); };
  if (war_ && war_->handle(client.playerId, cmd, body, send)) return;
  reply(client, replyOf(packages::proto::battleCommands(), cmd));
}

void GuildBattleServer::beforeReads() {
  if (war_) war_->settleMarches();
}

}  // namespace devserver
