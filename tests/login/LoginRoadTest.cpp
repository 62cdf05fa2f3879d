// The client from its first screen to "logged in with all initial data", against the local
// server, with the faults a player can meet on the way.
#include "engine/CapturedLog.h"
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Login/SpaceScene.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/update/Md5.h"
#include "packages/net/NetBase.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ReplyRanges.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

namespace {

using logintest::ClientDriver;

// The home screen belongs to another part of the client; this stand-in marks the arrival.
class HomeStandIn : public app::SceneView {
 public:
  using SceneView::SceneView;
};

class LoginRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::ViewRegistry::shared().add<HomeStandIn>("HomeScene"); }

  void start(logintest::ServerSetup setup = {}) {
    driver = std::make_unique<ClientDriver>(setup);
    driver->startClient();
  }

  bool at(const std::string& scene, int frames = 3000) {
    return driver->runUntil([&] { return driver->sceneName() == scene; }, frames);
  }
  bool shows(const std::string& node, int frames = 3000) {
    return driver->runUntil([&] { return driver->find(node) != nullptr; }, frames);
  }

  // Launch, notices, update check and the account form, up to the server picker.
  void throughUpdateToServerList(const std::string& account, bool shoot = false) {
    ASSERT_TRUE(shows("Text_health", 10)) << "no health notice";
    if (shoot) driver->screenshot("launch");
    ASSERT_TRUE(at("MainScene")) << driver->sceneName();
    ASSERT_TRUE(shows("Button_confirm"));
    if (shoot) driver->screenshot("update");
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(at("LoginScene")) << driver->alertText();
    ASSERT_TRUE(shows("TextField_accountInput"));
    dynamic_cast<engine::TextField*>(driver->find("TextField_accountInput"))->setString(account);
    if (shoot) driver->screenshot("login");
    ASSERT_TRUE(driver->tap("Button_login"));
    ASSERT_TRUE(shows("Button_enter"));
  }

  // A new player's first tutorial battle: the picture story and the battle skipped, each
  // closing dialogue tapped away once its text is complete; the naming pages follow.
  void throughTutorialBattle() {
    ASSERT_TRUE(at("BattleScene")) << driver->alertText();
    ASSERT_TRUE(driver->tap("Button_manhuaSkip"));
    ASSERT_TRUE(shows("Button_autoFight"));
    ASSERT_TRUE(driver->tap("Button_autoFight"));
    // A dialogue takes its tap once its text has typed itself out.
    int frames = 0;
    ASSERT_TRUE(driver->runUntil(
        [&] {
          if (++frames % 10 == 0)
            if (auto* dialogue = app::NewGuildeLayer::current()) driver->tap(*dialogue);
          return driver->sceneName() == "SpaceScene";
        },
        3000))
        << driver->alertText();
  }

  bool loggedInWithData() {
    auto& data = driver->client().link().data();
    return data.roleData().state().has_login && !data.dyHero().state().heroes.empty();
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(LoginRoad, ExistingPlayerArrivesHomeWithAllInitialData) {
  CapturedLog log;
  start();
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("alice", true));
  ASSERT_TRUE(driver->tap("Button_change"));
  ASSERT_TRUE(shows("Image_serverStatusPicture"));
  driver->screenshot("server_list");
  ASSERT_TRUE(driver->tap("Image_serverStatusPicture"));  // picks the server and closes the list
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("ScrollView_select_server") == nullptr; }, 60));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  EXPECT_TRUE(loggedInWithData());
  const auto& role = driver->client().link().data().roleData().state();
  EXPECT_EQ(role.user_id, "alice");
  // The login carried the digests the build wrote, and the server's agree with them.
  EXPECT_EQ(role.data_md5.size(), 32u);
  EXPECT_EQ(role.fight_md5.size(), 32u);
  EXPECT_NE(role.data_md5, role.fight_md5);
  EXPECT_EQ(role.sdata_md5, role.data_md5);
  EXPECT_EQ(role.sfight_md5, role.fight_md5);
  const std::vector<std::string> road{"LaunchScene", "MainScene", "LoginScene", "HomeScene"};
  EXPECT_EQ(driver->scenes(), road);
  // Each scene entered has a line of its own in the log, with nobody but the player at the
  // client (written at the start of the frame after the switch); the line only the client's own
  // player writes is not there.
  driver->settle();
  std::vector<std::string> logged;
  for (const auto& line : log.lines) {
    if (line.rfind("scene entered: ", 0) == 0) logged.push_back(line.substr(15));
    EXPECT_EQ(line.find("logged in as"), std::string::npos) << line;
  }
  EXPECT_EQ(logged, road);
  // Every bootstrap record is stored in the download root.
  for (const char* file : {"server_info.json", "origin_info.json", "server_list.json", "OpenConfig.json"})
    EXPECT_TRUE(std::filesystem::exists(driver->downloadRoot() / file)) << file;
}

