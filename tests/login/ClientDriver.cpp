#include "login/ClientDriver.h"

#include "support/HeldAnimations.h"
#include "support/LayoutCheck.h"
#include "support/RequiredCellNames.h"
#include "support/ScreenWork.h"
#include "support/TutorialHand.h"
#include "uikit/ScreenshotShooter.h"

#include "app/application/Startup/GameLink.h"
#include "app/application/Startup/StartupAutoplay.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/screens/Battle/BattleSuccessLayer.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/Toasts.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/WaitingLayer.h"

#include "packages/net/NetBase.h"
#include "packages/proto/GameCmd.h"

#include "engine/action/Composites.h"
#include "engine/director/Director.h"
#include "engine/event/Events.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace logintest {
namespace {

// Every program built on this fixture holds its cells to their layouts.
[[maybe_unused]] const bool kRequiredCellNames = support::failOnMissingCellNamesInEveryTest();

constexpr const char* kDigestKey = "e2e-digest-key";
constexpr const char* kSdkUser = "20002";
constexpr const char* kSdkToken = "e2e-sdk-token";

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string firstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Work that never ends while its screen shows: the home's pets walk and stand on actions that
// chain on themselves, and a fight plays its turns on timers that chain on each other until it
// ends, which a test waits for by itself (playBattleToEnd).
bool endlessWork(const engine::Node& node) {
  static const std::set<std::string> endless = {"HomePetLayer", "BattleHeroesLayer"};
  for (const engine::Node* up = &node; up != nullptr; up = up->parent())
    if (endless.count(up->name()) != 0) return true;
  return false;
}

}  // namespace

ClientDriver::ClientDriver(ServerSetup setup) : refusalsPlanted_(setup.refusedReplies) {
  std::random_device seed;
  // One folder deeper than the run's own, so that a path escaping the writable folder lands in
  // a folder of this run and never in the shared temporary folder.
  dir_ = std::filesystem::temp_directory_path() / ("pet-login-" + std::to_string(seed())) / "client";
  std::filesystem::create_directories(dir_);
  adjustClient_ = setup.client;
  gameOptions_.loginDigestKey = kDigestKey;
  gameOptions_.tableDigest = setup.staleDigests ? "stale-tables" : firstLine(testsupport::packageRoot() + "/res/data/md5");
  gameOptions_.fightDigest = setup.staleDigests ? "stale-fight" : firstLine(testsupport::packageRoot() + "/src/fight/md5");
  gameOptions_.player = devserver::SamplePlayer::make(setup.pets, 10);
  gameOptions_.player.created = !setup.newPlayer;
  gameOptions_.player.info.set_guide(setup.newPlayer ? 1 : 0);  // an existing player has finished the tutorial
  gameOptions_.developer = setup.developerServer;
  gameOptions_.tablesFolder = testsupport::sourceDir() + "/res/data";
  std::string error;
  EXPECT_TRUE(guildBattle_.start(&error)) << error;
  gameOptions_.guildBattle = &guildBattle_;
  // The league war opens by the server's clock (from 10:00, UTC+8): pinned shut, the screens
  // look the same at every hour the tests run; the war's own tests unpin it.
  gameOptions_.leagueWarPhase = 0;
  gameOptions_.clock = [this] { return kPinnedNow + passed_; };
  gameOptions_.drawSeed = kPinnedSeed;
  if (setup.adjust) setup.adjust(gameOptions_);
  guildBattle_.setClock([this] { return gameOptions_.clock(); });
  game_ = std::make_unique<devserver::GameServer>(gameOptions_);
  game_->keepWholeCommandLog();  // requestsSince() counts from the start
  EXPECT_TRUE(game_->start(&error)) << error;
  gamePort_ = game_->port();
  EXPECT_TRUE(http_.start("127.0.0.1", 0, &error)) << error;
  http_.publishDefaults("127.0.0.1", gamePort_, readText(testsupport::sourceDir() + "/res/project.manifest"));
  if (!setup.openConfig.empty()) http_.put("/OpenConfig.json", setup.openConfig);
  // The development pay endpoint of the game server running now.
  http_.answer("/pay", [this](const std::map<std::string, std::string>& query) { return game_->pay().endpoint()(query); });
  // The activities' description files.
  for (const auto& [name, text] : game_->activities().descriptionFiles()) http_.put("/activity/" + name, text);

  if (setup.sdkRoad) {
    verify_ = std::make_unique<devserver::VerifyServer>(*game_);
    EXPECT_TRUE(verify_->start(&error)) << error;
    verify_->acceptToken(kSdkUser, kSdkToken);
    http_.publishLoginServer("127.0.0.1", verify_->port(), 7);
  }
  nlohmann::json settings = {
      {"info",
       {{"platform", setup.sdkRoad ? 72 : 0},
        {"desktop_sdk_user", kSdkUser},
        {"desktop_sdk_token", kSdkToken},
        {"server_info", http_.url("/server_info.json")},
        {"origin_url", http_.url("/origin_info.json")},
        {"login_digest_key", kDigestKey}}},
      {"config", {{"developer", setup.developerBuild}, {"REMOTE_LOG", setup.remoteLog ? 1 : 0}}}};
  std::ofstream(dir_ / "settings.json") << settings.dump();
}

