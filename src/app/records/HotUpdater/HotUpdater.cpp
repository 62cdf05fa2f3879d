/*
 * Drives the update as a chain of manager events and player answers. initHotUpdateManager has to
 * succeed first; checkUpdate then starts the version check, and the results arrive in
 * onUpdateEvent, which fetches the manifest when a new version is found. Once the manifest is
 * reported, showAsk compares it with the local one and asks about the size, and a yes starts the
 * download. Progress, errors and the finish come back through the same event method. setUp_,
 * manager_ and downloadVersion_ decide what a further checkUpdate does.
 */
#include "app/records/HotUpdater/HotUpdater.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/HotUpdater/VersionOrder.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/update/AssetDiff.h"
#include "engine/update/UpdateManager.h"

#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// The package's manifest: the first one in the search list outside the download root. The update
// manager prefers the download root's copy, and falls back to this one when that copy is broken.
std::string packagedManifestPath(const engine::FileUtils& files, const std::string& downloadRoot) {
  for (const std::string& folder : files.searchPaths()) {
    // An empty root is a prefix of every folder, so without the first test all folders would be
    // skipped.
    if (!downloadRoot.empty() && folder.rfind(downloadRoot, 0) == 0) continue;
    // Relative search folders are taken from the resource root, not from the working directory.
    const fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(files.resourceRoot()) / folder;
    const fs::path candidate = base / engine::UpdateManager::kLocalManifestName;
    // With an error code the file test does not throw; a folder that cannot be read just counts as
    // having no manifest.
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

}  // namespace

using engine::UpdateEvent;
using engine::UpdateEventCode;
using engine::UpdateManager;

// texts_ is read out of setup_, since the parameter has been moved from by then; setup_ must
// therefore stay declared ahead of texts_.
HotUpdater::HotUpdater(HotUpdaterView& view, HotUpdaterSetup setup, HotUpdaterHooks hooks)
    : view_(view), setup_(std::move(setup)), hooks_(std::move(hooks)), texts_(UpdaterTexts::from(setup_.texts)) {}

HotUpdater::~HotUpdater() { *alive_ = false; }

// A box may be answered after the updater is destroyed or cleaned up, while its callback holds a
// bare this. The weak pointer covers the first case, as alive_ is the flag's owner, and the flag's
// value covers the second, where the object still exists.
template <typename... Args>
std::function<void(Args...)> HotUpdater::guarded(std::function<void(Args...)> fn) const {
  std::weak_ptr<bool> alive = alive_;
  return [alive, fn = std::move(fn)](Args... args) {
    if (auto living = alive.lock(); living && *living) fn(args...);
  };
}

void HotUpdater::initHotUpdateManager() {
  UpdateManager::Options options;
  options.localManifestPath = packagedManifestPath(setup_.files, setup_.downloadRoot);
  options.storagePath = setup_.downloadRoot;
  options.remoteIsNewer = remoteVersionIsNewer;
  options.refusedFileNames = {std::string(QelInit::kSettingsFileName)};
  manager_ = std::make_unique<UpdateManager>(setup_.http, std::move(options));
  manager_->setRemoteManifestUrl(setup_.manifestBase);
  // On this path manager_ exists but setUp_ stays false; checkUpdate reads that pair as a missing
  // manifest, and a null manager_ as not set up or cleaned up.
  if (!manager_->isLocalManifestLoaded()) {
    view_.alert(texts_.titleFail, texts_.noLocalManifest, {});
    return;
  }
  manager_->setListener([this](const UpdateEvent& event) { onUpdateEvent(event); });
  setUp_ = true;
}

void HotUpdater::checkUpdate() {
  if (!setUp_) {
    // The player asked (the notice's confirm, the update button) and nothing would follow: the
    // reason is said again rather than leaving the screen empty.
    engine::logWarning(manager_ ? "update check refused: the update manager has no local manifest"
                                : "update check refused: the updater was not set up or is cleaned up");
    if (manager_) view_.alert(texts_.titleFail, texts_.noLocalManifest, {});
    return;
  }
  // The manifest has been reported already, so a second press goes straight to the size question
  // without another version check.
  if (downloadVersion_) {
    showAsk();
  } else {
    manager_->checkUpdate();
  }
}

void HotUpdater::onCleanup() {
  *alive_ = false;
  manager_.reset();
  setUp_ = false;
}

void HotUpdater::onUpdateEvent(const UpdateEvent& event) {
  switch (event.code) {
    case UpdateEventCode::NoLocalManifest:
      view_.alert(texts_.titleFail, texts_.noLocalManifest, {});
      break;
    case UpdateEventCode::NewVersionFound:
      // Only the first report of a new version fetches the manifest here. Retries from the boxes
      // call downloadManifest directly and are not held back by this flag.
      if (!loadManifest_) {
        loadManifest_ = true;
        downloadManifest();
      } else {
        engine::logWarning("update: a new version found again; its manifest was asked for already, not again");
      }
      break;
    case UpdateEventCode::Progress:
      onProgress(event);
      break;
    case UpdateEventCode::ManifestDownloadFailed:
    case UpdateEventCode::ManifestParseFailed:
      // The OK button itself is the retry here, unlike the failures below, which bring back the
      // update button.
      view_.alert(texts_.titleFail, texts_.remoteManifestFail,
                  guarded(std::function<void()>([this] { downloadManifest(); })));
      break;
    case UpdateEventCode::AlreadyUpToDate:
      reloadThen(&HotUpdaterView::enterGame);
      break;
    case UpdateEventCode::UpdateFinished:
      // A host restart replaces both the reload and the change of screen.
      if (hooks_.hostRestart) {
        hooks_.hostRestart();
      } else {
        reloadThen(&HotUpdaterView::enterUpdateScreen);
      }
      break;
    case UpdateEventCode::UpdatingError: {
      // Want of room is the player's to mend, so it is said in the player's words.
      const std::string& why = event.failure == engine::AssetFailure::OutOfRoom ? texts_.noRoom : event.message;
      const std::string message = UpdaterTexts::assetError(event.assetId, why, setup_.cppVersion);
      if (hooks_.reportError) hooks_.reportError(message);
      failWithButton(message);
      break;
    }
    case UpdateEventCode::AssetUpdated:
      break;
    case UpdateEventCode::UpdateFailed:
      failWithButton(event.assetId + texts_.msgDownloadErr);
      break;
    case UpdateEventCode::DecompressFailed:
      failWithButton(event.assetId + texts_.msgUnzipErr);
      break;
    case UpdateEventCode::Decompressing:
      onDecompressing(event);
      break;
  }
}

void HotUpdater::onProgress(const UpdateEvent& event) {
  if (event.assetId == engine::kVersionFileId) return;
  // A progress event that names the manifest is taken as its arrival and never moves the bar; the
  // version file's progress is ignored.
  if (event.assetId == engine::kManifestFileId) {
    downloadVersion_ = true;
    remote_.reset();  // a newly stored manifest is read afresh
    showAsk();
    return;
  }
  view_.showProgress(event.percent, UpdaterTexts::progress(event.percent, event.downloadedBytes, event.totalBytes));
  view_.placeLight(lightPosition(event.percent));
}

// A message such as "3/12" is read as done and total and gives 25 percent. With no message, no
// slash or a total of 0, the bar shows 100; atof yields 0 for text that is not a number, so such a
// total ends there too.
void HotUpdater::onDecompressing(const UpdateEvent& event) {
  double percent = 100;
  std::string text = texts_.decompressing;
  if (!event.message.empty()) {
    text += ":" + event.message;
    const std::size_t slash = event.message.find('/');
    const double done = std::atof(event.message.substr(0, slash).c_str());
    const double total = slash == std::string::npos ? 0 : std::atof(event.message.substr(slash + 1).c_str());
    if (total > 0) percent = done / total * 100;
  }
  view_.showProgress(percent, text);
}

void HotUpdater::showAsk() {
  // The parsed manifest is kept between calls, so asking again does not read the file again. A
  // missing file and one that does not parse leave remote_ empty alike and lead to the same box.
  if (!remote_) {
    auto text = setup_.files.readFile(UpdateManager::kRemoteManifestName);
    if (text) remote_ = engine::Manifest::parse(*text);
    if (!remote_) {
      view_.ask(texts_.titleCheckFail, texts_.msgDownloadInfoFail, guarded(std::function<void(bool)>([this](bool yes) {
                  if (yes) {
                    downloadManifest();
                  } else {
                    view_.enterUpdateScreen();
                  }
                })));
      return;
    }
  }
  const std::uint64_t bytes = engine::totalBytes(engine::changedAssets(*manager_->localManifest(), *remote_));
  // Nothing differs in size to download, so the player enters the game without being asked.
  if (bytes == 0) {
    reloadThen(&HotUpdaterView::enterGame);
    return;
  }
  view_.ask(texts_.titleNeedUpdate, texts_.sizeQuestion(bytes), guarded(std::function<void(bool)>([this](bool yes) {
              // The panel is prepared before the answer is acted on, as both branches go on to set
              // its update button. After a no, that button is the way back to this question.
              view_.ensureUpdatePanel();
              if (yes) {
                startUpdate();
              } else {
                view_.showUpdateButton(true);
              }
            })));
}

void HotUpdater::downloadManifest() {
  if (manager_) manager_->downloadManifest();
}

void HotUpdater::startUpdate() {
  view_.showUpdateButton(false);
  manager_->update();
}

// The reload comes before the change of screen, so that the next screen is built on the downloaded
// files. next is a view method, which lets one helper serve both the login scene and the fresh
// update screen.
void HotUpdater::reloadThen(void (HotUpdaterView::*next)()) {
  if (hooks_.fullReload) hooks_.fullReload();
  (view_.*next)();
}

// The box has no action of its own; the update button shown behind it is how the player tries
// again.
void HotUpdater::failWithButton(const std::string& text) {
  view_.alert(texts_.titleFail, text, {});
  view_.showUpdateButton(true);
}

}  // namespace app