// Without a window the frames run the game but draw nothing: the one frame drawn is the one the
// screenshot asks for, and it shows what a frame drawn every tick would have shown.
TEST_F(LoginRoad, WithoutAWindowOnlyTheScreenshotIsDrawn) {
  start();
  ASSERT_TRUE(at("MainScene")) << driver->sceneName();
  ASSERT_TRUE(shows("Button_confirm"));
  const auto* renderer = dynamic_cast<const engine::SdlRenderer*>(&engine::Director::instance().renderer());
  ASSERT_NE(renderer, nullptr);
  EXPECT_GT(engine::Director::instance().frameCount(), 60u) << "the launch and update screens run frames";
  EXPECT_EQ(renderer->begunFrames(), 0u);
  driver->screenshot("update");
  EXPECT_EQ(renderer->begunFrames(), 1u);
}

// The client remembers the names it looked up; a file it writes into the download root while it
// runs (as an update does) is found first from the next lookup on, and so is one that was missing.
TEST_F(LoginRoad, AFileWrittenIntoTheDownloadRootDuringARunIsFoundFirstAtOnce) {
  start();
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("erin"));
  auto& files = engine::FileUtils::shared();
  const std::string name = "texts/Language.json";
  const auto packaged = files.readFile(name);
  ASSERT_TRUE(packaged) << "read from the package at start";
  const std::filesystem::path downloaded = driver->downloadRoot() / "res" / name;
  ASSERT_FALSE(std::filesystem::exists(downloaded));
  ASSERT_TRUE(files.writeFile(downloaded.string(), *packaged));
  EXPECT_TRUE(std::filesystem::equivalent(files.fullPath(name), downloaded)) << files.fullPath(name);

  const std::string added = "texts/AddedByAnUpdate.json";
  EXPECT_EQ(files.fullPath(added), "");
  ASSERT_TRUE(engine::writeFileAtomically(driver->downloadRoot() / "res" / added, "{}"));
  EXPECT_EQ(files.readFile(added), "{}");
}

// The back key, as the host sends it: the first press dims the running screen under the prompt for
// three seconds, a second press while it shows ends the client, and one after it went only asks again.
TEST_F(LoginRoad, TheBackKeyAsksOnceAndASecondPressWithinThreeSecondsEndsTheClient) {
  start();
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("alice"));
  const std::string& words = app::global::Language().text("exit_tip_str");
  ASSERT_FALSE(words.empty());
  // The prompt layer: a dimmed full-screen popup on the running scene holding the words.
  auto prompt = [&]() -> engine::Node* {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children()) {
      auto* layer = dynamic_cast<app::UILayer*>(child.get());
      auto* text = layer ? dynamic_cast<engine::Text*>(app::findBelow(*layer, "Text")) : nullptr;
      if (text != nullptr && text->string() == words && layer->isVisible()) return layer;
    }
    return nullptr;
  };
  auto back = [] {
    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, true);
    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, false);
  };

  back();
  ASSERT_TRUE(driver->runUntil([&] { return prompt() != nullptr; }, 5));
  auto* dim = dynamic_cast<app::UILayer*>(prompt());
  EXPECT_TRUE(dim->backgroundColor().has_value() && dim->backgroundOpacity() == 178) << "the screen under the prompt is dimmed";
  driver->screenshot("framework/exit_prompt");
  EXPECT_FALSE(engine::Director::instance().hasEnded());

  // Three seconds later the prompt has gone and a press asks again instead of ending.
  driver->runUntil([] { return false; }, 3 * 60 + 5);
  EXPECT_EQ(prompt(), nullptr);
  back();
  driver->runUntil([] { return false; }, 2);
  ASSERT_NE(prompt(), nullptr);
  EXPECT_FALSE(engine::Director::instance().hasEnded());

  // A second press while it shows ends the client.
  driver->runUntil([] { return false; }, 60);
  back();
  EXPECT_TRUE(driver->runUntil([] { return engine::Director::instance().hasEnded(); }, 2));
}

