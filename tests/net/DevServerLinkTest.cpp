// The connection rules end to end: the game-server link on the engine's socket against the
// local server on an ephemeral loopback port, with the server scripted to misbehave.
#include "GameServer.h"
#include "GuildBattleServer.h"
#include "NetTestSupport.h"
#include "StageBattles.h"
#include "VerifyServer.h"
#include "fight/BattleController.h"
#include "fight/BattleEnums.h"
#include "fight/json/HeroRecordJson.h"
#include "login.pb.h"
#include "packages/net/EngineSocket.h"
#include "packages/net/GlobalNet.h"
#include "packages/net/NetBase.h"
#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"
#include "verify.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

using namespace nettest;
using packages::net::NetEngine;
using packages::net::OverlayType;
using packages::net::typed;

namespace {

constexpr const char* kDigestKey = "testdigestkey";
// The item entries the sample player of SetUp holds: its 60 items, the dojo's four potions, the
// robbing's two fragments and truce item, and the church's four props and five pieces of
// equipment to smelt.
constexpr int kSampleItemEntries = 76;

class DevServerLink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(guildBattle.start(&error)) << error;
    devserver::GameServer::Options options;
    options.loginDigestKey = kDigestKey;
    options.guildBattle = &guildBattle;
    options.player = devserver::SamplePlayer::make(40, 60);
    server = std::make_unique<devserver::GameServer>(options);
    ASSERT_TRUE(server->start(&error)) << error;

    engine::TcpSocket::Options socketOptions;
    socketOptions.clock = [this] { return now; };
    NetEngine::Settings settings;
    settings.services = {packages::net::engineSockets(socketOptions), protocol(), overlay,
                         [this](int, const std::string& text) { remoteLogs.push_back(text); }};
    settings.buildChannel = 0;
    settings.loginDigestKey = kDigestKey;
    net = std::make_unique<NetEngine>(std::move(settings), host, scheduler);
    actLikeTheLoginAndPlayerControllers();
    refusedAtStart = packages::net::NetBase::refusedRepliesOfAllLinks();
  }

  // The guild link refers to the game link and the scheduler: it goes first. No reply of the
  // local servers is refused by its ranges, on either link.
  void TearDown() override {
    guild.reset();
    EXPECT_EQ(packages::net::NetBase::refusedRepliesOfAllLinks() - refusedAtStart, 0) << "replies refused by their ranges";
  }

  // What the login and player controllers do with the login, first-pack and reconnect replies.
  void actLikeTheLoginAndPlayerControllers() {
    net->registerCallback(game_cmd::SLogin, typed<login::SLogin>([this](const login::SLogin* msg) {
      loginResults.push_back(msg ? msg->ret() : 0);
      if (!msg || msg->ret() != error_message::SUCCESS) return;
      host.loggedIn = true;
      net->setSessionToken(msg->session_token());
      net->sendMessage(game_cmd::CFirstPack);
    }));
    net->registerCallback(game_cmd::SFirstPack, typed<pro_player::SFirstPack>([this](const pro_player::SFirstPack*) { net->startHeartBeat(); }));
    net->registerCallback(game_cmd::SReconnect, typed<login::SReconnect>([this](const login::SReconnect* msg) {
      reconnectResults.push_back(msg ? msg->ret() : 0);
      if (!msg || msg->ret() != error_message::SUCCESS) return;
      net->setReconnecting(false);
      net->checkMsgPool();
      net->startHeartBeat();
    }));
    net->registerCallback(game_cmd::SItemData, typed<pro_item::SItemData>([this](const pro_item::SItemData* msg) {
      itemReplies.push_back(msg ? msg->item_datas_size() : 0);
    }));
  }

  // A server that fights the stages of `battles`, logged in; `fightStage` then asks for one.
  void startWithStageBattles(std::shared_ptr<const devserver::StageBattles> battles) {
    std::string error;
    devserver::GameServer::Options options;
    options.loginDigestKey = kDigestKey;
    options.stageBattles = std::move(battles);
    server = std::make_unique<devserver::GameServer>(options);
    ASSERT_TRUE(server->start(&error)) << error;
    net->registerCallback(game_cmd::SStartTollgate, typed<pro_tollgate::SStartTollgate>([this](const pro_tollgate::SStartTollgate* m) {
      stageReplies.push_back(m ? *m : pro_tollgate::SStartTollgate());
    }));
    loggedIn();
  }
  // The server's answer to the start of a stage's battle; a default one when none came.
  pro_tollgate::SStartTollgate fightStage(int stage) {
    stageReplies.clear();
    pro_tollgate::CStartTollgate start;
    start.set_tollgate_id(stage);
    net->sendMessage(game_cmd::CStartTollgate, &start, true);
    EXPECT_TRUE(pump([&] { return !stageReplies.empty(); })) << "stage " << stage;
    return stageReplies.empty() ? pro_tollgate::SStartTollgate() : stageReplies.front();
  }
  std::vector<pro_tollgate::SStartTollgate> stageReplies;

  // Runs client and server side by side, 0.1 s of the client's clock per step, until `done`.
  template <class Done>
  bool pump(Done done, int maxSteps = 400) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      now += 0.1;
      net->poll();
      if (guild) guild->poll();
      server->poll(1);
      guildBattle.poll(0);
    }
    return done();
  }

  // Client time with the beat timer: whole seconds, served in between.
  void advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.5f) {
      scheduler.tick(0.5f);
      pump([] { return false; }, 5);
    }
  }

  void loggedIn() {
    net->connect("127.0.0.1", server->port());
    ASSERT_TRUE(pump([this] { return net->heartBeatRunning(); })) << "login did not finish";
    ASSERT_EQ(net->impl().wait_count(), 0);
  }

  std::size_t receivedCount(std::uint32_t cmd) const {
    return std::count(server->received().begin(), server->received().end(), cmd);
  }

  double now = 0;
  devserver::GuildBattleServer guildBattle;
  std::unique_ptr<devserver::GameServer> server;
  std::unique_ptr<packages::net::GlobalNet> guild;
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  AccountHost host;
  engine::Scheduler scheduler;
  int refusedAtStart = 0;
  std::unique_ptr<NetEngine> net;
  std::vector<int> loginResults, reconnectResults, itemReplies;
  std::vector<std::string> remoteLogs;
};

}  // namespace

