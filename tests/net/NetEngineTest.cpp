// The game-server link: login message by channel, heart beat and time-out, lost link and
// reconnect, background and return, reset; against a scripted socket and a driven scheduler.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "login.pb.h"
#include "packages/net/LoginDigest.h"
#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <gtest/gtest.h>

using namespace nettest;
using packages::net::NetEngine;
using packages::net::OverlayType;
using packages::net::typed;

namespace {

class ScriptedHost : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return acct; }
  void setPlatform(int platform) override { acct.platform = platform; }
  bool hasLogin() const override { return loggedIn; }
  bool allowHeartBeat() override { return guardAllows; }
  void restart() override {
    ++restarts;
    if (onRestart) onRestart();
  }
  std::int64_t deviceSeconds() const override { return clock; }

  packages::net::LoginAccount acct{"user42", 72, 3, "tables", "fight", "device-1", "", 0};
  bool loggedIn = false;
  bool guardAllows = true;
  int restarts = 0;
  std::function<void()> onRestart;
  std::int64_t clock = 1000;
};

class GameLink : public ::testing::Test {
 protected:
  std::unique_ptr<NetEngine> make(int channel) {
    NetEngine::Settings settings;
    settings.services = {fakeSockets(line), protocol(), overlay, {}};
    settings.buildChannel = channel;
    settings.loginDigestKey = "abcdefghijklm";
    return std::make_unique<NetEngine>(std::move(settings), host, scheduler);
  }

  void SetUp() override { net = make(72); }

  // Connects and answers the login, as after a successful SLogin and SFirstPack.
  void loggedIn() {
    net->connect("game.example", 7001);
    net->poll();
    line->reply(game_cmd::SLogin);
    net->poll();
    host.loggedIn = true;
    net->startHeartBeat();
    line->written.clear();
  }

  void advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.5f) scheduler.tick(0.5f);
    net->poll();
  }

  std::shared_ptr<Line> line = std::make_shared<Line>();
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  ScriptedHost host;
  engine::Scheduler scheduler;
  std::unique_ptr<NetEngine> net;
};

login::CLogin sentLogin(const Line& line) {
  login::CLogin msg;
  auto requests = line.requests();
  EXPECT_FALSE(requests.empty());
  if (!requests.empty()) {
    EXPECT_EQ(requests.front().first, game_cmd::CLogin);
    EXPECT_TRUE(msg.ParseFromString(requests.front().second));
  }
  return msg;
}

}  // namespace

TEST(LoginDigest, IsLowerCaseHexMd5OfUserIdAndKey) {
  // MD5("abc") from RFC 1321, split between the two parts.
  EXPECT_EQ(packages::net::loginDigest("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(packages::net::loginDigest("", ""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(GameLink, LoginMessageFollowsTheBuildChannel) {
  struct Case {
    int channel;
    bool digest;
    int platform;
  };
  for (const Case c : {Case{0, true, 72}, Case{100, true, 0}, Case{72, false, 72}}) {
    line = std::make_shared<Line>();
    host.acct.platform = 72;
    host.acct.pass_code = "verified-pass";
    host.acct.verify_id = 9;
    net = make(c.channel);
    net->connect("game.example", 7001);
    EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING);
    net->poll();
    login::CLogin msg = sentLogin(*line);
    EXPECT_EQ(msg.user_id(), "user42");
    EXPECT_EQ(msg.platform(), c.platform) << c.channel;
    EXPECT_EQ(host.acct.platform, c.platform) << c.channel;
    EXPECT_EQ(msg.server_id(), 3);
    EXPECT_EQ(msg.table_md5(), "tables");
    EXPECT_EQ(msg.machine_info(), "device-1");
    EXPECT_EQ(msg.has_magic(), c.digest) << c.channel;
    EXPECT_EQ(msg.has_pass_code(), !c.digest) << c.channel;
    if (c.digest) {
      EXPECT_EQ(msg.magic(), packages::net::loginDigest("user42", "abcdefghijklm"));
    } else {
      EXPECT_EQ(msg.verify_id(), 9);
    }
    EXPECT_EQ(net->impl().wait_count(), 1);
  }
}

TEST_F(GameLink, BeatEveryThirtySecondsWithoutCounting) {
  loggedIn();
  advance(29.5f);
  EXPECT_TRUE(line->requests().empty());
  advance(0.5f);
  EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CHeartBeat});
  EXPECT_EQ(net->heart_count(), 1);
  EXPECT_EQ(net->impl().wait_count(), 0);
  line->reply(game_cmd::SHeartBeat);
  net->poll();
  EXPECT_EQ(net->heart_count(), 0);
  advance(30);
  EXPECT_EQ(line->commands().size(), 2u);
}

