// The guild-battle link: pass-code hand-over, login, the 5-second beat, loss, background.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "app/base/ServerTime.h"
#include "battle_login.pb.h"
#include "packages/net/GlobalNet.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "pro_guild_fight.pb.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nettest;
using packages::net::GlobalNet;
using packages::net::NetEngine;

namespace {

class NoHost : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return {}; }
  void setPlatform(int) override {}
  bool hasLogin() const override { return true; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 0; }
};

class BattleHost : public packages::net::GuildBattleHost {
 public:
  std::int64_t playerId() const override { return 7788; }
  int serverId() const override { return 12; }
  bool setGuildBattleTime(std::int64_t t) override {
    battleTime = t;
    return app::ServerTime::isServerTime(t);
  }
  void showError(int ret) override { errors.push_back(ret); }
  void alert(const std::string& key, std::function<void()> onOk) override {
    alerts.push_back(key);
    lastOk = std::move(onOk);
  }
  std::function<void()> watchBackground(std::function<void(bool)> handler) override {
    return nettest::watchBackgroundOf(events, this, std::move(handler));
  }
  app::QelEventCenter events;
  std::int64_t battleTime = 0;
  std::vector<int> errors;
  std::vector<std::string> alerts;
  std::function<void()> lastOk;
};

class GuildLink : public ::testing::Test {
 protected:
  GuildLink() {
    NetEngine::Settings settings;
    settings.services = {fakeSockets(gameLine), protocol(), {}, {}};
    game = std::make_unique<NetEngine>(std::move(settings), gameHost, scheduler);
    game->connect("game.example", 7001);
    game->poll();
    gameLine->reply(game_cmd::SLogin);
    game->poll();
    gameLine->written.clear();
    guild = std::make_unique<GlobalNet>(
        GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
        GlobalNet::Wiring{*game, host, scheduler}, [this] { ++connects; }, [this] { ++disconnects; });
  }

  void poll() {
    game->poll();
    guild->poll();
  }

  void advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.5f) scheduler.tick(0.5f);
    poll();
  }

  // The game server's answer to the pass request, naming a usable battle server.
  void answerPass() {
    pro_guild_fight::SBattlePasscode pass;
    pass.set_pass_code("battle-pass");
    pass.set_battle_server_ip("battle.example");
    pass.set_battle_server_port(9100);
    gameLine->reply(game_cmd::SBattlePasscode, pass.SerializeAsString());
    poll();  // the game link hands over, the battle link starts connecting
    poll();  // connected: CLoginBattle out
  }

  // Hand-over and login up to the successful login reply.
  void loggedIn(int ret = 0, std::int64_t serverTime = 1700000000) {
    guild->doConnect();
    answerPass();
    battle_login::SLoginBattle reply;
    reply.set_ret(ret);
    reply.set_server_time(serverTime);
    battleLine->reply(battle_cmd::SLoginBattle, reply.SerializeAsString());
    poll();
  }

  std::shared_ptr<Line> gameLine = std::make_shared<Line>();
  std::shared_ptr<Line> battleLine = std::make_shared<Line>();
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  NoHost gameHost;
  BattleHost host;
  app::QelEventCenter& events = host.events;
  engine::Scheduler scheduler;
  std::unique_ptr<NetEngine> game;
  std::unique_ptr<GlobalNet> guild;
  int connects = 0, disconnects = 0;
};

}  // namespace

// A login reply whose clock would overflow the battle clock's offset is a bad reply: the link
// ends as a lost one, with no connect reported.
TEST_F(GuildLink, ALoginReplyWithAServerTimeOutOfRangeEndsTheLink) {
  loggedIn(0, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(guild->isConnected());
  EXPECT_FALSE(guild->heartBeatRunning());
}

// Refused by their ranges (a range declared here, since the table leaves both open): the pass
// reply while the pass is asked for ends as an unusable address does, the login reply while the
// link logs in as a bad server time does; in any other state both are skipped.
TEST_F(GuildLink, RefusedPassAndLoginRepliesTakeTheirRoadsOnlyInTheirState) {
  using packages::proto::ReplyRanges;
  {
    const ReplyRanges::ScopedDeclaration port({"pro_guild_fight.SBattlePasscode", 3, 1, 9000});
    guild->doConnect();
    answerPass();
    EXPECT_EQ(battleLine->connects, 0);
    EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_fail"});
    EXPECT_EQ(guild->state(), GlobalNet::State::Failed);
    EXPECT_EQ(game->refusedReplies(), 1);

    // Asked for by nobody now: skipped.
    host.alerts.clear();
    answerPass();
    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(game->refusedReplies(), 2);
  }
  const ReplyRanges::ScopedDeclaration time({"battle_login.SLoginBattle", 2, 0, 1600000000});
  guild.reset();  // the old link gives its handlers back first
  host.alerts.clear();
  guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                      GlobalNet::Wiring{*game, host, scheduler}, [this] { ++connects; }, [] {});
  loggedIn(0, 1700000000);
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(guild->isConnected());
  EXPECT_FALSE(guild->heartBeatRunning());
  EXPECT_EQ(guild->refusedReplies(), 1);
}