// Downloads carry data and resources only: a settings file in the download root, where the
// search list would find it first, neither changes the build's keys nor breaks the login.
TEST_F(LoginRoad, ADownloadedSettingsFileChangesNothing) {
  driver = std::make_unique<ClientDriver>();
  const std::string forged = R"({"info": {"login_digest_key": "forged", "platform": 99, "server_info": "http://x/"},
                                 "config": {"developer": false, "IS_AOTO_SHIP": 1}})";
  for (const char* folder : {"", "res", "src"}) {
    std::filesystem::create_directories(driver->downloadRoot() / folder);
    std::ofstream(driver->downloadRoot() / folder / "settings.json") << forged;
  }
  driver->startClient();
  auto expectBuildSettings = [&] {
    const auto& settings = driver->client().settings();
    EXPECT_EQ(settings.info.login_digest_key, "e2e-digest-key");
    EXPECT_EQ(settings.info.platform, 0);
    EXPECT_TRUE(settings.config.developer);
    EXPECT_EQ(settings.config.IS_AOTO_SHIP, 0);
  };
  expectBuildSettings();
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("dora"));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  driver->client().reloadScripts();
  expectBuildSettings();
}

// A downloaded file the client refuses (malformed, or a value it cannot take) gives way to the
// package's copy, and the log names it: the login goes on with every table and with the login
// screen's controls, while the downloads it takes stay in force.
TEST_F(LoginRoad, ARefusedDownloadedFileGivesWayToThePackagedCopy) {
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::string from;  // replaced once by `to`; empty: `to` is appended
    std::string to;
  };
  const std::vector<Case> cases{
      {"a table with two stray bytes", "res/data/st_const_data.json", "", "#!"},
      {"a battle table with two stray bytes", "res/data/st_buff.json", "", "#!"},
      {"a layout with a negative font size", "res/layouts/LoginUIall/LoginUIView.json", "\"fontSize\": 24", "\"fontSize\": -50"},
      {"a layout with a size past the float range", "res/layouts/LoginUIall/LoginUIView.json", "\"fontSize\": 24",
       "\"fontSize\": 1e39"},
  };
  const auto download = [&](const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream packaged(std::filesystem::path(testsupport::sourceDir()) / file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(packaged), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty()) << file;
    if (from.empty()) {
      text += to;
    } else {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << file;
      text.replace(at, from.size(), to);
    }
    std::filesystem::create_directories((driver->downloadRoot() / file).parent_path());
    std::ofstream(driver->downloadRoot() / file, std::ios::binary) << text;
  };
  // The layouts built in this run stay parsed in the process: a refused copy must not reach the
  // tests after this one, whatever the outcome.
  struct ForgetLayouts {
    ~ForgetLayouts() { app::UiBuilder::shared().clearCache(); }
  } forget;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedLog log;
    driver = std::make_unique<ClientDriver>();
    // A table the client takes, beside the refused file.
    ASSERT_NO_FATAL_FAILURE(download("res/data/st_consume.json", "{\"type\": 101, \"times\": 1, \"diamond\": 50}",
                                     "{\"type\": 101, \"times\": 1, \"diamond\": 55}"));
    ASSERT_NO_FATAL_FAILURE(download(c.file, c.from, c.to));
    driver->startClient();
    ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("refused-download"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    EXPECT_TRUE(loggedInWithData());
    const app::ConfigData& config = driver->client().link().data().config();
    EXPECT_EQ(config.constNumber("player_max_energy"), 150) << "the energy ceiling of the home's top bar";
    EXPECT_EQ(config.GetDoubleArray("st_consume", 101, 1).integer("diamond"), 55) << "the downloaded table taken";
    EXPECT_NE(app::loadBattleTables(), nullptr) << "the battles' tables";
    const std::string name = c.file.filename().string();
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
      return line.find("refused") != std::string::npos && line.find(name) != std::string::npos;
    })) << "no log line names " << name;
    driver.reset();
  }
}