TEST_F(DevServerLink, LoginThenHeartBeat) {
  loggedIn();
  EXPECT_EQ(loginResults, std::vector<int>{error_message::SUCCESS});
  EXPECT_EQ(server->received().front(), game_cmd::CLogin);
  EXPECT_FALSE(overlay->visible);
  advance(30);
  EXPECT_EQ(receivedCount(game_cmd::CHeartBeat), 1u);
  EXPECT_TRUE(pump([this] { return net->heart_count() == 0; }));
  advance(30);
  EXPECT_EQ(receivedCount(game_cmd::CHeartBeat), 2u);
  EXPECT_FALSE(net->is_timeout());
}

TEST_F(DevServerLink, AWrongDigestIsRefused) {
  NetEngine::Settings settings;
  settings.services = {packages::net::engineSockets({3.0, 0.1, [this] { return now; }}), protocol(), overlay, {}};
  settings.buildChannel = 0;
  settings.loginDigestKey = "notthekeyatall";
  net = std::make_unique<NetEngine>(std::move(settings), host, scheduler);
  actLikeTheLoginAndPlayerControllers();
  net->connect("127.0.0.1", server->port());
  ASSERT_TRUE(pump([this] { return !loginResults.empty(); }));
  EXPECT_EQ(loginResults[0], error_message::ACCOUNT_PASSWD_ERROR);
  EXPECT_FALSE(host.loggedIn);
}

TEST_F(DevServerLink, SilentBeatTimesOutAndTheReconnectResendsTheQueueOnce) {
  loggedIn();
  server->setSilentOnHeartBeat(true);
  advance(30);
  advance(30);
  ASSERT_TRUE(net->is_timeout());
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  net->sendMessage(game_cmd::CItemData);  // waits in the queue
  pump([] { return false; }, 5);
  EXPECT_EQ(receivedCount(game_cmd::CItemData), 0u);

  server->setSilentOnHeartBeat(false);
  overlay->pressReconnect();
  ASSERT_TRUE(pump([this] { return !itemReplies.empty(); }));
  EXPECT_EQ(reconnectResults, std::vector<int>{error_message::SUCCESS});
  EXPECT_EQ(server->acceptedConnections(), 2);
  pump([] { return false; }, 10);
  EXPECT_EQ(receivedCount(game_cmd::CItemData), 1u);
  EXPECT_EQ(itemReplies, std::vector<int>{kSampleItemEntries});
  EXPECT_TRUE(net->heartBeatRunning());
  EXPECT_FALSE(overlay->visible);
}