TEST_F(GuildLink, HandOverLoginAndBeat) {
  loggedIn();
  EXPECT_EQ(gameLine->commands(), std::vector<std::uint32_t>{game_cmd::CBattlePasscode});
  EXPECT_EQ(game->impl().wait_count(), 0);
  EXPECT_EQ(battleLine->host, "battle.example");
  EXPECT_EQ(battleLine->port, 9100);
  auto sent = battleLine->requests();
  ASSERT_EQ(sent.size(), 1u);
  battle_login::CLoginBattle login;
  ASSERT_TRUE(login.ParseFromString(sent[0].second));
  EXPECT_EQ(login.player_id(), 7788);
  EXPECT_EQ(login.pass_code(), "battle-pass");
  EXPECT_EQ(login.server_id(), 12);
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(host.battleTime, 1700000000);
  EXPECT_FALSE(overlay->visible);

  advance(5);
  EXPECT_EQ(battleLine->commands().back(), battle_cmd::CHeartBeat);
  EXPECT_EQ(guild->wait_count(), 0);
  battleLine->reply(battle_cmd::SHeartBeat);
  poll();
  advance(5);
  EXPECT_TRUE(host.alerts.empty());
  // No answer to this beat: the next tick reports the loss although the socket is open.
  advance(5);
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(guild->heartBeatRunning());
  guild.reset();  // the owner may drop the link before the player taps OK
  host.lastOk();
  EXPECT_EQ(disconnects, 1);
}

TEST_F(GuildLink, RefusedLoginStartsNoBeatAndClosesTheLink) {
  loggedIn(14);
  EXPECT_EQ(host.errors, std::vector<int>{14});
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(guild->state(), GlobalNet::State::Failed);
  EXPECT_FALSE(guild->isConnected());
  EXPECT_FALSE(overlay->visible);
  EXPECT_TRUE(host.alerts.empty());
  advance(20);
  EXPECT_EQ(battleLine->commands(), std::vector<std::uint32_t>{battle_cmd::CLoginBattle});
}

TEST_F(GuildLink, FailedConnectAlertsWithoutRetry) {
  battleLine->acceptConnects = false;
  guild->doConnect();
  answerPass();
  EXPECT_FALSE(overlay->shown.empty());
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_fail"});
  EXPECT_FALSE(overlay->visible);
  advance(20);
  EXPECT_EQ(battleLine->connects, 1);
}

// The address comes from the game server: only a plain host name and a real port are dialled.
TEST_F(GuildLink, AnUnusableAnswerConnectsNowhere) {
  struct Case {
    const char* name;
    bool body;
    std::string pass, host;
    int port;
  };
  const Case cases[] = {
      {"no body", false, "", "", 0},
      {"no pass code", true, "", "battle.example", 9100},
      {"no host", true, "battle-pass", "", 9100},
      {"port 0", true, "battle-pass", "battle.example", 0},
      {"port above 65535", true, "battle-pass", "battle.example", 65536},
      {"negative port", true, "battle-pass", "battle.example", -1},
      {"host with a space", true, "battle-pass", "battle.example extra", 9100},
      {"host too long", true, "battle-pass", std::string(254, 'a'), 9100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guild.reset();
    host.alerts.clear();
    battleLine->connects = 0;
    guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                        GlobalNet::Wiring{*game, host, scheduler}, [] {}, [] {});
    guild->doConnect();
    pro_guild_fight::SBattlePasscode pass;
    pass.set_pass_code(c.pass);
    pass.set_battle_server_ip(c.host);
    pass.set_battle_server_port(c.port);
    gameLine->reply(game_cmd::SBattlePasscode, c.body ? pass.SerializeAsString() : std::string());
    poll();
    poll();
    EXPECT_EQ(battleLine->connects, 0);
    EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_fail"});
    EXPECT_EQ(guild->state(), GlobalNet::State::Failed);
  }
  EXPECT_TRUE(GlobalNet::acceptableAddress("127.0.0.1", 1));
  EXPECT_TRUE(GlobalNet::acceptableAddress("battle.example", 65535));
}

// A request that waits when the peer goes: the overlay must not stay over the screen for good,
// and later requests are refused rather than kept for a link that will not come back.
TEST_F(GuildLink, ALostLinkGivesUpItsWaitsAndSendsNothingMore) {
  loggedIn();
  ASSERT_TRUE(guild->send(battle_cmd::CIsGuildReg));
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(guild->wait_count(), 1);
  battleLine->peerCloses = true;
  poll();
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(overlay->visible);
  EXPECT_EQ(guild->wait_count(), 0);
  EXPECT_EQ(guild->state(), GlobalNet::State::Lost);
  EXPECT_FALSE(guild->heartBeatRunning());

  EXPECT_FALSE(guild->send(battle_cmd::CGetRegPlayerList));
  EXPECT_EQ(guild->queuedRequests(), 0u);
  EXPECT_EQ(host.alerts.size(), 2u);
  // The next beat finds nothing to report twice.
  advance(10);
  EXPECT_EQ(host.alerts.size(), 2u);
}