// A server whose tables or battle code differ lets the player in, but the difference is
// reported to the log server: replays could otherwise diverge unnoticed.
TEST_F(LoginRoad, DigestsThatDifferFromTheServersAreReportedAndTheLoginGoesOn) {
  start({.staleDigests = true, .remoteLog = true});
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("erin"));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  auto reportsNaming = [&](const std::string& what) {
    for (const auto& body : driver->http().posted("/log"))
      if (body.find(what) != std::string::npos && body.find("digest") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(driver->runUntil([&] { return reportsNaming("stale-tables") && reportsNaming("stale-fight"); }, 300))
      << driver->http().posted("/log").size() << " reports";
}

TEST_F(LoginRoad, ChannelBuildLogsInThroughTheVerifyServersPassCode) {
  start({.sdkRoad = true});
  ASSERT_TRUE(at("MainScene"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(at("LoginScene"));
  // The SDK login opens at once; the lookup and the verify connection lead to the server list.
  ASSERT_TRUE(shows("Button_enter")) << driver->alertText();
  EXPECT_EQ(driver->find("TextField_accountInput"), nullptr);
  const auto& role = driver->client().link().data().roleData().state();
  EXPECT_EQ(role.user_id, "20002");
  EXPECT_FALSE(role.pass_code.empty());
  EXPECT_EQ(role.login_info.id, 7);
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  EXPECT_TRUE(loggedInWithData());
}

// An answer of the login-verify server refused by its ranges is no verification: the verify
// link is closed, its overlay hidden and the failure box shown, and no login follows.
TEST_F(LoginRoad, ARefusedVerifyAnswerTakesTheFailedVerification) {
  // The server's success code (0) falls outside this range, so its answer is refused at the door.
  const packages::proto::ReplyRanges::ScopedDeclaration code({"pro_verify.SVerify", 1, 1, 1});
  const int refusalsBefore = packages::net::NetBase::refusedRepliesOfAllLinks();
  start({.sdkRoad = true, .refusedReplies = true});
  ASSERT_TRUE(at("MainScene"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(at("LoginScene"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
  const std::string box = driver->alertText();
  EXPECT_NE(box.find(app::global::Language().text("loginui", "login_fail_title")), std::string::npos) << box;
  EXPECT_NE(box.find(app::global::Language().text("loginui", "login_check_fail")), std::string::npos) << box;
  EXPECT_FALSE(driver->awaitingAnswer()) << "the connecting overlay stays up";
  EXPECT_TRUE(driver->runUntil([&] { return driver->verify()->openClients() == 0; }, 120)) << "the verify link stays open";
  EXPECT_EQ(driver->find("Button_enter"), nullptr) << "the server list opened without a verification";
  EXPECT_TRUE(driver->client().link().data().roleData().state().pass_code.empty());
  EXPECT_EQ(packages::net::NetBase::refusedRepliesOfAllLinks() - refusalsBefore, 1);
}

TEST_F(LoginRoad, APlayerCreatedThroughTheChannelSdkNamesItsChannel) {
  start({.newPlayer = true, .sdkRoad = true});
  ASSERT_TRUE(at("MainScene"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("Button_enter")) << driver->alertText();
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_NO_FATAL_FAILURE(throughTutorialBattle());
  EXPECT_EQ(driver->game().createdChannel(), "desktop");
}

TEST_F(LoginRoad, AServerInMaintenanceIsRefusedButRemembered) {
  start();
  driver->http().put("/server_list.json",
                     R"({"server": {"3": {"name": "Down", "ip": "127.0.0.1", "port": 1, "state": 4, "tj": 0}},
                         "notice": []})");
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("carol"));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("伺服器維護中..."), std::string::npos) << driver->alertText();
  EXPECT_EQ(engine::KeyValueStore::shared().getInt("last_server"), 3);
  EXPECT_FALSE(driver->client().link().net().impl().isConnected());
  EXPECT_EQ(driver->client().link().data().roleData().state().server_id, 0);
}

TEST_F(LoginRoad, NewPlayerIsCreatedThenNamedBeforeHome) {
  start({.newPlayer = true});
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("newcomer"));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_NO_FATAL_FAILURE(throughTutorialBattle());
  EXPECT_EQ(driver->game().createdChannel(), "") << "the account road has no channel to name";
  ASSERT_TRUE(shows("CheckBox_boy"));
  ASSERT_TRUE(driver->tap("CheckBox_girl"));
  driver->screenshot("naming");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("TextField_input"));
  auto* field = dynamic_cast<engine::TextField*>(driver->find("TextField_input"));
  EXPECT_FALSE(field->string().empty()) << "the name page opens with a generated name";
  // The server refuses an empty name and a name another of its players holds (the second
  // account's, a sample friend's): its text shows, the page stays for another try with the
  // typed name in the field, and the player record keeps its name.
  const std::string nameBefore = driver->client().link().data().roleData().player_info().name;
  const std::string friendName = driver->game().friends().friends().front().entry.player_info().name();
  for (const std::string& refused : {std::string(), driver->game().secondPlayer().name(), friendName}) {
    SCOPED_TRACE(refused);
    field->setString(refused);
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }));
    EXPECT_NE(driver->alertText().find("名字中有非法字元"), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_OK"));
    ASSERT_TRUE(driver->runUntil([&] { return !driver->alertShown(); }));
    EXPECT_EQ(driver->sceneName(), "SpaceScene");
    EXPECT_EQ(field->string(), refused);
    EXPECT_EQ(driver->client().link().data().roleData().player_info().name, nameBefore);
  }
  field->setString("Mira");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  // The name taken, the game goes on: the home screen, or the screen its tutorial router resumes
  // at once (the growth screens, once they are registered).
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() != "SpaceScene"; })) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return driver->client().link().data().dyHero().state().heroes.size() > 0; }));
  const auto& player = driver->client().link().data().roleData().player_info();
  EXPECT_EQ(player.name, "Mira");
  EXPECT_FALSE(player.isBoy);
  EXPECT_TRUE(loggedInWithData());
}