TEST_F(DevServerLink, AReconnectWithoutTheSessionTokenIsRefused) {
  loggedIn();
  net->setSessionToken("forged-token");
  server->closeClients();
  advance(30);
  ASSERT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  overlay->pressReconnect();
  ASSERT_TRUE(pump([this] { return !reconnectResults.empty(); }));
  EXPECT_EQ(reconnectResults[0], error_message::UNKNOW_PLAYER);
}

TEST_F(DevServerLink, AClosedSocketIsFoundAtTheNextTick) {
  loggedIn();
  server->closeClients();
  pump([] { return false; }, 5);
  EXPECT_FALSE(overlay->visible);
  advance(30);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
  EXPECT_FALSE(net->heartBeatRunning());
}

TEST_F(DevServerLink, ABadHeadDropsTheLinkAndTheReconnectStartsClean) {
  loggedIn();
  server->sendBadHead();
  ASSERT_TRUE(pump([this] { return overlay->current == OverlayType::TYPE_RECONNECT_RELOGIN; }));
  ASSERT_EQ(remoteLogs.size(), 1u);
  EXPECT_NE(remoteLogs[0].find("len:16777216"), std::string::npos);
  EXPECT_FALSE(net->impl().isConnected());
  overlay->pressReconnect();
  ASSERT_TRUE(pump([this] { return !reconnectResults.empty(); }));
  EXPECT_EQ(reconnectResults[0], error_message::SUCCESS);
  net->sendMessage(game_cmd::CItemData);
  ASSERT_TRUE(pump([this] { return !itemReplies.empty(); }));
  EXPECT_EQ(remoteLogs.size(), 1u);
}

TEST_F(DevServerLink, FramesSplitByteByByteArriveWhole) {
  loggedIn();
  server->setSplitByteByByte(true);
  int heroes = -1;
  net->registerCallback(game_cmd::SHerosData, typed<pro_hero::SHerosData>([&](const pro_hero::SHerosData* msg) {
    heroes = msg ? msg->hero_size() : 0;
  }));
  net->sendMessage(game_cmd::CItemData);
  net->sendMessage(game_cmd::CHerosData);
  ASSERT_TRUE(pump([&] { return heroes >= 0; }, 20000));
  EXPECT_EQ(itemReplies, std::vector<int>{kSampleItemEntries});
  EXPECT_EQ(heroes, 40);
  EXPECT_EQ(net->impl().wait_count(), 0);
}

// The local server's main loop waits on all its servers at once: a login reply that goes out a
// byte at a time is served again as soon as its socket takes the next byte, never held up by a
// wait on a server with nothing to do. The client runs on a thread of its own, as it runs in a
// process of its own against the real loop; with one long wait per idle server for every byte it
// gives up (after 20 s) long before the reply and the first pack are through.
TEST_F(DevServerLink, ALoginReplyByteByByteIsNotHeldUpByIdleServers) {
  devserver::VerifyServer verify(*server);
  std::string error;
  ASSERT_TRUE(verify.start(&error)) << error;
  server->scriptFault(game_cmd::CLogin, devserver::FramedServer::Fault::SlowReply);
  net->connect("127.0.0.1", server->port());
  std::atomic<bool> clientDone{false};
  bool logged = false;
  std::thread client([&] {
    // On the real clock here: the server loop's waits are real time.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (!net->heartBeatRunning() && elapsed() < 20) {
      now = elapsed();
      net->poll();
    }
    logged = net->heartBeatRunning();
    clientDone = true;
  });
  while (!clientDone) devserver::FramedServer::pollTogether({&guildBattle, &verify, server.get()}, 1000);
  client.join();
  ASSERT_TRUE(logged) << "login did not finish";
  EXPECT_EQ(loginResults, std::vector<int>{error_message::SUCCESS});
}