TEST_F(GameLink, AnUnaskedBeatReplyDoesNotHideTheNextMissingOne) {
  loggedIn();
  line->reply(game_cmd::SHeartBeat);
  net->poll();
  EXPECT_EQ(net->heart_count(), 0);
  advance(30);  // beat sent, never answered
  advance(30);
  EXPECT_TRUE(net->is_timeout());
}

TEST_F(GameLink, TimeOutQueuesRequestsUntilTheLateBeatReply) {
  loggedIn();
  advance(30);
  advance(30);  // the beat of the first tick is unanswered
  EXPECT_TRUE(net->is_timeout());
  EXPECT_TRUE(net->impl().is_timeout());
  EXPECT_TRUE(net->impl().isConnected());
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  EXPECT_FALSE(net->heartBeatRunning());

  net->sendMessage(game_cmd::CItemData);
  EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CHeartBeat});

  line->reply(game_cmd::SHeartBeat);
  net->poll();
  EXPECT_FALSE(net->is_timeout());
  EXPECT_EQ(line->commands(), (std::vector<std::uint32_t>{game_cmd::CHeartBeat, game_cmd::CItemData}));
  EXPECT_FALSE(overlay->visible);  // hidden after the resent request showed it
  EXPECT_TRUE(net->heartBeatRunning());
}

TEST_F(GameLink, LostLinkOffersReconnectOnlyWhenNoReplyIsAwaited) {
  for (bool awaiting : {false, true}) {
    line = std::make_shared<Line>();
    net = make(72);
    loggedIn();
    if (awaiting) net->sendMessage(game_cmd::CItemData);
    line->peerCloses = true;
    net->poll();
    advance(30);
    EXPECT_EQ(overlay->current, awaiting ? OverlayType::TYPE_RELOGIN : OverlayType::TYPE_RECONNECT_RELOGIN);
    EXPECT_FALSE(net->heartBeatRunning());
  }
  // The reconnect button sends CReconnect once the link is back.
  line = std::make_shared<Line>();
  net = make(72);
  loggedIn();
  net->setSessionToken("session-7");
  line->peerCloses = true;
  net->poll();
  advance(30);
  overlay->pressReconnect();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING);
  net->poll();
  auto requests = line->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].first, game_cmd::CReconnect);
  login::CReconnect msg;
  ASSERT_TRUE(msg.ParseFromString(requests[0].second));
  EXPECT_EQ(msg.user_id(), "user42");
  EXPECT_EQ(msg.pass_code(), "0");
  EXPECT_EQ(msg.session_token(), "session-7");
  EXPECT_TRUE(net->is_reconnecting());
}

// No beat runs yet to notice a dropped link: the drop itself takes the lost-link road.
TEST_F(GameLink, ALinkDroppedBeforeTheBeatRunsTakesTheLostLinkRoadAtOnce) {
  // During the login: the first connect is offered again and logs in anew.
  net->connect("game.example", 7001);
  net->poll();
  line->peerCloses = true;
  net->poll();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  EXPECT_TRUE(overlay->visible);
  overlay->pressReconnect();
  net->poll();
  EXPECT_EQ(line->commands(), (std::vector<std::uint32_t>{game_cmd::CLogin, game_cmd::CLogin}));

  // Logged in, the first pack still awaited: only a new login.
  line->reply(game_cmd::SLogin);
  net->poll();
  host.loggedIn = true;
  net->sendMessage(game_cmd::CFirstPack);
  line->peerCloses = true;
  net->poll();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RELOGIN);

  // A reconnect whose link drops again before its reply: the drop is noticed too, although the
  // reconnect began by disconnecting a socket that was already down.
  line = std::make_shared<Line>();
  net = make(72);
  loggedIn();
  line->peerCloses = true;
  net->poll();
  advance(30);
  overlay->pressReconnect();
  net->poll();
  ASSERT_TRUE(net->is_reconnecting());
  overlay->shown.clear();
  line->peerCloses = true;
  net->poll();
  EXPECT_EQ(overlay->shown, std::vector<OverlayType>{OverlayType::TYPE_RELOGIN});
}

// The client's own disconnects are not losses: no overlay comes of them.
TEST_F(GameLink, TheClientsOwnDisconnectShowsNoLostLink) {
  net->connect("game.example", 7001);
  net->poll();
  overlay->shown.clear();
  net->onEnterBackground();
  net->poll();
  EXPECT_TRUE(overlay->shown.empty());
}