TEST_F(LoginRoad, TheNamingPopupTakesANameOverTheRunningSceneAndClosesItself) {
  start({});
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("veteran"));
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  auto popup = app::NameSettingLayer::show(driver->client().myApp());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(shows("CheckBox_boy"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("TextField_input"));
  dynamic_cast<engine::TextField*>(driver->find("TextField_input"))->setString("Nova");
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(driver->runUntil([&] { return popup->parent() == nullptr; })) << driver->alertText();
  EXPECT_EQ(driver->client().link().data().roleData().player_info().name, "Nova");
  EXPECT_TRUE(driver->client().link().data().roleData().player_info().isBoy);
}

TEST_F(LoginRoad, AFailedDownloadAsksAndRetriesOnlyThatStep) {
  start();
  driver->http().put("/server_list.json", "{\"server\": 5}");  // no list: that step fails
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); })) << driver->sceneName();
  EXPECT_EQ(driver->sceneName(), "LaunchScene");
  const int originFetches = driver->http().requests("/origin_info.json");
  logintest::ClientDriver& d = *driver;
  d.http().publishDefaults("127.0.0.1", d.game().port(), "{\"version\": \"1.0.0\", \"assets\": {}}");
  ASSERT_TRUE(d.answer("Button_YES"));
  ASSERT_TRUE(at("MainScene"));
  EXPECT_EQ(d.http().requests("/origin_info.json"), originFetches);
  EXPECT_FALSE(std::filesystem::exists(d.downloadRoot() / "x"));
}

