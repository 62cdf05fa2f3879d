// The local guild-battle server's login: a pass code of the game server, bound to one player and
// one game server, good once and for a minute; nothing is served before a login.
#include "GuildBattleServer.h"
#include "ServerRules.h"
#include "support/PeerClient.h"

#include "battle_guild_fight.pb.h"
#include "battle_login.pb.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PeerClient;

// Runs a real local server and connects peers to its port. Time comes from now, and each request
// the test service accepts leaves its session in sessions.
class GuildBattleLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The assertion ends the setup when the server cannot start, and gtest then skips the test
    // body, which depends on server.port().
    ASSERT_TRUE(server.start(&error)) << error;
    // The lambda reads now at every call, so a test moves the server's time simply by adding to
    // the member.
    server.setClock([this] { return now; });
    server.setPassCodeLifetime(devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")["battle_pass_code_seconds"]);
    server.addService([this](const devserver::GuildBattleServer::Session& from, std::uint32_t cmd, std::string_view,
                             const devserver::Send& send) {
      // Returning false marks the command as not handled by this service; nothing is recorded or
      // sent for it.
      if (cmd != battle_cmd::CIsGuildReg) return false;
      sessions.push_back(from);
      battle_guild_fight::SIsGuildReg answer;
      answer.set_time_status(3);
      send(battle_cmd::SIsGuildReg, &answer);
      return true;
    });
  }

  // Serves until the peer has `count` answers of `cmd` or was closed.
  bool serve(PeerClient& peer, std::uint32_t cmd, int count = 1) {
    // Server and peer are polled in turn, for at most 200 rounds, so a missing answer ends in
    // false instead of a hang. A closed peer ends the wait early, but still counts as success if
    // enough answers arrived before the close.
    for (int i = 0; i < 200; ++i) {
      server.poll(5);
      peer.poll();
      if (peer.count(cmd) >= count || peer.closed()) return peer.count(cmd) >= count;
    }
    return false;
  }
  // Gives -1 when no login reply came, which keeps silence apart from a refusal. The reply is
  // dereferenced only after serve has confirmed that one exists.
  int loginResult(PeerClient& peer) {
    if (!serve(peer, battle_cmd::SLoginBattle)) return -1;
    return peer.last<battle_login::SLoginBattle>(battle_cmd::SLoginBattle)->ret();
  }

  std::int64_t now = 1'800'000'000;
  devserver::GuildBattleServer server;
  std::vector<devserver::GuildBattleServer::Session> sessions;
};

}  // namespace

TEST_F(GuildBattleLogin, APassCodeLogsInOnlyItsPlayerOnItsServerOnceAndSoon) {
  struct Case {
    const char* name;
    std::int64_t player;
    int server;
    bool rightCode;
    std::int64_t wait;
    int ret;
  };
  // The first row is the valid login, and each later row changes one thing about it. The two
  // lifetime rows fix the limit: a code is still good at exactly its lifetime and refused one
  // second later.
  const Case cases[] = {
      {"the player it was issued to", 880001, 3, true, 0, error_message::SUCCESS},
      {"a minute later still", 880001, 3, true, server.passCodeLifetime(), error_message::SUCCESS},
      {"too late", 880001, 3, true, server.passCodeLifetime() + 1, error_message::INVALID_CLIENT},
      {"another player", 880002, 3, true, 0, error_message::INVALID_CLIENT},
      {"another game server", 880001, 4, true, 0, error_message::INVALID_CLIENT},
      {"a made-up code", 880001, 3, false, 0, error_message::INVALID_CLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The code is always issued for player 880001 on server 3; the row decides who presents it.
    // Since now is never set back, a fresh code per row keeps earlier waits from ageing it.
    const std::string code = server.issuePassCode(880001, 3);
    now += c.wait;
    PeerClient peer(server.port(), PeerClient::BattleLogin{c.player, c.rightCode ? code : "guessed", c.server});
    ASSERT_TRUE(peer.connected());
    EXPECT_EQ(loginResult(peer), c.ret);
    if (c.ret == error_message::SUCCESS) {
      // The reply carries the server's injected clock, including the wait just added.
      EXPECT_EQ(peer.last<battle_login::SLoginBattle>(battle_cmd::SLoginBattle)->server_time(), now);
    }
  }
}

TEST_F(GuildBattleLogin, ACodeIsSpentByItsFirstUse) {
  const std::string code = server.issuePassCode(880001, 3);
  PeerClient first(server.port(), PeerClient::BattleLogin{880001, code, 3});
  EXPECT_EQ(loginResult(first), error_message::SUCCESS);
  // Presents exactly what the first peer did, so the earlier use is the only reason left for the
  // refusal.
  PeerClient second(server.port(), PeerClient::BattleLogin{880001, code, 3});
  EXPECT_EQ(loginResult(second), error_message::INVALID_CLIENT);
  // A newer code replaces an older one that was never used.
  const std::string older = server.issuePassCode(880001, 3);
  // The returned code is not needed: issuing it for the same player and server is enough to make
  // the older one invalid.
  server.issuePassCode(880001, 3);
  PeerClient third(server.port(), PeerClient::BattleLogin{880001, older, 3});
  EXPECT_EQ(loginResult(third), error_message::INVALID_CLIENT);
}

TEST_F(GuildBattleLogin, ServicesHearOnlyLoggedInPlayers) {
  PeerClient stranger(server.port(), PeerClient::BattleLogin{880001, "guessed", 3});
  ASSERT_EQ(loginResult(stranger), error_message::INVALID_CLIENT);
  battle_guild_fight::CIsGuildReg ask;
  stranger.send(battle_cmd::CIsGuildReg, &ask);
  // False here because the refused peer is closed without an answer. The empty sessions list below
  // shows that the request did not reach the service either.
  EXPECT_FALSE(serve(stranger, battle_cmd::SIsGuildReg));
  EXPECT_TRUE(stranger.closed());
  EXPECT_TRUE(sessions.empty());

  PeerClient player(server.port(), PeerClient::BattleLogin{880001, server.issuePassCode(880001, 3), 3});
  ASSERT_EQ(loginResult(player), error_message::SUCCESS);
  player.send(battle_cmd::CIsGuildReg, &ask);
  ASSERT_TRUE(serve(player, battle_cmd::SIsGuildReg));
  ASSERT_EQ(sessions.size(), 1u);
  // The request itself is an empty message, so the ids in the session can only come from the
  // login.
  EXPECT_EQ(sessions[0].playerId, 880001);
  EXPECT_EQ(sessions[0].serverId, 3);
  player.send(battle_cmd::CHeartBeat);
  // The service above declines this command, so the heartbeat answer comes from the server itself.
  EXPECT_TRUE(serve(player, battle_cmd::SHeartBeat));
}
