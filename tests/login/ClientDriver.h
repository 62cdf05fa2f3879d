#pragma once

// Runs the whole client headless against the local server (game server and bootstrap files on
// ephemeral loopback ports) and taps its widgets as a player would.
#include "GameServer.h"
#include "GuildBattleServer.h"
#include "HttpBootstrap.h"
#include "VerifyServer.h"

#include "app/application/Startup/ClientRuntime.h"
#include "app/base/DeviceClock.h"

#include "engine/scene/Node.h"
#include "packages/net/NetBase.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace logintest {

struct ServerSetup {
  bool newPlayer = false;
  bool sdkRoad = false;  // a channel build that logs in through the SDK and the login-verify server
  bool developerBuild = true;    // the client's `config.developer`
  bool developerServer = false;  // the game server grants the cheat console's requests
  bool refusedReplies = false;   // the test plants a reply out of its declared ranges
  bool staleDigests = false;  // the server's table and battle-code digests differ from the client's
  bool remoteLog = false;     // reports reach the local log server
  // Changes to the game server's options before it starts (its player, seeds, clock).
  std::function<void(devserver::GameServer::Options&)> adjust{};
  // Changes to the client's options before it starts (a window, a clock and a wait of its own).
  std::function<void(app::ClientOptions&)> client{};
  int pets = 6;
  // The bootstrap's feature switches (the OpenConfig file) in place of the local server's.
  std::string openConfig{};
};

// The sample stage battles of the local server (tools/devserver/data), read once: the game
// server decides table battles (arena, friends' sparring, the league war) only with them.
std::shared_ptr<const devserver::StageBattles> sampleStageBattles();

// Why a player could not tap `target` where the tutorial's hand stands (hidden itself or by a
// parent, disabled, the hand's point outside the window); empty when a tap there reaches it.
std::string tappableFault(const engine::Node* target, engine::Vec2 handPoint);

class ClientDriver {
 public:
  explicit ClientDriver(ServerSetup setup = {});
  ~ClientDriver();

  // Starts the client as the run script does; with an account, its start-up player plays the
  // start-up screens unattended.
  void startClient(const std::string& autoplayAccount = {});
  // Frames of 1/60 s (with the servers served in between) until `done` holds; false after
  // `maxFrames`. While the client awaits an answer (see awaitedAnswers) the frames only handle
  // what arrives, without moving the clocks and without counting; an answer that does not come
  // within the answer bound of real time fails the test, naming it.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 3000);
  std::string sceneName() const;
  // The first node of that name in the running scene, searched depth first; null when none.
  engine::Node* find(const std::string& name) const;
  // A touch down and up on the middle of the named node; false when it is not on screen.
  bool tap(const std::string& name);
  bool tap(engine::Node& node);
  // Answers the message box on top: "Button_YES", "Button_NO" or "Button_OK".
  bool answer(const std::string& button);
  bool alertShown() const;
  std::string alertText() const;
  // Writes screenshots/<name>.png once the toasts on screen have gone, and holds it against its
  // reference picture and the layout check.
  bool screenshot(const std::string& name);
  // The same with the toasts on screen: for a picture of the toast itself.
  bool screenshotWithToast(const std::string& name);
  // Once the toasts have gone, a picture taken to show the named layers of the scene over the
  // screen (a barrage, a tip): what they lay over the screen's texts and controls is no fault,
  // and the picture does not wait for what moves in them (the nodes of those names, wherever
  // they lie, with all below them).
  bool screenshotShowing(const std::string& name, const std::vector<std::string>& shownLayers);
  // The same for a picture of a tutorial step: the tutorial's bubble and hand may lie over the
  // screen's controls.
  bool screenshotOfTutorial(const std::string& name);
  // A picture of a state on the way, taken while the client awaits a reply the game server holds
  // back (`setHoldReplies`): it waits only for the popup effects, not for that reply.
  bool screenshotAwaitingHeldReply(const std::string& name);
  // A toast is on the running scene.
  bool toastShown() const;
  // Waits for the tutorial's pointing hand, checks that it is drawn over a control and taps the
  // middle of its touch box as a player follows it; false when no hand comes.
  bool followTutorialHand(int maxFrames = 600);
  // The same, for a hand that must stand on `target` (a player taps where the hand points).
  // Either way the hand's target must be tappable (tappableFault).
  bool followTutorialHandTo(const engine::Node* target, int maxFrames = 600);
  // Waits for a tutorial dialogue to be typed out and taps it away; false when none comes.
  bool tapTutorialDialogue(int maxFrames = 600);
  // Waits until the client is quiet: first until no link that is up awaits a reply, no HTTP
  // answer is pending and every byte the local servers sent has been read and handled (frames
  // that handle what arrives without moving the clocks, bounded in real time); then, in frames
  // of 1/60 s each begun so, until no popup's opening effect holds the touches and the running
  // scene has nothing left to run by itself: no one-shot timer of its nodes unfired and no action
  // that ends unended (support/ScreenWork.h; loops, waits longer than the bound, the home pets'
  // walk, a fight's turns and the layers a picture is taken to show aside). A frame that leaves
  // something awaited again goes back to the first part. Past either bound the test fails, naming
  // what still runs.
  void settle();
  // What the client still waits for from the servers (a request, a download, bytes unread or
  // unsent), one entry each; empty when there is nothing.
  std::vector<std::string> awaitedAnswers() const;
  // The real time the first part of a wait may last.
  static constexpr std::chrono::milliseconds kAnswerBound{60000};
  void setAnswerBound(std::chrono::milliseconds bound) { answerBound_ = bound; }
  // The frames of 1/60 s the second part may run; a wait longer than these is not waited for.
  static constexpr int kEffectFrames = 300;
  // The client's clock of the server moved to `serverEpoch` as if the time had passed, its day
  // timer armed again from it as a login arms it: a test crosses the server's midnight without
  // running the frames of the hours between.
  void moveClientClock(std::int64_t serverEpoch);
  // The connecting overlay is up: a request waits for the server's answer.
  bool awaitingAnswer() const;
  // Plays the running battle to its result screen (tapping through a first clear's boss
  // presentation and stories) and taps the result away: true when won, nothing when the battle
  // did not end within `maxFrames`.
  // Waits for the victory screen's reveal to complete, then taps it away; false when there is
  // no victory screen or its reveal does not complete.
  bool tapVictoryWhenRevealed(int maxFrames = 900);
  std::optional<bool> playBattleToEnd(int maxFrames = 60000);
  // Confirms the update screen, logs in with `account` and enters the server; true once the
  // client shows `scene` (the home screen for a player who has finished the tutorial).
  bool logInTo(const std::string& account, const std::string& scene = "HomeScene");