TEST_F(LoginRoad, ServerDownDuringLoginOffersRetryThenLogsIn) {
  start();
  ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("bob"));
  driver->stopGameServer();
  ASSERT_TRUE(driver->tap("Button_enter"));
  // The overlay's retry (its layout names the retry button "Button_relogin").
  ASSERT_TRUE(shows("Button_relogin", 6000)) << "no retry on the connection overlay";
  driver->restartGameServer();
  ASSERT_TRUE(driver->tap("Button_relogin"));
  ASSERT_TRUE(at("HomeScene", 6000)) << driver->alertText();
  EXPECT_TRUE(loggedInWithData());
}

// The faults a broken server or network plays at the login: each ends logged in once the server
// answers again, through the retry of the connection overlay where the link was lost.
TEST_F(LoginRoad, EveryLinkFaultAtTheLoginEndsLoggedIn) {
  using Fault = devserver::FramedServer::Fault;
  struct Case {
    const char* what;
    Fault fault;
    bool linkLost;
  } cases[] = {
      {"garbage instead of the reply", Fault::Garbage, true},
      {"a body over the limit", Fault::OverlongBody, true},
      {"the server closes the link", Fault::CloseLink, true},
      {"the server is killed", Fault::Die, true},
      {"the reply comes byte by byte", Fault::SlowReply, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("faulty"));
    driver->game().scriptFault(game_cmd::CLogin, c.fault);
    ASSERT_TRUE(driver->tap("Button_enter"));
    if (c.linkLost) {
      ASSERT_TRUE(shows("Button_relogin", 600)) << "no retry on the connection overlay";
      if (!driver->game().listening()) driver->restartGameServer();
      ASSERT_TRUE(driver->tap("Button_relogin"));
    }
    ASSERT_TRUE(at("HomeScene", 20000)) << driver->alertText();
    EXPECT_TRUE(loggedInWithData());
    driver.reset();
  }
}

// The unattended start-up player meets a spoiled login as a person would: it presses the
// connection box's "重新連接" and logs in once the server answers again.
TEST_F(LoginRoad, TheUnattendedPlayerPressesReconnectAfterASpoiledLogin) {
  using Fault = devserver::FramedServer::Fault;
  for (Fault fault : {Fault::Garbage, Fault::Die}) {
    SCOPED_TRACE(static_cast<int>(fault));
    driver = std::make_unique<ClientDriver>();
    driver->game().scriptFault(game_cmd::CLogin, fault);
    driver->startClient("unattended");
    bool pressed = false;
    ASSERT_TRUE(driver->runUntil([&] {
      if (driver->find("Button_relogin") != nullptr) pressed = true;
      if (pressed && !driver->game().listening()) driver->restartGameServer();
      return loggedInWithData();
    }, 30000)) << driver->sceneName() << " " << driver->alertText();
    EXPECT_TRUE(pressed) << "the connection box was met";
    driver.reset();
  }
}

// An unattended run asked to log in fails when its frames end first: behind a server that
// closes every login link it restarts its start-up again and again, then ends with status 1 and
// an error line saying why.
TEST_F(LoginRoad, AnUnattendedRunWhoseFramesEndBeforeTheLoginFails) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point now{};
  std::vector<std::string> errors;
  engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  logintest::ServerSetup setup;
  setup.client = [&](app::ClientOptions& o) {
    o.frames = 6000;
    o.steadyClock = [&] { return now; };
    // Between frames the measured clock moves by the wait, and the server refuses the login.
    o.waitForInput = [&](Clock::duration span) {
      now += span;
      driver->game().scriptFault(game_cmd::CLogin, devserver::FramedServer::Fault::CloseLink);
      driver->serveServers();
    };
  };
  driver = std::make_unique<ClientDriver>(setup);
  driver->startClient("unattended");
  driver->client().runFrames();
  const int status = driver->client().exitStatus();
  engine::setLogSink({});
  EXPECT_GE(std::count(driver->game().received().begin(), driver->game().received().end(), game_cmd::CLogin), 2)
      << "the login was tried again";
  EXPECT_EQ(status, 1);
  const bool said = std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
    return line.find("frames ran out before unattended logged in (6000 frames)") != std::string::npos;
  });
  EXPECT_TRUE(said) << ::testing::PrintToString(errors);
  driver.reset();
}

