// The login sequence end to end: the login, first-pack and initial-data controllers against the
// local server, filling the data singletons and firing the login-success event.
#include "GameServer.h"
#include "NetTestSupport.h"
#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/HeroCtrl.h"
#include "app/controllers/LoginCtrl.h"
#include "app/controllers/ModelsManager.h"
#include "app/controllers/PlayerCtrl.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "packages/net/EngineSocket.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "pro_hero.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace nettest;

namespace {

// Runs the network engine, the data records and the controllers against a local server in the same
// process, and checks what a login, a reconnect, a restart or a refused reply leaves behind.
// start() builds the server, the data, the engine and the controllers in that order, then login()
// connects and steps both ends until the login-success event has fired. The socket clock moves
// only inside pump(), and the scheduler is ticked by hand, so a test decides when a lost link is
// noticed. Message boxes, restarts and overlays are recorded by the fixture, which the tests read
// back.
constexpr const char* kInitialDataDigestKey = "testdigestkey";

const app::ConfigData& tables() {
  // The tables are loaded on the first call and shared by the tests after it. The object is not
  // freed, so a reference given to a data manager holds until the process ends.
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    // The packaged tables, with the battle tables of the data-model tests in front.
    app::LoadResult result = c->init(app::layeredSource(
        {app::folderSource(testsupport::sourceDir() + "/tests/app/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
    // A fatal assertion cannot return from a lambda that yields a value, so a failed load is added
    // as a plain failure. The load runs once, so only the first test to ask for the tables reports
    // it.
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

// The connection's view of the player record.
class RoleHost : public packages::net::NetEngineHost {
 public:
  // The host keeps a reference, so the role data has to outlive it. The fixture declares data
  // before host, which destroys them in the right order.
  explicit RoleHost(app::RoleData& role) : role_(role) {}
  packages::net::LoginAccount account() const override {
    // The account is put together from the role state at each call, so user_id and server_id must
    // be set before the connect, as start() does.
    const auto& s = role_.state();
    return {s.user_id, s.platform, static_cast<int>(s.server_id), s.data_md5, s.fight_md5, "test-device",
            s.pass_code, static_cast<int>(s.login_info.id)};
  }
  // Written back to the role state, so the next account() carries the new platform.
  void setPlatform(int platform) override { role_.state().platform = platform; }
  bool hasLogin() const override { return role_.state().has_login; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 0; }

 private:
  app::RoleData& role_;
};

// The member order matters, because members are destroyed in reverse: the controllers go first,
// then their context, the engine, its host and last the data and the server they worked on.
class LoginSequence : public ::testing::Test {
 protected:
  // A fatal assertion in here leaves start() and not the test that called it.
  void start(int pets) {
    devserver::GameServer::Options options;
    options.loginDigestKey = kInitialDataDigestKey;
    options.player = devserver::SamplePlayer::make(pets, 25);
    // The test's changes come after the defaults and before the server is built, so they win over
    // the sample player. A test has to set adjust before it calls start().
    if (adjust) adjust(options);
    server = std::make_unique<devserver::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;

    app::DataServices services;
    services.setFeatureFlag = [this](app::FeatureFlag flag, bool on) { flags.emplace_back(flag, on); };
    data = std::make_unique<app::DyDataManager>(tables(), services);
    data->roleData().state().user_id = "dev-player";
    data->roleData().state().server_id = 1;

    engine::TcpSocket::Options socketOptions;
    // The sockets read the fixture's own time, which grows by 0.1 with each step of pump(), so
    // their timeouts do not depend on how fast the machine runs.
    socketOptions.clock = [this] { return now; };
    packages::net::NetEngine::Settings settings;
    settings.services = {packages::net::engineSockets(socketOptions), protocol(), overlay, {}};
    settings.buildChannel = 0;
    settings.loginDigestKey = kInitialDataDigestKey;
    // The host comes before the engine, which is built on it.
    host = std::make_unique<RoleHost>(data->roleData());
    net = std::make_unique<packages::net::NetEngine>(std::move(settings), *host, scheduler);

    context = std::make_unique<app::ControllerContext>(app::ControllerContext{*net, *data, events, serverTime, language, {}});
    // No box is drawn: the text is kept for comparison and the OK action is stored, so a test
    // presses OK by calling okAction().
    context->hooks.messageBox = [this](const std::string&, const std::string& text, std::function<void()> onOk) {
      boxes.push_back(text);
      okAction = std::move(onOk);
    };
    context->hooks.restart = [this] { ++restarts; };
    context->hooks.sdkSetUserInfo = [this](const std::string&, int, int type) { sdkTypes.push_back(type); };
    for (std::string_view name : {std::string_view("PlayerCtrl"), std::string_view("HeroCtrl"), std::string_view("LoginCtrl")}) {
      std::unique_ptr<app::Controller> c;
      if (name == "LoginCtrl") c = std::make_unique<app::LoginCtrl>(*context);
      if (name == "HeroCtrl") c = std::make_unique<app::HeroCtrl>(*context);
      if (name == "PlayerCtrl") c = std::make_unique<app::PlayerCtrl>(*context);
      ASSERT_TRUE(models.add(std::move(c)));
    }
    // Controllers are initialised after all three are added. This is where they register their
    // commands, so it has to come before the first connect.
    models.init();
    events.RegisterEvent(app::QelEvent::LoginSuccess, this, [this] { ++loginSuccess; });
  }

  // No reply of the local server is refused unless a test sets up an out-of-range value.
  void TearDown() override {
    // The engine is missing when start() ended early on a failed assertion.
    if (net) {
      EXPECT_EQ(net->refusedReplies(), expectedRefusals) << "replies refused by their ranges";
    }
  }

  // Steps the client and then the server until done() holds, and returns whether it did. The
  // default of 500 steps is 50 seconds of socket time. A condition that is never true makes it run
  // a fixed stretch: pump with false and 5 steps moves the clock by 0.5.
  template <class Done>
  bool pump(Done done, int maxSteps = 500) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      now += 0.1;
      net->poll();
      server->poll(1);
    }
    // Asked once more, so that a condition met by the last step still counts.
    return done();
  }

  // The counter is not set back, so a second call in the same test would pass without waiting.
  void login() {
    net->connect("127.0.0.1", server->port());
    ASSERT_TRUE(pump([this] { return loginSuccess > 0; })) << "no login success";
  }

  // The server drops the link, the beat notices, and the player asks for the reconnect.
  void reconnectAfterALostLink() {
    server->closeClients();
    pump([] { return false; }, 5);
    // 60 ticks of 0.5 are 30 seconds for the scheduler, enough for the beat to find the link gone.
    // The socket clock stands still meanwhile.
    for (int i = 0; i < 60; ++i) scheduler.tick(0.5f);
    // This only starts the reconnect; the caller has to pump until its outcome shows.
    overlay->pressReconnect();
  }

  // What the server received, without the beats.
  std::vector<std::uint32_t> requests() const {
    // The other commands keep their order of arrival, which lets a test compare the whole list
    // exactly.
    std::vector<std::uint32_t> out;
    for (std::uint32_t cmd : server->received())
      if (cmd != game_cmd::CHeartBeat) out.push_back(cmd);
    return out;
  }

  double now = 0;
  std::function<void(devserver::GameServer::Options&)> adjust;
  std::unique_ptr<devserver::GameServer> server;
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  std::unique_ptr<app::DyDataManager> data;
  app::QelEventCenter events;
  std::shared_ptr<app::FixedZoneClock> clock = std::make_shared<app::FixedZoneClock>(1700000000, 0);
  // The game's own texts are loaded, so tests compare a box with the text looked up by its key and
  // survive a change of wording.
  app::Language language = [] {
    app::Language texts;
    std::ifstream in(testsupport::sourceDir() + "/res/texts/Language.json");
    std::stringstream json;
    json << in.rdbuf();
    std::string error;
    EXPECT_TRUE(texts.load(json.str(), &error)) << error;
    return texts;
  }();
  // Takes the address of language, which must therefore be declared above it.
  app::ServerTime serverTime{clock, &language};
  engine::Scheduler scheduler;
  std::unique_ptr<RoleHost> host;
  std::unique_ptr<packages::net::NetEngine> net;
  std::unique_ptr<app::ControllerContext> context;
  app::ModelsManager models;
  std::vector<std::pair<app::FeatureFlag, bool>> flags;
  std::vector<std::string> boxes;
  std::function<void()> okAction;
  std::vector<int> sdkTypes;
  int restarts = 0;
  int loginSuccess = 0;
  // Compared with the engine's count in TearDown(), so a test that provokes a refusal has to set
  // it or fail at its end.
  int expectedRefusals = 0;
};

}  // namespace

TEST_F(LoginSequence, InitialRequestsLeaveInOrderAndFillTheRecords) {
  start(30);
  login();
  using namespace game_cmd;
  // The comparison is exact, so a request added, dropped or moved in the login has to be changed
  // here as well. CHerosData comes last, and ARefusedLastInitialReplyEndsInANewLogin builds on
  // that.
  const std::vector<std::uint32_t> expected = {
      CLogin,         CFirstPack,         CActiveList,   CItemData,      CTreasureData,     CTreasureRewardList,
      CChapterData,   CTollgateData,      CLotteryData,  CFriendList,    CFriendRequestList, CPayData,
      CGetTowerInfo,  CHandbookData,      CFormationData, CHaveRedPoint, CGetActiveOpenStatus, CShopBuyCondition,
      CGetHelperData, CGetTitleData,      CGetHeadIconFrames, CHerosData};
  EXPECT_EQ(requests(), expected);
  // Shown for the login, hidden by its reply, shown again by the first pack until the pets.
  EXPECT_EQ(overlay->shown.size(), 3u);
  EXPECT_FALSE(overlay->visible);
  // No request is left waiting for its reply once the login has succeeded.
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_TRUE(net->heartBeatRunning());

  const app::RoleData& role = data->roleData();
  EXPECT_TRUE(role.state().has_login);
  EXPECT_EQ(role.player_info().name, "Dev Player");
  EXPECT_EQ(role.player_info().level, 35);
  EXPECT_EQ(role.state().last_level, 35);
  EXPECT_TRUE(role.player_info().isBoy);
  EXPECT_EQ(role.player_info().maze_point, 120);  // enough for a maze walk
  EXPECT_EQ(role.vip_info().vip_level, 3);
  EXPECT_EQ(role.state().helper.current_mission_id, 5);
  EXPECT_EQ(data->dyHero().heroes().size(), 30u);
  ASSERT_NE(data->dyHero().getHero(100007), nullptr);
  EXPECT_EQ(data->dyHero().getHero(100007)->level, 8);
  // Filled before the pets arrive, and still there after them.
  EXPECT_TRUE(data->dyHero().ishanveHandBookHeroe(61));
  EXPECT_TRUE(data->dyHero().redPoints().have_strike);
  EXPECT_NE(std::find(flags.begin(), flags.end(), std::make_pair(app::FeatureFlag::Mail, true)), flags.end());
  // An existing player is reported with type 2; a newly created one gets 1, as
  // ANewAccountCreatesItsPlayerFirst shows.
  EXPECT_EQ(sdkTypes, std::vector<int>{2});
  EXPECT_EQ(serverTime.getTime() > 0, true);
}

TEST_F(LoginSequence, AnAccountWithoutPetsStillLogsIn) {
  // With no pets the hero list is empty, and its reply must still end the login's last wait.
  start(0);
  login();
  EXPECT_EQ(loginSuccess, 1);
  EXPECT_TRUE(data->dyHero().heroes().empty());
}

TEST_F(LoginSequence, ANewAccountCreatesItsPlayerFirst) {
  start(3);
  // Changed on the running server, because start() has already built its player, and before
  // login(), which asks for it.
  server->player().created = false;
  int createEvents = 0;
  // The counter's address serves as the registration's key, apart from the fixture's own key.
  events.RegisterEvent(app::QelEvent::CreatePlayer, &createEvents, [&] {
    ++createEvents;
    net->sendMessage(game_cmd::CCreatePlayer);  // as the naming scene does
  });
  login();
  EXPECT_EQ(createEvents, 1);
  EXPECT_EQ(sdkTypes, std::vector<int>{1});  // role created
  // The cast is unchecked: it holds only while models() lists LoginCtrl at index 0, although
  // start() adds it last.
  EXPECT_FALSE(static_cast<const app::LoginCtrl&>(*models.models()[0]).isNewPlayer());
}

TEST_F(LoginSequence, KickOffAsksThenRestarts) {
  start(3);
  login();
  server->push(game_cmd::SKickOff);
  ASSERT_TRUE(pump([this] { return !boxes.empty(); }));
  EXPECT_EQ(boxes, std::vector<std::string>{language.text("msg_kick_off")});
  EXPECT_FALSE(boxes[0].empty());
  // The push alone must not restart anything; that waits for the player's OK.
  EXPECT_EQ(restarts, 0);
  okAction();
  EXPECT_EQ(restarts, 1);
}

TEST_F(LoginSequence, ReconnectSuccessFiresItsEventsBeforeTheQueueLeaves) {
  start(3);
  login();
  // The queue is measured inside the event handler. A count of 1 there and 0 afterwards proves
  // that the event came before the queued request left.
  std::size_t queuedAtEvent = 0;
  events.RegisterEvent(app::QelEvent::ReconnectSuccess, &queuedAtEvent,
                       [&] { queuedAtEvent = net->impl().queuedRequests(); });
  // The steps of reconnectAfterALostLink() are written out, because the request has to be queued
  // between the lost link and the press.
  server->closeClients();
  pump([] { return false; }, 5);
  for (int i = 0; i < 60; ++i) scheduler.tick(0.5f);
  net->sendMessage(game_cmd::CItemData);  // the link is down: queued
  ASSERT_EQ(overlay->current, packages::net::OverlayType::TYPE_RECONNECT_RELOGIN);
  overlay->pressReconnect();
  ASSERT_TRUE(pump([&] { return net->heartBeatRunning(); }));
  EXPECT_EQ(queuedAtEvent, 1u);
  EXPECT_EQ(net->impl().queuedRequests(), 0u);
  EXPECT_FALSE(net->is_reconnecting());
  EXPECT_EQ(data->roleData().player_info().gold, 123456);
}

TEST_F(LoginSequence, AfterARestartEveryCommandIsHandledOnce) {
  start(3);
  login();
  // The capture starts after the login, so it holds only what the restart logs.
  LogCapture log;
  // The reset drops the registered callbacks, which frees each command for the init() below.
  net->reset();
  models.clean();
  models.init();
  EXPECT_FALSE(log.contains("此消息已注册")) << log.all();
  EXPECT_TRUE(net->impl().hasCallback(game_cmd::SHerosData));
  EXPECT_TRUE(net->impl().hasCallback(game_cmd::SReconnect));
  EXPECT_TRUE(net->impl().hasCallback(game_cmd::SKickOff));
  // Without the reset first, a second init is refused command by command.
  models.init();
  EXPECT_TRUE(log.contains("此消息已注册login.SLogin"));
}

TEST_F(LoginSequence, AFailedReconnectEndsInARestart) {
  start(3);
  login();
  const auto goldBefore = data->roleData().player_info().gold;
  // The server does not know this token, so it turns the reconnect down.
  net->setSessionToken("forged-token");
  reconnectAfterALostLink();
  ASSERT_TRUE(pump([this] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0], language.text("err", "msg_reconnect_failed"));
  EXPECT_FALSE(net->heartBeatRunning());
  EXPECT_EQ(data->roleData().player_info().gold, goldBefore);
  okAction();
  EXPECT_EQ(restarts, 1);
}

namespace {

// A login reply the client cannot take: its clock past the epoch to the year 9999 (the clock's
// own bounds have their table), or a level outside 1 to 1,000,000, the bound and the first value
// past it on each side.
struct ReplyCase {
  // Also becomes the test's name, so it must stay unique once its spaces are underscores.
  const char* what;
  std::int64_t serverTime;
  int level;
  bool taken;
};

// Adds the case to the login fixture, so one test body can use both GetParam() and pump().
class LoginReplyRange : public LoginSequence, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LoginReplyRange, AReplyOutOfRangeDropsTheLinkAndOffersTheConnectAgain) {
  const ReplyCase c = GetParam();
  adjust = [&c](devserver::GameServer::Options& options) {
    // The time is copied into the clock, since the server outlives the local case. The outer
    // lambda may hold a reference, because it runs within start().
    options.clock = [t = c.serverTime] { return t; };
    options.player.info.set_level(c.level);
  };
  // Both the level and the clock are refused at the door.
  expectedRefusals = c.taken ? 0 : 1;
  start(3);
  // login() would fail the refused cases, as it asserts success. Here either ending stops the
  // wait.
  net->connect("127.0.0.1", server->port());
  pump([this] { return loginSuccess > 0 || overlay->current == packages::net::OverlayType::TYPE_RECONNECT_RELOGIN; });
  EXPECT_EQ(loginSuccess > 0, c.taken);
  EXPECT_EQ(data->roleData().state().has_login, c.taken);
  EXPECT_EQ(net->impl().isConnected(), c.taken);
  if (c.taken) {
    EXPECT_EQ(serverTime.getTime(), c.serverTime);
    EXPECT_EQ(data->roleData().player_info().level, c.level);
    return;
  }
  EXPECT_EQ(overlay->current, packages::net::OverlayType::TYPE_RECONNECT_RELOGIN);
  EXPECT_TRUE(overlay->visible);
  EXPECT_NE(serverTime.getTime(), c.serverTime) << "the clock kept";
  EXPECT_TRUE(data->roleData().player_info().name.empty()) << "no record filled";
  EXPECT_EQ(requests(), std::vector<std::uint32_t>{game_cmd::CLogin}) << "nothing asked after the refused reply";
}

// A row has at most one value out of range, so a refusal points to that value. 253402300800 is the
// first second of the year 10000 in UTC, and -1 is the last second before the epoch.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginReplyRange,
    ::testing::Values(ReplyCase{"a time of today", 1798387200, 35, true}, ReplyCase{"past the year 9999", 253402300800, 35, false},
                      ReplyCase{"before the epoch", -1, 35, false},
                      ReplyCase{"level 1", 1798387200, 1, true}, ReplyCase{"level 0", 1798387200, 0, false},
                      ReplyCase{"highest level", 1798387200, 1000000, true},
                      ReplyCase{"past the highest level", 1798387200, 1000001, false},
                      ReplyCase{"int32 max level", 1798387200, std::numeric_limits<std::int32_t>::max(), false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) {
      // Test names may hold only letters, digits and underscores, so "level 0" becomes "level_0".
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace

// A reply of the initial data refused while the login waits for it ends in a new login: the
// link, the beat and every wait are dropped, so the real reply behind it is never handled.
TEST_F(LoginSequence, ARefusedLastInitialReplyEndsInANewLogin) {
  adjust = [this](devserver::GameServer::Options& options) {
    // The server calls this for each command it receives. The server pointer is read at that
    // moment through the fixture, because it is still empty while adjust runs.
    options.heard = [this](std::uint32_t cmd) {
      if (cmd != game_cmd::CHerosData) return;
      pro_hero::SHerosData bad;
      // One value out of range is enough to have the whole hero list refused.
      bad.add_hero()->mutable_morlball_info()->set_wakeup_level(1000001);
      server->push(game_cmd::SHerosData, &bad);
    };
  };
  expectedRefusals = 1;
  start(3);
  net->connect("127.0.0.1", server->port());
  pump([this] { return loginSuccess > 0 || overlay->current == packages::net::OverlayType::TYPE_RELOGIN; });
  pump([] { return false; }, 10);  // the real reply would have come by now
  EXPECT_EQ(loginSuccess, 0);
  EXPECT_EQ(overlay->current, packages::net::OverlayType::TYPE_RELOGIN);
  EXPECT_TRUE(overlay->visible);
  EXPECT_FALSE(net->heartBeatRunning());
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_FALSE(net->impl().isConnected());
  EXPECT_TRUE(data->dyHero().heroes().empty());
}

// The same reply after the login is skipped: the link and the records stay as they were.
TEST_F(LoginSequence, ARefusedReplyAfterTheLoginIsSkipped) {
  start(3);
  login();
  // Set after the login, which has to pass without a refusal; the count is cumulative and ends at
  // 1.
  expectedRefusals = 1;
  const auto pets = data->dyHero().heroes().size();
  // The number of overlays shown so far; an equal count later means the player saw nothing of the
  // refusal.
  const auto shown = overlay->shown.size();
  pro_hero::SHerosData bad;
  bad.add_hero()->set_breakup_level(-1);
  server->push(game_cmd::SHerosData, &bad);
  pump([this] { return net->refusedReplies() > 0; });
  EXPECT_EQ(net->refusedReplies(), 1);
  EXPECT_TRUE(net->impl().isConnected());
  EXPECT_TRUE(net->heartBeatRunning());
  EXPECT_EQ(overlay->shown.size(), shown);
  EXPECT_EQ(data->dyHero().heroes().size(), pets);
  EXPECT_EQ(loginSuccess, 1);
}

// A first pack refused by its ranges ends in a new login whatever the count.
TEST_F(LoginSequence, ARefusedFirstPackEndsInANewLogin) {
  // The narrowed range lasts as long as this variable, so the server's ordinary first pack is
  // refused and later tests keep the usual ranges. Without a name the object would be gone before
  // the login begins.
  const packages::proto::ReplyRanges::ScopedDeclaration energy({"pro_player.SFirstPack", 1, 0, 0});
  expectedRefusals = 1;
  start(3);
  net->connect("127.0.0.1", server->port());
  pump([this] { return loginSuccess > 0 || overlay->current == packages::net::OverlayType::TYPE_RELOGIN; });
  // Ten more steps give a late success the chance to show itself before the checks.
  pump([] { return false; }, 10);
  EXPECT_EQ(loginSuccess, 0);
  EXPECT_EQ(overlay->current, packages::net::OverlayType::TYPE_RELOGIN);
  EXPECT_TRUE(overlay->visible);
  EXPECT_FALSE(net->heartBeatRunning());
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_TRUE(data->dyHero().heroes().empty());
}

// A reconnect answer refused by its ranges takes the failed reconnect's road.
TEST_F(LoginSequence, ARefusedReconnectEndsInARestart) {
  start(3);
  login();
  const auto goldBefore = data->roleData().player_info().gold;
  // Declared after the login, so only the reconnect's answer meets the narrowed range.
  const packages::proto::ReplyRanges::ScopedDeclaration gold({"login.SReconnect", 7, 0, 0});
  expectedRefusals = 1;
  reconnectAfterALostLink();
  ASSERT_TRUE(pump([this] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0], language.text("err", "msg_reconnect_failed"));
  // The refused answer must not have touched the player record.
  EXPECT_EQ(data->roleData().player_info().gold, goldBefore);
  okAction();
  EXPECT_EQ(restarts, 1);
}
