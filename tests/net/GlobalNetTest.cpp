// The guild-battle link: pass-code hand-over, login, the 5-second beat, loss, background.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "battle_login.pb.h"
#include "packages/net/GlobalNet.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <gtest/gtest.h>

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
  void setGuildBattleTime(std::int64_t t) override { battleTime = t; }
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

  // Hand-over and login up to the successful login reply.
  void loggedIn(int ret = 0) {
    guild->doConnect();
    pro_guild_fight::SBattlePasscode pass;
    pass.set_pass_code("battle-pass");
    pass.set_battle_server_ip("battle.example");
    pass.set_battle_server_port(9100);
    gameLine->reply(game_cmd::SBattlePasscode, pass.SerializeAsString());
    poll();  // the game link hands over, the battle link starts connecting
    poll();  // connected: CLoginBattle out
    battle_login::SLoginBattle reply;
    reply.set_ret(ret);
    reply.set_server_time(1700000000);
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

TEST_F(GuildLink, RefusedLoginStartsNoBeat) {
  loggedIn(14);
  EXPECT_EQ(host.errors, std::vector<int>{14});
  EXPECT_EQ(connects, 0);
  advance(20);
  EXPECT_EQ(battleLine->commands(), std::vector<std::uint32_t>{battle_cmd::CLoginBattle});
}

TEST_F(GuildLink, FailedConnectAlertsWithoutRetry) {
  battleLine->acceptConnects = false;
  guild->doConnect();
  gameLine->reply(game_cmd::SBattlePasscode);
  poll();
  poll();
  EXPECT_EQ(host.alerts, std::vector<std::string>{"connect_fail"});
  advance(20);
  EXPECT_EQ(battleLine->connects, 1);
}

TEST_F(GuildLink, BackgroundStopsTheBeatForGood) {
  loggedIn();
  events.DispichEvent(app::QelEvent::EnterBackground);
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(guild->is_background());
  events.DispichEvent(app::QelEvent::BackToForeground);
  EXPECT_FALSE(guild->is_background());
  advance(20);
  EXPECT_EQ(battleLine->commands(), std::vector<std::uint32_t>{battle_cmd::CLoginBattle});
}

TEST_F(GuildLink, ClearRemovesEverythingItRegistered) {
  guild->clear();
  EXPECT_FALSE(game->impl().hasCallback(game_cmd::SBattlePasscode));
  EXPECT_EQ(events.listenerCount(app::QelEvent::EnterBackground), 0u);
  EXPECT_EQ(events.listenerCount(app::QelEvent::BackToForeground), 0u);
  // A new visit may build a new link at once.
  guild = std::make_unique<GlobalNet>(GlobalNet::Services{fakeSockets(battleLine), protocol(), overlay, {}}, true,
                                      GlobalNet::Wiring{*game, host, scheduler}, [] {}, [] {});
  EXPECT_TRUE(game->impl().hasCallback(game_cmd::SBattlePasscode));
}