std::shared_ptr<const devserver::StageBattles> sampleStageBattles() {
  static const auto loaded = [] {
    std::string error;
    auto file = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data",
                                              testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*file));
  }();
  return loaded;
}

ClientDriver::~ClientDriver() {
  client_.reset();
  // No reply of the local server is refused unless the test planted one.
  if (!refusalsPlanted_) {
    EXPECT_EQ(packages::net::NetBase::refusedRepliesOfAllLinks() - refusalsAtStart_, 0) << "replies refused by their ranges";
  }
  engine::KeyValueStore::shared().remove("last_account");
  engine::KeyValueStore::shared().remove("last_server");
  std::error_code ignored;
  std::filesystem::remove_all(dir_.parent_path(), ignored);
}

void ClientDriver::startClient(const std::string& autoplayAccount) {
  app::ClientOptions options;
  options.autoplayAccount = autoplayAccount;
  options.resourceRoot = testsupport::sourceDir();
  options.writablePath = dir_.string() + "/";
  options.settingsFile = (dir_ / "settings.json").string();
  options.headless = true;
  // The device's zone, as the client would read it, at the pinned moment.
  deviceClock_ = std::make_shared<app::FixedZoneClock>(kPinnedNow + passed_,
                                                       engine::localDateTime(kPinnedNow).utcOffsetSeconds);
  options.clock = deviceClock_;
  engine::seedRandom(kPinnedSeed);
  options.deviceClock = [this] { return kPinnedNow + passed_ + deviceOffset_; };
  if (adjustClient_) adjustClient_(options);
  client_ = std::make_unique<app::ClientRuntime>(options);
  client_->startUp();
}

std::optional<bool> ClientDriver::playBattleToEnd(int maxFrames) {
  const auto presentation = []() -> engine::Node* {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (dynamic_cast<app::PetAppearAniLayer*>(child.get())) return child.get();
    return nullptr;
  };
  int frames = 0;
  const bool ended = runUntil(
      [&] {
        if (++frames % 30 == 0) {
          if (engine::Node* reveal = presentation()) tap(*reveal);
          if (engine::Node* story = find("StoryNode"); story && story->isVisible()) tap(*story);
        }
        return find("BattleSuccessLayer") != nullptr || find("BattleFailLayer") != nullptr;
      },
      maxFrames);
  if (!ended) return std::nullopt;
  const bool won = find("BattleSuccessLayer") != nullptr;
  // The victory takes a tap once its reveal is complete; the defeat at once.
  if (won) {
    tapVictoryWhenRevealed();
  } else {
    runUntil([] { return false; }, 30);
    tap("BattleFailLayer");
  }
  return won;
}

bool ClientDriver::tapVictoryWhenRevealed(int maxFrames) {
  auto* victory = dynamic_cast<app::BattleSuccessLayer*>(find("BattleSuccessLayer"));
  if (!victory || !runUntil([victory] { return victory->isOver(); }, maxFrames)) return false;
  return tap("BattleSuccessLayer");
}

std::vector<std::uint32_t> ClientDriver::requestsSince(std::size_t from) const {
  std::vector<std::uint32_t> since;
  const auto& all = game_->received();
  for (std::size_t i = from; i < all.size(); ++i)
    if (all[i] != game_cmd::CHeartBeat) since.push_back(all[i]);
  return since;
}

bool ClientDriver::runUntil(const std::function<bool()>& done, int maxFrames) {
  // While an answer is on its way the frames only handle what arrives: they move no clock and
  // count for nothing, so the game time a wait takes is the same however slow the servers are.
  std::optional<std::chrono::steady_clock::time_point> answersDue;
  for (int frames = 0;;) {
    if (done()) return true;
    if (const std::vector<std::string> awaited = awaitedAnswers(); !awaited.empty()) {
      const auto now = std::chrono::steady_clock::now();
      if (!answersDue) answersDue = now + answerBound_;
      if (now >= *answersDue) {
        failAwaiting(awaited);
        return done();
      }
      handlingFrame();
      continue;
    }
    answersDue.reset();
    if (frames++ == maxFrames) return false;
    timedFrame();
  }
}

