/*
 * Trades a user's stored access token for a new pass code, which the game server is told of before
 * the client receives it.
 */
#include "VerifyServer.h"

#include "GameServer.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "verify.pb.h"

namespace devserver {

bool VerifyServer::knows(std::uint32_t cmd) const { return cmd == game_cmd::CVerify; }

void VerifyServer::handle(Client& client, std::uint32_t, std::string_view body) {
  pro_verify::CVerify request;
  pro_verify::SVerify answer;
  const bool parsed = request.ParseFromArray(body.data(), static_cast<int>(body.size()));
  auto token = parsed ? tokens_.find(request.user_id()) : tokens_.end();
  // The token is compared last, as end() stands for a failed parse or an unknown user and must not
  // be dereferenced. An empty key is refused even if the stored token is empty.
  if (token == tokens_.end() || request.pf_key().empty() || token->second != request.pf_key()) {
    answer.set_ret(error_message::INVALID_CLIENT);
    return reply(client, game_cmd::SVerify, &answer);
  }
  const std::string passCode = newToken();
  game_.issuePassCode(passCode);
  answer.set_ret(error_message::SUCCESS);
  answer.set_user_id(request.user_id());
  answer.set_pass_code(passCode);
  reply(client, game_cmd::SVerify, &answer);
}

}  // namespace devserver