  // The moment the servers and the client's clock stand at before the first frame (a Monday
  // noon, UTC+8). Their clocks (the client's device clock, the game and guild-battle servers')
  // stand still while frames run, however many a wait takes, and move only by a test's own step
  // (passTime), so that countdowns and dates on screen, and so the screenshots and their text
  // records, come out the same on every run. The scheduler's time moves with the frames, 1/60 s
  // each: timers fire and actions end.
  static constexpr std::int64_t kPinnedNow = 1798430400;
  // The game server's clock now, unless the test set a clock of its own.
  std::int64_t serverNow() const;
  // The seed of the game server's draws and of the client's random numbers, unless a test sets
  // its own.
  static constexpr std::uint32_t kPinnedSeed = 20261228;

  devserver::GameServer& game() { return *game_; }
  // The requests the game server has had since it had `from` of them, the heart beats aside:
  // the link beats on a timer of its own (every 30 s of game time), which falls into whatever
  // window a test watches as soon as a loaded machine lets a few more frames pass before it.
  std::vector<std::uint32_t> requestsSince(std::size_t from) const;
  devserver::GuildBattleServer& guildBattle() { return guildBattle_; }
  // The key the game server checks the account road's login digest with (for a second client).
  static const char* digestKey();
  devserver::HttpBootstrap& http() { return http_; }
  // The login-verify server of a channel build (ServerSetup::sdkRoad); null otherwise.
  devserver::VerifyServer* verify() { return verify_.get(); }
  app::ClientRuntime& client() { return *client_; }
  const std::filesystem::path& writable() const { return dir_; }
  std::filesystem::path downloadRoot() const { return dir_ / "QELdownloaded"; }
  // Names of the scenes the client entered, in order (one entry per new scene).
  const std::vector<std::string>& scenes() const { return scenes_; }

  // Moves the clocks of the client and the servers on by `seconds` together, as if that time had
  // passed between two frames.
  void passTime(std::int64_t seconds);
  // Moves the client's device clock on (it starts at the system clock): time spent away.
  void advanceDeviceClock(std::int64_t seconds) { deviceOffset_ += seconds; }

  void stopGameServer();
  void restartGameServer();

  // The game, guild battle and login-verify servers answer what came (they run on this thread).
  void serveServers();

 private:
  std::filesystem::path dir_;
  // Before the game server, which hands out its pass codes and serves the war on it.
  devserver::GuildBattleServer guildBattle_;
  std::unique_ptr<devserver::GameServer> game_;
  devserver::GameServer::Options gameOptions_;
  int gamePort_ = 0;
  devserver::HttpBootstrap http_;
  std::unique_ptr<devserver::VerifyServer> verify_;
  std::unique_ptr<app::ClientRuntime> client_;
  std::function<void(app::ClientOptions&)> adjustClient_;
  std::vector<std::string> scenes_;
  const void* lastScene_ = nullptr;
  // The seconds the test's own steps moved the pinned clocks by (passTime).
  std::int64_t passed_ = 0;
  std::shared_ptr<app::FixedZoneClock> deviceClock_;
  void nextFrame();
  // One frame of 1/60 s, the servers served after it.
  void timedFrame();
  // One frame that handles what arrived without moving the clocks, actions or timers.
  void handlingFrame();
  void noteScene();
  // The first part of settle(): false (and a failure naming them) when the answers did not come
  // within the bound.
  bool waitForAnswers();
  void failAwaiting(const std::vector<std::string>& awaited) const;
  // What of the second part still runs, outside the layers a picture is taken to show; empty
  // when nothing does.
  std::string effectStillRunning(const std::vector<std::string>& shownLayers) const;
  void settleShowing(const std::vector<std::string>& shownLayers, bool forAnswers = true);
  std::chrono::milliseconds answerBound_ = kAnswerBound;
  bool shoot(const std::string& name, const std::vector<std::string>& shownLayers, bool forAnswers = true);
  std::int64_t deviceOffset_ = 0;
  // The refusals of every link when the driver started, and whether the test plants any.
  int refusalsAtStart_ = packages::net::NetBase::refusedRepliesOfAllLinks();
  bool refusalsPlanted_ = false;
};

}  // namespace logintest