void ClientDriver::timedFrame() {
  // The game link reads what arrived every tenth of a second of real time, so a frame lasts
  // at least a millisecond: an answer or a push the server sent shows within a hundred frames
  // however fast the client draws.
  const auto frameEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
  nextFrame();
  noteScene();
  serveServers();
  // Only the HTTP server runs on a thread of its own; a request in flight needs real time.
  if (engine::HttpClient::shared().pendingCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
  std::this_thread::sleep_until(frameEnds);
}

void ClientDriver::handlingFrame() {
  client_->frame(0.0f);
  noteScene();
  serveServers();
  // The link reads on its own interval of real time and the HTTP server answers on its thread:
  // a short sleep lets them come without spinning.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ClientDriver::noteScene() {
  auto* scene = engine::Director::instance().runningScene();
  if (scene != nullptr && scene != lastScene_) scenes_.push_back(scene->name());
  lastScene_ = scene;
}

void ClientDriver::serveServers() {
  // The game and login-verify servers run on this thread: served here, they answer at once.
  if (game_) game_->poll(0);
  guildBattle_.poll(0);
  if (verify_) verify_->poll(0);
}

void ClientDriver::nextFrame() {
  // The scheduler's time moves on (timers fire, actions end); the wall clocks stand still.
  deviceClock_->advance(0, 1.0 / 60.0);
  client_->frame(1.0f / 60.0f);
}

void ClientDriver::passTime(std::int64_t seconds) {
  passed_ += seconds;
  // The device's steady clock moves with its wall clock, as on a device left alone for that time.
  deviceClock_->advance(0, static_cast<double>(seconds));
  deviceClock_->set(kPinnedNow + passed_);
}

std::int64_t ClientDriver::serverNow() const { return gameOptions_.clock(); }

std::string ClientDriver::sceneName() const {
  auto* scene = engine::Director::instance().runningScene();
  return scene ? scene->name() : std::string();
}

engine::Node* ClientDriver::find(const std::string& name) const {
  auto* scene = engine::Director::instance().runningScene();
  return scene ? app::findVisibleNode(*scene, name) : nullptr;
}

bool ClientDriver::tap(engine::Node& node) {
  app::tapNode(node);
  return true;
}

bool ClientDriver::tap(const std::string& name) {
  settle();
  auto* node = find(name);
  return node != nullptr && tap(*node);
}

bool ClientDriver::alertShown() const { return app::Alert::curr_aler_uimap() != nullptr; }

std::string ClientDriver::alertText() const {
  auto* map = app::Alert::curr_aler_uimap();
  if (map == nullptr) return {};
  std::string all;
  std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
    if (auto* text = dynamic_cast<engine::Text*>(&node)) all += text->string() + "|";
    for (const auto& child : node.children()) collect(*child);
  };
  if (map->root()) collect(*map->root());
  return all;
}

bool ClientDriver::logInTo(const std::string& account, const std::string& scene) {
  const auto at = [this](const std::string& name) { return runUntil([&] { return sceneName() == name; }); };
  const auto shows = [this](const char* node) { return runUntil([&] { return find(node) != nullptr; }); };
  if (!at("MainScene") || !tap("Button_confirm") || !at("LoginScene") || !shows("TextField_accountInput")) return false;
  auto* field = dynamic_cast<engine::TextField*>(find("TextField_accountInput"));
  if (field == nullptr) return false;
  field->setString(account);
  return tap("Button_login") && shows("Button_enter") && tap("Button_enter") && at(scene);
}

void ClientDriver::moveClientClock(std::int64_t serverEpoch) {
  app::global::ServerTime().setTime(serverEpoch);
  if (const auto& armed = client_->link().controllers().hooks.serverTimeSet) armed();
}

void ClientDriver::settle() { settleShowing({}); }