// The trickle fault spreads the login reply over ten seconds of the server's clock; the client,
// whose deadline counts twenty, waits for it and logs in.
TEST_F(DevServerLink, ALoginReplyTrickledOverTenSecondsStillLogsIn) {
  auto serverNow = std::chrono::steady_clock::time_point{};
  server->setClock([&] { return serverNow; });
  server->scriptFault(game_cmd::CLogin, devserver::FramedServer::Fault::TrickleReply);
  net->connect("127.0.0.1", server->port());
  const auto step = [&] {
    serverNow += std::chrono::milliseconds(100);
    scheduler.tick(0.1f);
  };
  // Nine seconds in, the reply is still on its way.
  for (int i = 0; i < 90; ++i) {
    ASSERT_FALSE(pump([] { return false; }, 1));
    step();
  }
  EXPECT_TRUE(loginResults.empty()) << "the reply came before its ten seconds";
  ASSERT_TRUE(pump([&] {
    step();
    return net->heartBeatRunning();
  }, 40)) << "login did not finish";
  EXPECT_EQ(loginResults, std::vector<int>{error_message::SUCCESS});
  EXPECT_NE(overlay->current, OverlayType::TYPE_RECONNECT_RELOGIN);
}

TEST_F(DevServerLink, ADelayedReplyKeepsTheOverlayUntilItComes) {
  loggedIn();
  server->setHoldReplies(true);
  net->sendMessage(game_cmd::CItemData);
  pump([] { return false; }, 20);
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(overlay->current, OverlayType::TYPE_CONNECT_ING);
  server->releaseHeldReplies();
  ASSERT_TRUE(pump([this] { return !itemReplies.empty(); }));
  EXPECT_FALSE(overlay->visible);
}

namespace {

class DevServerLinkBattleHost : public packages::net::GuildBattleHost {
 public:
  std::int64_t playerId() const override { return 880001; }
  int serverId() const override { return 1; }
  bool setGuildBattleTime(std::int64_t t) override {
    battleTime = t;
    return true;
  }
  void showError(int ret) override { errors.push_back(ret); }
  void alert(const std::string& key, std::function<void()>) override { alerts.push_back(key); }
  std::function<void()> watchBackground(std::function<void(bool)> handler) override {
    return nettest::watchBackgroundOf(events, this, std::move(handler));
  }
  app::QelEventCenter events;
  std::int64_t battleTime = 0;
  std::vector<int> errors;
  std::vector<std::string> alerts;
};

}  // namespace

TEST_F(DevServerLink, GuildBattleLinkLogsInWithThePassCodeAndNoticesASilentBeat) {
  loggedIn();
  DevServerLinkBattleHost battleHost;
  // The link goes before the host it watches the background through.
  struct DropLink {
    std::unique_ptr<packages::net::GlobalNet>& link;
    ~DropLink() { link.reset(); }
  } dropLink{guild};
  int connected = 0;
  engine::TcpSocket::Options socketOptions;
  socketOptions.clock = [this] { return now; };
  guild = std::make_unique<packages::net::GlobalNet>(
      packages::net::GlobalNet::Services{packages::net::engineSockets(socketOptions), protocol(), {}, {}}, true,
      packages::net::GlobalNet::Wiring{*net, battleHost, scheduler}, [&] { ++connected; }, [] {});
  guild->doConnect();
  ASSERT_TRUE(pump([&] { return connected == 1; }));
  EXPECT_TRUE(battleHost.errors.empty());
  EXPECT_GT(battleHost.battleTime, 0);
  EXPECT_EQ(guild->battleServerPort(), guildBattle.port());

  advance(5);
  EXPECT_TRUE(pump([&] { return guild->heart_count() == 0; }));
  guildBattle.setSilentOnHeartBeat(true);
  advance(5);
  advance(5);
  EXPECT_EQ(battleHost.alerts, std::vector<std::string>{"connect_closed"});
  // The game link beats on in the meantime.
  EXPECT_FALSE(net->is_timeout());
}