TEST_F(GameLink, ARefusedHeadTakesTheLostLinkRoad) {
  loggedIn();
  line->toClient.push_back(std::string("\xff\xff\xff\xff\x00\x00\x00\x00", 8));
  net->poll();
  EXPECT_FALSE(net->impl().isConnected());
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  EXPECT_FALSE(net->heartBeatRunning());
}

TEST_F(GameLink, FailedFirstConnectOffersTheFirstConnectAgain) {
  line->acceptConnects = false;
  net->connect("game.example", 7001);
  net->poll();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  line->acceptConnects = true;
  overlay->pressReconnect();
  net->poll();
  EXPECT_EQ(line->connects, 2);
  EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CLogin});
}

TEST_F(GameLink, BackgroundReturnReconnectsWithinThreeHundredSecondsElseRestarts) {
  for (std::int64_t away : {300, 301}) {
    line = std::make_shared<Line>();
    net = make(72);
    host.restarts = 0;
    loggedIn();
    net->onEnterBackground();
    EXPECT_FALSE(net->impl().isConnected());
    EXPECT_FALSE(net->heartBeatRunning());
    EXPECT_TRUE(net->is_need_reconnect());
    host.clock += away;
    net->onBackToForeground();
    net->poll();
    EXPECT_EQ(host.restarts, away > 300 ? 1 : 0) << away;
    EXPECT_EQ(line->commands(), away > 300 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{game_cmd::CReconnect})
        << away;
    EXPECT_EQ(net->dis_connect_time(), 0);
  }
}

TEST_F(GameLink, BackgroundGivesUpTheCountOfAPendingReconnect) {
  loggedIn();
  net->onEnterBackground();
  host.clock += 10;
  net->onBackToForeground();
  net->poll();  // CReconnect out, count 1
  ASSERT_TRUE(net->is_reconnecting());
  ASSERT_EQ(net->impl().wait_count(), 1);
  net->onEnterBackground();
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_FALSE(net->is_reconnecting());
  host.clock += 10;
  net->onBackToForeground();
  net->poll();
  EXPECT_EQ(line->commands(), (std::vector<std::uint32_t>{game_cmd::CReconnect, game_cmd::CReconnect}));
}

TEST_F(GameLink, BackgroundWithAReplyOutstandingOffersOnlyANewLogin) {
  loggedIn();
  net->sendMessage(game_cmd::CItemData);
  net->onEnterBackground();
  host.clock += 5;
  net->onBackToForeground();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RELOGIN);
}

TEST_F(GameLink, BackgroundBeforeTheLoginOffersTheFirstConnectOnReturn) {
  net->connect("game.example", 7001);
  net->poll();  // CLogin out, no reply yet
  net->onEnterBackground();
  EXPECT_FALSE(net->is_need_reconnect());
  net->onBackToForeground();
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  overlay->pressReconnect();
  net->poll();
  EXPECT_EQ(line->commands(), (std::vector<std::uint32_t>{game_cmd::CLogin, game_cmd::CLogin}));
}

TEST_F(GameLink, ClockGuardStopsTheBeat) {
  loggedIn();
  host.guardAllows = false;
  advance(30);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RELOGIN);
  EXPECT_FALSE(net->heartBeatRunning());
  EXPECT_TRUE(line->requests().empty());
}

TEST_F(GameLink, ResetFromInsideAHandlerLeavesOnlyTheBeatHandler) {
  loggedIn();
  // The kick-off road: the handler restarts the client, which resets the link at once.
  host.onRestart = [this] { net->reset(); };
  int itemCalls = 0;
  ASSERT_TRUE(net->registerCallback(game_cmd::SKickOff, typed<login::SKickOff>([this](const login::SKickOff*) { host.restart(); })));
  ASSERT_TRUE(net->registerCallback(game_cmd::SItemData, typed<pro_item::SItemData>([&](const pro_item::SItemData*) { ++itemCalls; })));
  net->sendMessage(game_cmd::CItemData);
  line->toClient.push_back(packages::net::encodeFrame(game_cmd::SKickOff, "") +
                           packages::net::encodeFrame(game_cmd::SItemData, ""));
  net->poll();
  EXPECT_EQ(host.restarts, 1);
  EXPECT_EQ(itemCalls, 0);  // the old connection handles nothing after the reset
  EXPECT_FALSE(net->heartBeatRunning());
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_EQ(net->impl().queuedRequests(), 0u);
  EXPECT_TRUE(net->impl().hasCallback(game_cmd::SHeartBeat));
  EXPECT_FALSE(net->impl().hasCallback(game_cmd::SItemData));
  EXPECT_TRUE(net->registerCallback(game_cmd::SItemData, typed<pro_item::SItemData>([](const pro_item::SItemData*) {})));
  net->poll();
}