std::vector<std::string> ClientDriver::awaitedAnswers() const {
  std::vector<std::string> awaited;
  for (const packages::net::NetBase* link : packages::net::NetBase::liveLinks()) {
    const std::string server = link->host() + ":" + std::to_string(link->port());
    // A link that is down awaits nothing: its replies can no longer come.
    if (link->isConnected())
      for (const std::string& request : link->awaitedRequests()) awaited.push_back("the reply to " + request + " from " + server);
    if (const std::size_t unread = link->unreadBytes(); unread > 0)
      awaited.push_back(std::to_string(unread) + " bytes from " + server + " not handled");
  }
  for (const std::string& url : engine::HttpClient::shared().pendingUrls()) awaited.push_back("the answer of " + url);
  const auto unsent = [&](const devserver::FramedServer* server, const char* what) {
    if (server != nullptr && server->unsentBytes() > 0)
      awaited.push_back(std::to_string(server->unsentBytes()) + " bytes the " + what + " has not sent");
  };
  unsent(game_.get(), "game server");
  unsent(&guildBattle_, "guild-battle server");
  unsent(verify_.get(), "login-verify server");
  return awaited;
}

void ClientDriver::failAwaiting(const std::vector<std::string>& awaited) const {
  std::string list;
  for (const std::string& one : awaited) list += "\n  " + one;
  ADD_FAILURE() << "after " << answerBound_.count() << " ms the client still waits for:" << list;
}

bool ClientDriver::waitForAnswers() {
  const auto deadline = std::chrono::steady_clock::now() + answerBound_;
  for (;;) {
    const std::vector<std::string> awaited = awaitedAnswers();
    if (awaited.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      failAwaiting(awaited);
      return false;
    }
    handlingFrame();
  }
}

std::string ClientDriver::effectStillRunning(const std::vector<std::string>& shownLayers) const {
  if (const int held = app::TouchLock::shared().count(); held > 0)
    return "a popup's opening effect (the touch lock raised " + std::to_string(held) + " times)";
  screenwork::Filter filter;
  filter.horizon = kEffectFrames / 60.0;
  // The tutorial's bubble and hand, and the layers a picture is taken to show, wherever they lie.
  filter.skippedNode = [&](const engine::Node& node) {
    for (const engine::Node* up = &node; up != nullptr; up = up->parent())
      if (up->name() == app::NewGuildeLayer::kLayerName ||
          std::find(shownLayers.begin(), shownLayers.end(), up->name()) != shownLayers.end())
        return true;
    return endlessWork(node);
  };
  return screenwork::stillToRun(filter);
}

void ClientDriver::settleShowing(const std::vector<std::string>& shownLayers, bool forAnswers) {
  static const bool logHolders = std::getenv("PET_SETTLE_LOG") != nullptr;
  std::string last;
  for (int frames = 0;; ++frames) {
    if (forAnswers && !waitForAnswers()) return;
    const std::string running = effectStillRunning(shownLayers);
    if (logHolders && running != last && !running.empty()) std::fprintf(stderr, "SETTLE %d %s\n", frames, running.c_str());
    last = running;
    if (running.empty()) return;
    if (frames == kEffectFrames) {
      ADD_FAILURE() << "after " << kEffectFrames << " frames " << running << " still runs";
      return;
    }
    timedFrame();
  }
}

bool ClientDriver::awaitingAnswer() const {
  auto* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return false;
  for (const auto& child : scene->children()) {
    const auto* overlay = dynamic_cast<const app::WaitingLayerUI*>(child.get());
    if (overlay != nullptr && overlay->isVisible() && overlay->type() == app::WaitingLayer::TYPE_CONNECT_ING) return true;
  }
  return false;
}

bool ClientDriver::answer(const std::string& button) {
  settle();
  auto* map = app::Alert::curr_aler_uimap();
  if (map == nullptr || map->find(button) == nullptr) return false;
  return tap(*map->find(button));
}

const char* ClientDriver::digestKey() { return kDigestKey; }

bool ClientDriver::toastShown() const {
  auto* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return false;
  return std::any_of(scene->children().begin(), scene->children().end(),
                     [](const auto& child) { return app::isToast(*child); });
}

bool ClientDriver::screenshot(const std::string& name) { return screenshotShowing(name, {}); }

bool ClientDriver::screenshotShowing(const std::string& name, const std::vector<std::string>& shownLayers) {
  // A toast lasts under two seconds; one still up after five is a fault of its own, which the
  // picture then shows.
  runUntil([this] { return !toastShown(); }, 300);
  return shoot(name, shownLayers);
}

bool ClientDriver::screenshotWithToast(const std::string& name) {
  return shoot(name, {std::begin(app::kToastNames), std::end(app::kToastNames)});
}

bool ClientDriver::screenshotOfTutorial(const std::string& name) {
  return screenshotShowing(name, {app::NewGuildeLayer::kLayerName});
}

bool ClientDriver::screenshotAwaitingHeldReply(const std::string& name) {
  EXPECT_FALSE(awaitedAnswers().empty()) << name << ": no reply is awaited";
  return shoot(name, {}, false);
}