TEST_F(DevServerLink, ThePassCodeRoadLogsInOnlyWithAPassCodeTheVerifyServerIssued) {
  devserver::VerifyServer verify(*server);
  std::string error;
  ASSERT_TRUE(verify.start(&error)) << error;
  verify.acceptToken("sdk-user", "sdk-access-token");

  // The login scene's own connection to the verify server.
  engine::TcpSocket::Options socketOptions;
  socketOptions.clock = [this] { return now; };
  packages::net::NetImpl verifyLink({packages::net::engineSockets(socketOptions), protocol(), {}, {}}, true);
  std::vector<pro_verify::SVerify> answers;
  verifyLink.registerCallback(game_cmd::SVerify, typed<pro_verify::SVerify>([&](const pro_verify::SVerify* msg) {
    answers.push_back(msg ? *msg : pro_verify::SVerify());
  }));
  verifyLink.registerConnectedCallback([&] {
    for (const char* token : {"stolen-token", "sdk-access-token"}) {
      pro_verify::CVerify ask;
      ask.set_user_id("sdk-user");
      ask.set_pf_key(token);
      ask.set_platform(72);
      verifyLink.sendMessage(game_cmd::CVerify, &ask);
    }
  });
  LogCapture log;
  verifyLink.connect("127.0.0.1", verify.port());
  for (int i = 0; i < 400 && answers.size() < 2; ++i) {
    now += 0.1;
    verifyLink.poll();
    verify.poll(1);
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].ret(), error_message::INVALID_CLIENT);
  ASSERT_EQ(answers[1].ret(), error_message::SUCCESS);
  EXPECT_EQ(verifyLink.wait_count(), 0);
  EXPECT_FALSE(log.contains("sdk-access-token")) << log.all();
  EXPECT_FALSE(log.contains(answers[1].pass_code())) << log.all();

  for (const std::string& passCode : {std::string("never-issued"), answers[1].pass_code()}) {
    host.acct = {"sdk-user", 72, 1, "t", "f", "m", passCode, 5};
    NetEngine::Settings settings;
    settings.services = {packages::net::engineSockets(socketOptions), protocol(), overlay, {}};
    settings.buildChannel = 72;
    net = std::make_unique<NetEngine>(std::move(settings), host, scheduler);
    loginResults.clear();
    actLikeTheLoginAndPlayerControllers();
    net->connect("127.0.0.1", server->port());
    ASSERT_TRUE(pump([this] { return !loginResults.empty(); }));
    EXPECT_EQ(loginResults[0], passCode == "never-issued" ? error_message::ACCOUNT_PASSWD_ERROR : error_message::SUCCESS);
  }
}

namespace {

// The battle scene's side of a stage start: every wave on one engine from the handed-out seed,
// the next wave only after a won one.
int replayOnTheClient(const devserver::StageBattles& battles, int stage, std::int64_t seed) {
  const devserver::StageBattles::Stage* fought = battles.stage(stage);
  fight::BattleController battle(battles.tables());
  const auto our = fight::HeroRecordsFromJson(battles.ourTeam().at("heros"));
  int result = fight::FIGHTRESULT::PASS;
  for (std::size_t wave = 0; wave < fought->peer.size(); ++wave) {
    const auto enemies = fight::HeroRecordsFromJson(fought->peer[wave].at("heros"));
    if (wave == 0) battle.InitBattle(our, enemies, fought->mode, static_cast<double>(seed));
    else battle.InitNextBattle(enemies);
    do result = battle.Update();
    while (result == fight::FIGHTRESULT::PASS);
    if (result != fight::FIGHTRESULT::WIN) break;
  }
  return result;
}

}  // namespace

