#pragma once

#include "app/base/BuildSettings.h"

#include "engine/director/FrameHooks.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioEngine;
class SdlBackend;
}  // namespace engine

namespace packages::proto {
class ProtoRegistryCache;
}  // namespace packages::proto

namespace app {

class GameLink;
class GlobalHelper;
class MyApp;
class QelExitTip;
class SDKCenter;
class AnalyticsHelp;
class DeviceClock;
class SceneEntryLog;
class StartupAutoplay;
struct SdkContext;

struct ClientOptions {
  // The package: res/ and src/ below it (empty: the folder found from the program's place, installed
  // or the checkout of its build tree).
  std::string resourceRoot;
  std::string writablePath;        // empty: the platform's per-user folder
  std::string settingsFile;        // extra settings over the packaged ones (development, tests)
  bool headless = false;
  std::string screenshot;          // PNG of the last frame, when given
  int frames = 0;                  // 0: until the client quits
  // Plays the start-up screens with this account (development); without a window the frames then
  // keep real time while a server's reply is awaited.
  std::string autoplayAccount;
  // The device clock in whole seconds for the game link; the system clock when not set (tests
  // step it to stay away in the background for minutes).
  std::function<std::int64_t()> deviceClock{};
  std::shared_ptr<const DeviceClock> clock;  // the device's own clock when null (tests pin one)
  // The loop at a window measures each frame on the steady clock and waits between frames for
  // input, the next timer or a link. A test stands in for both (its frames are then measured as
  // at a window, with or without one, and the links' sockets read on that clock too); the real
  // ones when unset. The wait returns early when an input event comes.
  std::function<std::chrono::steady_clock::time_point()> steadyClock{};
  std::function<void(std::chrono::steady_clock::duration)> waitForInput{};
};

// The running client: the platform services, the application object and the start-up
// sequence. The search list puts the download root ahead of the packaged folders, the settings
// are read, the host hooks installed, the application object made, downloads older than the
// package dropped, and the launch scene entered.
class ClientRuntime {
 public:
  explicit ClientRuntime(ClientOptions options);
  ~ClientRuntime();
  ClientRuntime(const ClientRuntime&) = delete;
  ClientRuntime& operator=(const ClientRuntime&) = delete;

  // Start-up, then frames until the client quits (or the frame budget ends). Returns the exit
  // status.
  int run();
  void startUp();
  // The status of a run whose frames ended: 1 when an unattended start-up (autoplay) had not
  // logged in by then, or the screenshot asked for cannot be written, else 0. Writes the
  // screenshot.
  int exitStatus();
  // The frames of run() after the start-up, until the client quits or the frame budget ends:
  // measured on the steady clock at a window (or with a clock passed in), else fixed steps.
  void runFrames();
  // Data read afresh (the build settings read at the start kept), every shared service built
  // again, a new application object.
  void reloadScripts();
  bool frame(float dt);
  // A frame of the loop at a window, `measured` seconds after the one before; after a jump of
  // the device's wall clock the day timer is armed again from the server clock first.
  bool measuredFrame(float measured, bool clockJumped = false);
  // Writes the screen as it stands as a PNG: without a window the frames are not drawn, and this
  // draws one first.
  bool saveScreenshot(const std::string& path);
  // Every frame drawn even without a window, as at one: for a measurement of what drawing holds
  // (every picture shown decoded), not for play.
  void drawEveryFrame(bool on) { drawEveryFrame_ = on; }
  // A reply is awaited on a link that is up (the game link, a guild-battle or login-verify link),
  // bytes a server sent are not handled yet, or an HTTP answer is awaited.
  bool awaitingServer() const;

  MyApp& myApp() { return *app_; }
  SDKCenter& sdk() { return *sdk_; }
  const BuildSettings& settings() const { return settings_; }
  GameLink& link() { return *link_; }
  engine::AudioEngine& audio() { return *audio_; }

 private:
  BuildSettings readSettings() const;
  // The channel bridge's callbacks into this client.
  SdkContext sdkContext();
  void makeApplication();
  void wireKit();
  // The UI kit, the stage notices and the remote log over the current game link.
  void wireLink();
  // The battle screens' services over the current game link.
  void installBattleServices();
  // The earlier hero design's screens' services over the current game link.
  void installServantServices();
  void installChurchServices();
  void installDeveloperServices();
  void buildGameLink();
  // Frames are drawn only where someone sees them: at a window that is not minimized.
  void drawOnlyWhatIsSeen();
  // Frames until the client quits, each advancing the game by the time it took.
  void runMeasured();
  // How long the loop may wait for input before the next frame is due, counted from the start
  // of the frame that just ended, on a display that refreshes every `period`.
  std::chrono::steady_clock::duration untilNextFrame(std::chrono::duration<double> period) const;
  std::chrono::steady_clock::time_point steadyNow() const;

  ClientOptions options_;
  std::string protoRoot_;  // the folder holding proto/<package>.pb
  // Kept from one build of the game link to the next.
  std::unique_ptr<packages::proto::ProtoRegistryCache> protocols_;
  BuildSettings settings_;
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::AudioEngine> audio_;
  std::unique_ptr<MyApp> app_;
  // Replaced objects stay until the next frame: a reload runs inside their own callbacks.
  std::vector<std::unique_ptr<MyApp>> retiredApps_;
  std::vector<std::unique_ptr<GameLink>> retiredLinks_;
  std::unique_ptr<GameLink> link_;
  std::unique_ptr<engine::ScopedFrameHook> netHook_;
  std::unique_ptr<SceneEntryLog> sceneLog_;
  std::unique_ptr<StartupAutoplay> autoplay_;
  int framesAfterAutoplay_ = -1;
  bool autoplayLoggedIn_ = false;
  bool drawEveryFrame_ = false;
  std::unique_ptr<GlobalHelper> hooks_;
  std::unique_ptr<QelExitTip> exitTip_;
  // Places of the current run of the client's services.
  SDKCenter* sdk_ = nullptr;
  AnalyticsHelp* analytics_ = nullptr;
  std::unique_ptr<engine::ScopedFrameHook> httpHook_;
};

}  // namespace app