TEST_F(GuildLink, AnUnansweredBeatEndsTheLink) {
  loggedIn();
  advance(5);
  ASSERT_TRUE(guild->send(battle_cmd::CIsGuildReg));
  advance(5);
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(guild->isConnected());
  EXPECT_FALSE(overlay->visible);
  EXPECT_EQ(guild->wait_count(), 0);
}

TEST_F(GuildLink, NothingIsSentBeforeTheLogin) {
  guild->doConnect();
  EXPECT_FALSE(guild->send(battle_cmd::CIsGuildReg));
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_EQ(guild->queuedRequests(), 0u);
}

// The background stops the beat; the return finds a link nobody watched, so it counts as lost.
TEST_F(GuildLink, TheReturnFromTheBackgroundEndsTheLink) {
  loggedIn();
  events.DispichEvent(app::QelEvent::EnterBackground);
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(guild->is_background());
  EXPECT_FALSE(guild->heartBeatRunning());
  EXPECT_TRUE(host.alerts.empty());
  events.DispichEvent(app::QelEvent::BackToForeground);
  EXPECT_FALSE(guild->is_background());
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_closed"});
  EXPECT_FALSE(guild->isConnected());
  advance(20);
  EXPECT_EQ(battleLine->commands(), std::vector<std::uint32_t>{battle_cmd::CLoginBattle});
}

TEST_F(GuildLink, ALinkWithoutBeatSendsNone) {
  guild.reset();
  guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                      GlobalNet::Wiring{*game, host, scheduler, false}, [this] { ++connects; }, [] {});
  loggedIn();
  EXPECT_EQ(connects, 1);
  EXPECT_FALSE(guild->heartBeatRunning());
  advance(20);
  EXPECT_EQ(battleLine->commands(), std::vector<std::uint32_t>{battle_cmd::CLoginBattle});
  EXPECT_TRUE(host.alerts.empty());
}

// Whatever state the link is in when its owner leaves, nothing of it stays behind.
TEST_F(GuildLink, ClearLeavesNothingBehindInEveryState) {
  using State = GlobalNet::State;
  const State states[] = {State::Idle, State::AskingPass, State::Connecting, State::LoggingIn, State::Open, State::Lost};
  for (State target : states) {
    SCOPED_TRACE(static_cast<int>(target));
    guild.reset();
    host.alerts.clear();
    gameLine->written.clear();
    battleLine->written.clear();
    guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                        GlobalNet::Wiring{*game, host, scheduler}, [] {}, [] {});
    if (target != State::Idle) guild->doConnect();
    if (target >= State::Connecting) {
      pro_guild_fight::SBattlePasscode pass;
      pass.set_pass_code("battle-pass");
      pass.set_battle_server_ip("battle.example");
      pass.set_battle_server_port(9100);
      gameLine->reply(game_cmd::SBattlePasscode, pass.SerializeAsString());
      game->poll();
    }
    if (target >= State::LoggingIn) guild->poll();
    if (target >= State::Open) {
      battle_login::SLoginBattle reply;
      reply.set_ret(0);
      battleLine->reply(battle_cmd::SLoginBattle, reply.SerializeAsString());
      guild->poll();
    }
    if (target == State::Lost) {
      battleLine->peerCloses = true;
      guild->poll();
    }
    ASSERT_EQ(guild->state(), target);
    guild->clear();
    EXPECT_FALSE(game->impl().hasCallback(game_cmd::SBattlePasscode));
    EXPECT_FALSE(guild->hasCallback(battle_cmd::SLoginBattle));
    EXPECT_EQ(events.listenerCount(app::QelEvent::EnterBackground), 0u);
    EXPECT_EQ(events.listenerCount(app::QelEvent::BackToForeground), 0u);
    EXPECT_FALSE(guild->heartBeatRunning());
    EXPECT_FALSE(guild->isConnected());
    EXPECT_FALSE(overlay->visible);
    EXPECT_FALSE(battleLine->connected || battleLine->pendingConnect);
    // A late answer of the game server finds nobody and dials nothing.
    const int dialled = battleLine->connects;
    pro_guild_fight::SBattlePasscode late;
    late.set_pass_code("late");
    late.set_battle_server_ip("battle.example");
    late.set_battle_server_port(9100);
    gameLine->reply(game_cmd::SBattlePasscode, late.SerializeAsString());
    poll();
    EXPECT_EQ(battleLine->connects, dialled);
    EXPECT_FALSE(guild->send(battle_cmd::CIsGuildReg));
    EXPECT_TRUE(battleLine->commands().empty() || battleLine->commands().back() != battle_cmd::CIsGuildReg);
  }
  // A new visit may build a new link at once.
  guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                      GlobalNet::Wiring{*game, host, scheduler}, [] {}, [] {});
  EXPECT_TRUE(game->impl().hasCallback(game_cmd::SBattlePasscode));
}