TEST_F(DevServerLink, StageStartsCarryTheSeedOfTheBattleTheServerDecided) {
  std::string error;
  auto battles = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data",
                                               testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
  ASSERT_TRUE(battles) << error;
  auto shared = std::make_shared<const devserver::StageBattles>(std::move(*battles));
  ASSERT_NO_FATAL_FAILURE(startWithStageBattles(shared));

  struct Case {
    const char* what;
    int stage;
    int ret;
    bool won;
  };
  const Case cases[] = {
      {"three waves beaten", 40001, error_message::SUCCESS, true},
      {"a wave too strong", 40002, error_message::SUCCESS, false},
      {"a stage without battle data", 49999, error_message::CONFIG_ERROR, false},
  };
  for (const Case& c : cases) {
    const auto reply = fightStage(c.stage);
    EXPECT_EQ(reply.ret(), c.ret) << c.what;
    EXPECT_EQ(reply.star_result_size() > 0, c.won) << c.what;
    if (c.ret != error_message::SUCCESS) continue;
    ASSERT_TRUE(reply.has_seed()) << c.what;
    const int replayed = replayOnTheClient(*shared, c.stage, reply.seed());
    EXPECT_EQ(replayed == fight::FIGHTRESULT::WIN, c.won) << c.what << ", seed " << reply.seed();
    EXPECT_EQ(replayed, shared->decide(c.stage, reply.seed())->result) << c.what;
  }
}

// The first win of a chapter's last stage (40007, chapter 1's badge lair) clears the chapter; a
// later win, a stage before it and a loss do not. A lost battle pays no gold and says so.
TEST_F(DevServerLink, OnlyTheFirstWinOfAChaptersLastStageClearsTheChapterAndALossPaysNothing) {
  std::ifstream in(testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json");
  nlohmann::json file = nlohmann::json::parse(in);
  nlohmann::json boss;
  for (const auto& stage : file["stages"])
    if (stage["tollgate_id"] == 40001) boss = stage;
  ASSERT_FALSE(boss.is_null());
  boss["tollgate_id"] = 40007;  // fought as the first stage, which the file's team wins
  file["stages"].push_back(boss);
  const std::string path = ::testing::TempDir() + "devserver-boss-battles.json";
  std::ofstream(path) << file.dump();
  std::string error;
  auto battles = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data", path, &error);
  ASSERT_TRUE(battles) << error;
  ASSERT_NO_FATAL_FAILURE(startWithStageBattles(std::make_shared<const devserver::StageBattles>(std::move(*battles))));

  struct Case {
    const char* what;
    int stage;
    bool won;
    bool firstWin;
  };
  const Case cases[] = {
      {"a stage before the chapter's last", 40001, true, false},
      {"a lost stage", 40002, false, false},
      {"the chapter's last stage, first won", 40007, true, true},
      {"the chapter's last stage won again", 40007, true, false},
  };
  for (const Case& c : cases) {
    const auto reply = fightStage(c.stage);
    ASSERT_EQ(reply.ret(), error_message::SUCCESS) << c.what;
    EXPECT_EQ(reply.star_result_size() > 0, c.won) << c.what;
    EXPECT_EQ(reply.is_first_win(), c.firstWin) << c.what;
    ASSERT_TRUE(reply.has_gold()) << c.what << ": the reply names the gold paid";
    EXPECT_EQ(reply.gold() > 0, c.won) << c.what;
  }
}

TEST(DevServerPlayerFile, ThePackagedPlayerLoadsAndBadFilesAreRefusedWithTheirReason) {
  std::string error;
  auto player = devserver::SamplePlayer::fromFile(testsupport::sourceDir() + "/tools/devserver/data/player.json", 3, 4, &error);
  ASSERT_TRUE(player) << error;
  EXPECT_EQ(player->userId, "dev-player");
  EXPECT_EQ(player->info.player_id(), 880001);
  EXPECT_EQ(player->vip.vip_level(), 3);
  EXPECT_EQ(player->pets, 3);

  struct Case {
    const char* what;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "{", "user_id"},
      {"no user id", R"({"player_info": {}, "vip_info": {}})", "user_id"},
      {"unknown field", R"({"user_id": "a", "player_info": {"nosuch": 1}, "vip_info": {}})", "nosuch"},
      {"wrong type", R"({"user_id": "a", "player_info": {"level": "high"}, "vip_info": {}})", "player_info"},
      {"no vip record", R"({"user_id": "a", "player_info": {}})", "vip_info"},
  };
  const std::string path = ::testing::TempDir() + "devserver-player.json";
  for (const Case& c : cases) {
    std::ofstream(path) << c.text;
    error.clear();
    EXPECT_FALSE(devserver::SamplePlayer::fromFile(path, 1, 1, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_FALSE(devserver::SamplePlayer::fromFile(path + ".missing", 1, 1, &error));
}