// Half a reply, then silence with the link kept open: before the beat runs nothing but the
// deadline can end the wait. It counts real time and takes the lost-link road of the moment.
TEST_F(GameLink, ASilentServerBeforeTheBeatEndsTheWaitAtTheDeadline) {
  enum class Stage { Login, FirstPack, Reconnect };
  struct Case {
    Stage stage;
    OverlayType road;
  };
  for (const Case c : {Case{Stage::Login, OverlayType::TYPE_RECONNECT_RELOGIN}, Case{Stage::FirstPack, OverlayType::TYPE_RELOGIN},
                       Case{Stage::Reconnect, OverlayType::TYPE_RELOGIN}}) {
    const int stage = static_cast<int>(c.stage);
    line = std::make_shared<Line>();
    host.loggedIn = false;
    net = make(72);
    net->connect("game.example", 7001);
    net->poll();  // CLogin out
    if (c.stage != Stage::Login) {
      line->reply(game_cmd::SLogin);
      net->poll();
      host.loggedIn = true;
      net->sendMessage(game_cmd::CFirstPack);
    }
    if (c.stage == Stage::Reconnect) {
      line->reply(game_cmd::SFirstPack);
      net->poll();
      net->startHeartBeat();
      net->onEnterBackground();
      host.clock += 10;
      net->onBackToForeground();
      net->poll();  // CReconnect out
      ASSERT_TRUE(net->is_reconnecting());
    }
    // Half a frame of the reply, then nothing more.
    line->toClient.push_back(packages::net::encodeFrame(game_cmd::SItemData, "abcdef").substr(0, 9));
    net->poll();
    scheduler.setTimeScale(4);  // a battle speed does not shorten the wait
    advance(19.5f);
    EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING) << stage;
    EXPECT_TRUE(overlay->visible) << stage;
    advance(0.5f);
    scheduler.setTimeScale(1);
    EXPECT_EQ(overlay->current, c.road) << stage;
    EXPECT_TRUE(overlay->visible) << stage;
    EXPECT_FALSE(net->impl().isConnected()) << stage;
    if (c.stage == Stage::Login) {
      // Before the login the first connect is offered again and logs in anew.
      line->written.clear();
      overlay->pressReconnect();
      net->poll();
      EXPECT_EQ(line->commands(), std::vector<std::uint32_t>{game_cmd::CLogin});
      EXPECT_EQ(net->impl().wait_count(), 1);
    }
  }
}

TEST_F(GameLink, TheReplyDeadlineRunsUntilAWholeReplyRestartsAtEachAndLeavesTheBeatToItsOwnRule) {
  // A reply that leaves another awaited shows the server alive: the deadline starts again.
  net->connect("game.example", 7001);
  net->poll();
  line->reply(game_cmd::SLogin);
  net->poll();
  host.loggedIn = true;
  net->sendMessage(game_cmd::CFirstPack);
  net->sendMessage(game_cmd::CItemData);
  advance(15);
  line->reply(game_cmd::SFirstPack);
  net->poll();
  advance(15);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING);
  EXPECT_TRUE(net->impl().isConnected());
  advance(5);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RELOGIN);

  // Bytes that keep coming slowly are no whole reply: a login reply a byte every 5 s, or every
  // 12 s, ends at the deadline, 20 s after the request.
  for (float every : {5.0f, 12.0f}) {
    line = std::make_shared<Line>();
    host.loggedIn = false;
    net = make(72);
    net->connect("game.example", 7001);
    net->poll();
    const std::string reply = packages::net::encodeFrame(game_cmd::SLogin, "");
    ASSERT_GT(reply.size() * every, 20.0f);
    float sent = 0;
    for (char byte : reply) {
      if (sent >= 20) break;
      EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING) << every << " s a byte, at " << sent;
      line->toClient.push_back(std::string(1, byte));
      advance(every);
      sent += every;
    }
    EXPECT_FALSE(net->impl().isConnected()) << every << " s a byte";
    EXPECT_NE(overlay->current, OverlayType::TYPE_CONNECT_ING) << every << " s a byte";
  }

  // With the beat running a slow reply is left to the beat: no deadline of 20 s.
  line = std::make_shared<Line>();
  host.loggedIn = false;
  net = make(72);
  loggedIn();
  net->sendMessage(game_cmd::CItemData);
  line->reply(game_cmd::SHeartBeat);  // answers every beat
  advance(25);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING);
  EXPECT_TRUE(net->impl().isConnected());
  EXPECT_EQ(net->impl().wait_count(), 1);
}
