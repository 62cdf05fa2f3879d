#pragma once

#include "app/records/HotUpdater/HotUpdaterView.h"
#include "app/records/HotUpdater/UpdaterTexts.h"

#include "engine/update/Manifest.h"
#include "engine/update/UpdateEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class FileUtils;
class HttpClient;
class UpdateManager;
}  // namespace engine

namespace app {

class Language;

struct HotUpdaterSetup {
  engine::FileUtils& files;  // search list with the download root ahead of the package
  engine::HttpClient& http;
  const Language& texts;
  std::string downloadRoot;
  std::string manifestBase;  // `manifest_base` of the origin info
  int cppVersion = 0;        // named in error reports
};

struct HotUpdaterHooks {
  // Builds the client's settings, data and singletons afresh, so that downloaded files count.
  std::function<void()> fullReload;
  // Offered by some hosts in place of the client's own reload after an update; may be empty.
  std::function<void()> hostRestart;
  // Sends an error report to the remote log.
  std::function<void(const std::string&)> reportError;
};

// Brings the client's data and resources up to date before login: checks the remote version,
// fetches the manifest, asks whether to download the size the update needs, shows the progress
// and leaves for the login scene (nothing to do) or a fresh update screen (after an update).
// Every failure ends in a box from which the player can try again.
class HotUpdater {
 public:
  HotUpdater(HotUpdaterView& view, HotUpdaterSetup setup, HotUpdaterHooks hooks);
  ~HotUpdater();

  // Creates the update manager; without a local manifest only a box is shown and nothing else
  // is set up.
  void initHotUpdateManager();
  // The player's confirm (or the update button): the size question once the remote manifest
  // is known, else the version check.
  void checkUpdate();
  void onCleanup();

  bool isSetUp() const { return setUp_; }

 private:
  void onUpdateEvent(const engine::UpdateEvent& event);
  void onProgress(const engine::UpdateEvent& event);
  void onDecompressing(const engine::UpdateEvent& event);
  void showAsk();
  void downloadManifest();
  void startUpdate();
  void reloadThen(void (HotUpdaterView::*next)());
  void failWithButton(const std::string& text);
  // Wraps a box answer so that it does nothing once the updater is gone.
  template <typename... Args>
  std::function<void(Args...)> guarded(std::function<void(Args...)> fn) const;

  HotUpdaterView& view_;
  HotUpdaterSetup setup_;
  HotUpdaterHooks hooks_;
  UpdaterTexts texts_;
  std::unique_ptr<engine::UpdateManager> manager_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<engine::Manifest> remote_;
  bool setUp_ = false;
  bool downloadVersion_ = false;  // the remote manifest has been reported
  bool loadManifest_ = false;     // the manifest has been asked for after a new version
};

}  // namespace app