// After the login the beat finds the fault; the reconnect resumes the session.
TEST_F(LoginRoad, ALinkFaultAfterTheLoginIsMendedByTheReconnect) {
  using Fault = devserver::FramedServer::Fault;
  for (Fault fault : {Fault::Garbage, Fault::OverlongBody, Fault::CloseLink}) {
    SCOPED_TRACE(static_cast<int>(fault));
    start();
    ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("steady"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    driver->game().scriptFault(game_cmd::CHeartBeat, fault);
    ASSERT_TRUE(shows("Button_relogin", 6000)) << "no reconnect on the connection overlay";
    const int connections = driver->game().acceptedConnections();
    ASSERT_TRUE(driver->tap("Button_relogin"));
    ASSERT_TRUE(driver->runUntil([&] { return !driver->client().link().net().is_reconnecting() &&
                                              driver->game().acceptedConnections() > connections; }))
        << driver->alertText();
    EXPECT_FALSE(driver->alertShown()) << driver->alertText();
    EXPECT_TRUE(driver->client().link().net().heartBeatRunning());
    EXPECT_EQ(driver->sceneName(), "HomeScene");
    EXPECT_TRUE(loggedInWithData());
    driver.reset();
  }
}

// Back from the background, where the link was dropped: within five minutes the reconnect resumes
// the session and the screen stays; after longer the client starts afresh without trying; a
// reconnect the server refuses shows its box, and OK starts the client afresh.
TEST_F(LoginRoad, BackFromTheBackgroundTheSessionResumesWithinFiveMinutesElseTheClientStartsAfresh) {
  enum class Outcome { Resumed, StartedAfresh, RefusedBox };
  struct Case {
    const char* what;
    std::int64_t away;
    bool serverForgets;
    Outcome outcome;
  };
  const Case cases[] = {
      {"four minutes away", 240, false, Outcome::Resumed},
      {"six minutes away", 360, false, Outcome::StartedAfresh},
      {"a server that forgot the session", 240, true, Outcome::RefusedBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    ASSERT_NO_FATAL_FAILURE(throughUpdateToServerList("traveller"));
    ASSERT_TRUE(driver->tap("Button_enter"));
    ASSERT_TRUE(at("HomeScene")) << driver->alertText();
    const std::vector<std::string> home = driver->scenes();

    driver->client().myApp().onEnterBackground();
    EXPECT_FALSE(driver->client().link().net().impl().isConnected());
    if (c.serverForgets) {
      driver->stopGameServer();
      driver->restartGameServer();
    }
    driver->advanceDeviceClock(c.away);
    const std::size_t requests = driver->game().received().size();
    driver->client().myApp().onBackToForeground();

    const auto reconnects = [&] {
      const auto since = driver->requestsSince(requests);
      return std::count(since.begin(), since.end(), game_cmd::CReconnect);
    };
    switch (c.outcome) {
      case Outcome::Resumed:
        ASSERT_TRUE(driver->runUntil([&] {
          auto& net = driver->client().link().net();
          return !net.is_reconnecting() && net.heartBeatRunning();
        })) << driver->alertText();
        EXPECT_EQ(reconnects(), 1);
        EXPECT_FALSE(driver->alertShown()) << driver->alertText();
        EXPECT_EQ(driver->scenes(), home) << "the screen is kept";
        EXPECT_TRUE(loggedInWithData());
        break;
      case Outcome::StartedAfresh:
        ASSERT_TRUE(driver->runUntil([&] { return driver->scenes().back() == "LaunchScene"; }, 600));
        EXPECT_EQ(reconnects(), 0) << "no reconnect after five minutes";
        break;
      case Outcome::RefusedBox:
        ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600)) << driver->sceneName();
        EXPECT_EQ(reconnects(), 1);
        EXPECT_NE(driver->alertText().find("與伺服器的連接已失效"), std::string::npos) << driver->alertText();
        EXPECT_EQ(driver->sceneName(), "HomeScene") << "nothing moves before OK";
        ASSERT_TRUE(driver->answer("Button_OK"));
        ASSERT_TRUE(driver->runUntil([&] { return driver->scenes().back() == "LaunchScene"; }, 600));
        break;
    }
    driver.reset();
  }
}

}  // namespace