bool ClientDriver::shoot(const std::string& name, const std::vector<std::string>& shownLayers, bool forAnswers) {
  settleShowing(shownLayers, forAnswers);
  // Frames are drawn by the backend at the end of each tick; one more tick shows the last change.
  nextFrame();
  const std::filesystem::path file = std::filesystem::path(testsupport::binaryDir()) / "screenshots" / (name + ".png");
  std::filesystem::create_directories(file.parent_path());
  const heldanimations::HeldAnimations titles(engine::Director::instance().runningScene());
  if (!client_->saveScreenshot(file.string())) return false;
  uikit::ScreenshotShooter::expectContent(file, name, nullptr, shownLayers);
  return true;
}


std::string tappableFault(const engine::Node* target, engine::Vec2 handPoint) {
  if (target == nullptr) return "the hand points at nothing";
  for (const engine::Node* n = target; n != nullptr; n = n->parent())
    if (!n->isVisible()) return target->name() + " is hidden" + (n == target ? "" : " by " + n->name());
  if (const auto* widget = dynamic_cast<const engine::Widget*>(target); widget && !widget->isEnabled())
    return target->name() + " is disabled";
  const engine::Size window = engine::Director::instance().visibleSize();
  if (handPoint.x < 0 || handPoint.y < 0 || handPoint.x > window.width || handPoint.y > window.height)
    return "the hand on " + target->name() + " at (" + std::to_string(handPoint.x) + ", " + std::to_string(handPoint.y) +
           ") lies outside the window";
  return {};
}

bool ClientDriver::followTutorialHand(int maxFrames) { return followTutorialHandTo(nullptr, maxFrames); }

bool ClientDriver::followTutorialHandTo(const engine::Node* target, int maxFrames) {
  const auto handUp = [] {
    engine::Node* overlay = app::NewGuildeLayer::current();
    engine::Node* hand = overlay ? overlay->findByName("TX_yindao") : nullptr;
    return hand && hand->isVisible() && app::NewGuildeLayer::show_all();
  };
  if (!runUntil(handUp, maxFrames)) return false;
  const std::string fault = tutorialhand::handFault();
  EXPECT_EQ(fault, "") << "the tutorial hand as a player sees it";
  if (!fault.empty()) return false;
  const engine::Rect box = app::NewGuildeLayer::touchBox();
  // What the hand points at is what a player can tap there: shown through its parents, enabled,
  // its middle (the hand's point) inside the window; and, when the test names it, that control.
  const engine::Node* pointed = app::NewGuildeLayer::target();
  const std::string refusal = tappableFault(pointed, {box.midX(), box.midY()});
  EXPECT_EQ(refusal, "") << "the hand's target";
  if (!refusal.empty()) return false;
  const auto within = [](const engine::Node* inner, const engine::Node* outer) {
    for (const engine::Node* n = inner; n != nullptr; n = n->parent())
      if (n == outer) return true;
    return false;
  };
  // The named control, or a part of it (a stage node's button), or the whole it belongs to.
  if (target != nullptr && !within(pointed, target) && !within(target, pointed)) {
    ADD_FAILURE() << "the hand points at " << pointed->name() << ", not at " << target->name();
    return false;
  }
  auto& events = engine::Director::instance().events();
  events.dispatchTouch(engine::TouchPhase::Began, 0, {box.midX(), box.midY()});
  events.dispatchTouch(engine::TouchPhase::Ended, 0, {box.midX(), box.midY()});
  return true;
}

bool ClientDriver::tapTutorialDialogue(int maxFrames) {
  const auto typed = [] {
    engine::Node* overlay = app::NewGuildeLayer::current();
    engine::Node* hand = overlay ? overlay->findByName("TX_yindao") : nullptr;
    return overlay && !(hand && hand->isVisible()) && app::NewGuildeLayer::show_all();
  };
  if (!runUntil(typed, maxFrames)) return false;
  auto& events = engine::Director::instance().events();
  events.dispatchTouch(engine::TouchPhase::Began, 0, {512, 320});
  events.dispatchTouch(engine::TouchPhase::Ended, 0, {512, 320});
  return true;
}

void ClientDriver::stopGameServer() {
  verify_.reset();  // it hands pass codes to this game server
  game_.reset();
}

void ClientDriver::restartGameServer() {
  gameOptions_.port = gamePort_;
  game_ = std::make_unique<devserver::GameServer>(gameOptions_);
  game_->keepWholeCommandLog();  // requestsSince() counts from the start
  std::string error;
  EXPECT_TRUE(game_->start(&error)) << error;
}

}  // namespace logintest