namespace {

using logintest::ClientDriver;

std::string manifestWith(const std::string& version, const std::string& asset, const std::string& md5, std::size_t bytes) {
  return "{\"version\": \"" + version + "\", \"assets\": {\"" + asset + "\": {\"md5\": \"" + md5 +
         "\", \"bytes\": " + std::to_string(bytes) + "}}}";
}

class UpdateRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->startClient();
  }
  bool at(const std::string& scene) {
    return driver->runUntil([&] { return driver->sceneName() == scene; });
  }
  // Confirms the notices and answers yes to the size question.
  void acceptUpdate(bool shoot = false) {
    ASSERT_TRUE(at("MainScene"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") != nullptr; }));
    ASSERT_TRUE(driver->tap("Button_confirm"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); })) << driver->sceneName();
    if (shoot) {
      driver->settle();
      driver->screenshot("update_question");
    }
    ASSERT_TRUE(driver->answer("Button_YES"));
  }
  std::unique_ptr<ClientDriver> driver;
};

TEST_F(UpdateRoad, AnUpdatedAssetIsInstalledAndTheClientGoesOnToLogin) {
  const std::string bytes = "{\"extra\": 1}";
  driver->http().publishUpdate(manifestWith("1.0.1", "res/texts/extra.json", engine::md5Hex(bytes), bytes.size()),
                               {{"res/texts/extra.json", bytes}});
  ASSERT_NO_FATAL_FAILURE(acceptUpdate(true));
  // After the update a fresh update screen checks again, finds nothing new and goes on.
  const std::vector<std::string> fresh{"LaunchScene", "MainScene", "MainScene"};
  ASSERT_TRUE(driver->runUntil([&] { return driver->scenes() == fresh; })) << driver->alertText();
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_confirm") != nullptr; }));
  auto* version = dynamic_cast<engine::Text*>(driver->find("Text_version"));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(version->string().find("1.0.1"), std::string::npos) << version->string();
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(at("LoginScene")) << driver->alertText();
  EXPECT_TRUE(std::filesystem::exists(driver->downloadRoot() / "res/texts/extra.json"));
}

// Assets that fail their check are refused: a box says so, the update button stays for another
// try, and nothing is written where the manifest pointed.
TEST_F(UpdateRoad, RefusedAssetsLeaveNothingBehindAndTheClientUsable) {
  struct Case {
    const char* name;
    std::string asset;
    std::string served;
    std::string md5Of;
    std::filesystem::path mustNotExist;
  };
  const std::vector<Case> cases{
      {"tampered", "res/texts/extra.json", "{\"evil\": 1}", "{\"extra\": 1}", "res/texts/extra.json"},
      {"escaping", "../../x", "x", "x", "../../x"},
      {"settings", "res/settings.json", R"({"config": {"developer": false}})", R"({"config": {"developer": false}})",
       "res/settings.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    driver->http().publishUpdate(manifestWith("1.0.1", c.asset, engine::md5Hex(c.md5Of), c.served.size()),
                                 {{c.asset, c.served}});
    ASSERT_NO_FATAL_FAILURE(acceptUpdate());
    ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); })) << "no failure box";
    EXPECT_NE(driver->alertText().find(c.asset), std::string::npos) << driver->alertText();
    ASSERT_TRUE(driver->answer("Button_OK"));
    EXPECT_TRUE(driver->runUntil([&] { return driver->find("Button_update") != nullptr; }));
    EXPECT_EQ(driver->sceneName(), "MainScene");
    EXPECT_FALSE(std::filesystem::exists(driver->downloadRoot() / c.mustNotExist));
    EXPECT_FALSE(std::filesystem::exists(driver->writable().parent_path() / "x"));
    driver.reset();
  }
}

}  // namespace
