/*
 * Runs an update in three steps asked for from outside: fetch and compare the version file, fetch
 * the remote manifest, then download the changed assets into a folder kept aside and switch them
 * into the live one together. HTTP callbacks advance state_ and report to the listener, which may
 * ask for the next step from inside an event. Assets that passed are noted in kept_ and on disk,
 * so a later run for the same version fetches only the rest. The listener may also destroy the
 * manager, so after emit returns false no member may be touched.
 */
#include "engine/update/UpdateManager.h"

#include "engine/base/Log.h"
#include "engine/net/PercentEncoding.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeptFiles.h"

#include <algorithm>

namespace engine {
namespace fs = std::filesystem;
namespace {

// A manifest read again while its file is unchanged (each start of the update check reads the
// package's) comes from the kept copy.
std::optional<Manifest> readManifest(const fs::path& path) {
  auto text = KeptFiles::shared().read(path.string());
  if (!text) return std::nullopt;
  std::string error;
  auto manifest = Manifest::parse(*text, &error);
  // A file that gives no text returns quietly; only text that fails to parse is worth a warning.
  // Both look the same to the caller.
  if (!manifest) logWarning("update: " + path.string() + " is unreadable: " + error);
  return manifest;
}

// An answer that is not a whole 200 reply counts as a failed download.
std::optional<std::string> failureOf(const HttpResponse& response) {
  if (response.outcome != HttpResponse::Outcome::Completed) return response.error.empty() ? "no answer" : response.error;
  if (response.status != 200) return "status " + std::to_string(response.status);
  return std::nullopt;
}

UpdateEvent eventOf(UpdateEventCode code, std::string assetId = {}, double percent = 0) {
  UpdateEvent event;
  event.code = code;
  event.assetId = std::move(assetId);
  event.percent = percent;
  event.percentByFile = percent;
  return event;
}

// An empty whole counts as complete, which also avoids dividing by zero: 350 of 400 gives 87.5, 0
// of 0 gives 100.
double percentOf(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 100;
  return std::min(100.0, 100.0 * static_cast<double>(part) / static_cast<double>(whole));
}

}  // namespace

UpdateManager::UpdateManager(HttpClient& http, Options options)
    : http_(http), options_(std::move(options)), keptAside_(options_.storagePath) {
  // A switch that was stopped is settled first, since the local manifest read below lies in the
  // folder it was changing.
  VersionSwitch::settle(options_.storagePath);
  removeStaleStaging(options_.storagePath);
  loadLocalManifest();
  loadKeptAssets();
}

UpdateManager::~UpdateManager() {
  *alive_ = false;
  // The callbacks of these requests capture this, so none may stay pending. The flag is cleared
  // before that, for an emit still on the stack that holds its own reference to it.
  if (fileRequest_) http_.cancel(*fileRequest_);
  for (const auto& [id, download] : downloads_) http_.cancel(id);
}

// The download folder's copy is the newer one when it is there and sound.
void UpdateManager::loadLocalManifest() {
  const fs::path downloaded = options_.storagePath / kLocalManifestName;
  std::error_code ec;
  if (fs::exists(downloaded, ec)) local_ = readManifest(downloaded);
  // Reached when the downloaded copy is missing or malformed. The path comparison avoids reading
  // the same bad file a second time.
  if (!local_ && !options_.localManifestPath.empty() && fs::path(options_.localManifestPath) != downloaded)
    local_ = readManifest(options_.localManifestPath);
}

void UpdateManager::loadKeptAssets() {
  std::error_code ec;
  if (!fs::exists(keptAside_.manifest, ec)) return;
  kept_ = readManifest(keptAside_.manifest);
  // Without a readable note nothing tells which kept files passed, so the whole folder is dropped
  // and they are fetched again.
  if (!kept_) dropKeptAssets();
}

void UpdateManager::dropKeptAssets() {
  kept_.reset();
  std::error_code ec;
  if (fs::exists(keptAside_.root, ec)) FileUtils::shared().removeDirectory(keptAside_.root.string());
}

// Notes a passed asset beside the files kept aside; an asset not noted is fetched again.
void UpdateManager::keep(const AssetChange& change) {
  // Needs kept_ to be set, which update() sees to before the first download starts.
  kept_->setAsset(change.name, change.asset);
  std::string error;
  if (!writeFileAtomically(keptAside_.manifest, kept_->serialize(), &error))
    logWarning("update: cannot note the kept asset " + change.name + ": " + error);
}

void UpdateManager::setRemoteManifestUrl(std::string base) {
  // urlOf appends names directly to the base, so it must end in a slash. An empty base stays
  // empty, because fetchFile takes that as no address given.
  if (!base.empty() && base.back() != '/') base += '/';
  base_ = std::move(base);
}

bool UpdateManager::busy() const {
  return state_ == State::CheckingVersion || state_ == State::DownloadingManifest || state_ == State::Updating;
}

// Has to name the same states as busy(); the callers ask only when that is true.
const char* UpdateManager::busyWith() const {
  switch (state_) {
    case State::CheckingVersion: return "checking the version";
    case State::DownloadingManifest: return "downloading the manifest";
    case State::Updating: return "updating";
    default: return "idle";
  }
}

std::string UpdateManager::urlOf(std::string_view name) const {
  std::string url = base_;
  std::size_t start = 0;
  while (start <= name.size()) {
    // Each part is encoded by itself so that the slashes stay separators. For "img/a.png" the
    // first slash is at 3 and start becomes 4; the second search finds none, is capped at the size
    // 9, and start becomes 10, which ends the loop.
    std::size_t slash = std::min(name.find('/', start), name.size());
    url += percentEncode(name.substr(start, slash - start));
    if (slash < name.size()) url += '/';
    start = slash + 1;
  }
  return url;
}

HttpOptions UpdateManager::optionsFor(double timeoutSeconds, std::uint64_t maxBytes) const {
  HttpOptions options;
  options.timeoutSeconds = timeoutSeconds;
  options.maxBodyBytes = maxBytes;
  options.connectTimeoutSeconds = options_.connectTimeoutSeconds;
  return options;
}

bool UpdateManager::emit(UpdateEvent event) {
  // This copy outlives the manager, so the flag can still be read if the listener destroyed it.
  std::shared_ptr<bool> alive = alive_;
  if (listener_) {
    Listener listener = listener_;  // the listener may replace itself
    listener(event);
  }
  return *alive;
}

// Logs before emitting, as the listener may end the object. The result means the same as that of
// emit.
bool UpdateManager::emitFailure(UpdateEventCode code, const std::string& assetId, const std::string& message) {
  logWarning("update: " + assetId + ": " + message);
  UpdateEvent event = eventOf(code, assetId);
  event.message = message;
  return emit(std::move(event));
}

bool UpdateManager::store(const char* name, std::string_view bytes, std::string* error) const {
  return writeFileAtomically(options_.storagePath / name, bytes, error);
}

void UpdateManager::checkUpdate() {
  // The work under way answers in its time; a second ask adds nothing and is said so.
  if (busy()) return logWarning(std::string("update: check asked while ") + busyWith() + ": left to that");
  if (!local_) {
    logWarning("update: check asked without a local manifest");
    emit(eventOf(UpdateEventCode::NoLocalManifest));
    return;
  }
  logInfo("update: checking the version at " + urlOf(kVersionFileName));
  fetchFile(State::CheckingVersion, kVersionFileName, kVersionFileId, [this](const HttpResponse& r) { onVersionFile(r); });
}

void UpdateManager::downloadManifest() {
  if (busy()) return logWarning(std::string("update: manifest asked while ") + busyWith() + ": left to that");
  fetchFile(State::DownloadingManifest, kLocalManifestName, kManifestFileId,
            [this](const HttpResponse& r) { onManifest(r); });
}

void UpdateManager::fetchFile(State during, const char* remoteName, const char* assetId, HttpCallback done) {
  // Checked before state_ changes, so a missing address does not leave the manager busy with no
  // request to end it.
  if (base_.empty()) {
    emitFailure(UpdateEventCode::ManifestDownloadFailed, assetId, "no remote manifest address");
    return;
  }
  state_ = during;
  fileRequest_ = http_.get(urlOf(remoteName), std::move(done),
                          optionsFor(options_.manifestTimeoutSeconds, options_.maxManifestBytes));
}

// Shared end of both small downloads: the answer is checked, parsed and then stored exactly as
// received, and the parsed value is returned. An empty result means the failure was already
// reported and the manager may be gone, so callers must return at once.
template <typename Parse>
auto UpdateManager::receiveFile(const HttpResponse& response, const char* assetId, const char* storeAs, Parse parse)
    -> decltype(parse(std::string_view(), nullptr)) {
  fileRequest_.reset();
  // Idle before any event goes out, so a listener told of a failure can ask again without being
  // turned away as busy.
  state_ = State::Idle;
  if (auto failure = failureOf(response)) {
    emitFailure(UpdateEventCode::ManifestDownloadFailed, assetId, *failure);
    return std::nullopt;
  }
  std::string error;
  auto parsed = parse(response.body, &error);
  if (!parsed) {
    // A stale copy of an earlier run must not be taken for this answer.
    std::error_code ignored;
    fs::remove(options_.storagePath / storeAs, ignored);
    noteFileChange(options_.storagePath / storeAs);
    emitFailure(UpdateEventCode::ManifestParseFailed, assetId, error);
    return std::nullopt;
  }
  // An answer that parsed but cannot be stored is reported as a failed download and not used.
  if (!store(storeAs, response.body, &error)) {
    emitFailure(UpdateEventCode::ManifestDownloadFailed, assetId, error);
    return std::nullopt;
  }
  return parsed;
}

void UpdateManager::onVersionFile(const HttpResponse& response) {
  auto version = receiveFile(response, kVersionFileId, kVersionFileName, parseVersionFile);
  // The order matters: when the emit returns false, local_ and kept_ below no longer exist.
  if (!version || !emit(eventOf(UpdateEventCode::Progress, kVersionFileId, 100))) return;
  // Without a comparison function no version counts as newer, and the check ends as up to date.
  const bool newer = options_.remoteIsNewer && options_.remoteIsNewer(local_->version, *version);
  // Kept files serve only the version they were fetched for: files kept for 1.0.3 go when the
  // server now offers 1.0.4, or when nothing newer is offered.
  if (kept_ && (!newer || kept_->version != *version)) dropKeptAssets();
  state_ = newer ? State::NewVersion : State::UpToDate;
  emit(eventOf(newer ? UpdateEventCode::NewVersionFound : UpdateEventCode::AlreadyUpToDate));
}

void UpdateManager::onManifest(const HttpResponse& response) {
  auto manifest = receiveFile(response, kManifestFileId, kRemoteManifestName, &Manifest::parseRemote);
  if (!manifest) return;
  remote_ = std::move(manifest);
  // Set before the event so that a listener can call update() from inside it.
  state_ = State::ManifestLoaded;
  emit(eventOf(UpdateEventCode::Progress, kManifestFileId, 100));
}

// Builds the queue of assets that differ from the local manifest and were not kept by an earlier
// run, resets the counters and starts the first downloads. It may be called again after a failure:
// what passed is still in kept_, so only the failed assets are queued.
void UpdateManager::update() {
  if (busy()) return logWarning(std::string("update: update asked while ") + busyWith() + ": left to that");
  if (!local_ || !remote_) {
    emitFailure(UpdateEventCode::UpdateFailed, "", "no manifest to update from");
    return;
  }
  state_ = State::Updating;
  if (kept_ && kept_->version != remote_->version) dropKeptAssets();
  if (!kept_) {
    kept_.emplace();
    kept_->version = remote_->version;
    // The document needs both members from the start: keep() writes it to disk after each asset,
    // and Manifest::parse refuses a note without a version text or an assets object.
    kept_->document = {{"version", remote_->version}, {"assets", nlohmann::json::object()}};
  }
  queue_.clear();
  for (AssetChange& change : changedAssets(*local_, *remote_)) {
    auto it = kept_->assets.find(change.name);
    // The digest is compared as well as the name, because the manifest of one version may list
    // other content than when the file was kept.
    if (it == kept_->assets.end() || it->second.md5 != change.asset.md5) queue_.push_back(std::move(change));
  }
  std::reverse(queue_.begin(), queue_.end());  // taken from the back, so in name order
  installed_.clear();
  failed_.clear();
  assetCount_ = queue_.size();
  totalBytes_ = totalBytes(queue_);
  doneBytes_ = 0;
  // Downloads are empty here when nothing was queued or when every name was refused, and then no
  // answer will come to finish the run.
  if (startDownloads() && downloads_.empty()) finishUpdate();
}

bool UpdateManager::isRefusedName(const std::string& name) const {
  // Only the last part counts, so a refused name is refused in any folder. Names inside archives
  // are checked by unpackArchive, which gets the same list.
  const std::string fileName = std::filesystem::path(name).filename().string();
  return std::find(options_.refusedFileNames.begin(), options_.refusedFileNames.end(), fileName) !=
         options_.refusedFileNames.end();
}

// Fills the free download slots from the queue. Returns false once a listener has destroyed the
// manager; true with downloads_ empty means the queue is empty too, which is how callers know the
// run is over.
bool UpdateManager::startDownloads() {
  // A setting of zero or less still allows one download; otherwise the queue would never drain.
  while (!queue_.empty() && downloads_.size() < static_cast<std::size_t>(std::max(1, options_.concurrentDownloads))) {
    AssetChange change = std::move(queue_.back());
    queue_.pop_back();
    // A name that leaves the download folder is not even fetched.
    if (!confinePath(options_.storagePath, change.name)) {
      if (!finishAsset(change, {AssetFailure::BadName, "name leaves the download folder"})) return false;
      continue;
    }
    if (isRefusedName(change.name)) {
      if (!finishAsset(change, {AssetFailure::BadName, "an update may not carry this file"})) return false;
      continue;
    }
    // The declared size caps the body; an asset declaring 0 gets the general limit instead.
    const std::uint64_t declared = change.asset.bytes;
    HttpOptions options =
        optionsFor(options_.assetTimeoutSeconds, declared > 0 ? declared : options_.maxUnsizedAssetBytes);
    // The callbacks need the request id, but get returns it only after they are built. They share
    // this cell, which is filled once the id is known.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    options.onProgress = [this, id](std::uint64_t received, std::uint64_t) { onAssetProgress(*id, received); };
    *id = http_.get(urlOf(change.name), [this, id](const HttpResponse& r) { onAsset(*id, r); }, std::move(options));
    downloads_.emplace(*id, Download{std::move(change), 0});
  }
  return true;
}

void UpdateManager::onAssetProgress(HttpClient::RequestId id, std::uint64_t received) {
  auto it = downloads_.find(id);
  if (it == downloads_.end()) return;
  // Capped at the declared size, so one asset cannot push the sum past the total; an asset that
  // declares 0 adds nothing.
  it->second.received = std::min(received, it->second.change.asset.bytes);
  emitProgress(it->second.change.name);
}

bool UpdateManager::emitProgress(const std::string& assetId) {
  // Sizes of settled assets plus what the running ones have received. With assets of 300 and 100
  // bytes, the first done and 50 bytes of the second here, this is 350 of 400, so percent is 87.5
  // and percentByFile is 50.
  std::uint64_t downloaded = doneBytes_;
  for (const auto& [id, download] : downloads_) downloaded += download.received;
  const std::size_t done = installed_.size() + failed_.size();
  UpdateEvent event = eventOf(UpdateEventCode::Progress, assetId);
  event.percentByFile = percentOf(done, assetCount_);
  // When no queued asset declares a size, bytes say nothing and the count of assets stands in.
  event.percent = totalBytes_ == 0 ? event.percentByFile : percentOf(downloaded, totalBytes_);
  event.totalBytes = totalBytes_;
  event.downloadedBytes = downloaded;
  return emit(std::move(event));
}

void UpdateManager::onAsset(HttpClient::RequestId id, const HttpResponse& response) {
  auto it = downloads_.find(id);
  // An id no longer listed has been dealt with already.
  if (it == downloads_.end()) return;
  AssetChange change = std::move(it->second.change);
  // Taken out before finishAsset adds the full size to doneBytes_; left in, its received bytes
  // would count twice. It also frees the slot for the next download.
  downloads_.erase(it);

  InstallOutcome outcome;
  if (auto failure = failureOf(response)) {
    outcome = {AssetFailure::Download, "download failed: " + *failure};
  } else {
    std::shared_ptr<bool> alive = alive_;
    const std::string name = change.name;
    // Called from within the unpacking. A false from emit stops it, which refuses the archive; the
    // lambda and the installer work on their own copies of the name and paths.
    UnpackProgress progress = [this, alive, name](std::size_t done, std::size_t total) {
      UpdateEvent event = eventOf(UpdateEventCode::Decompressing, name);
      event.message = std::to_string(done) + "/" + std::to_string(total);
      return emit(std::move(event));
    };
    outcome = AssetInstaller(keptAside_.files, options_.storagePath, options_.maxUnpackedBytes, options_.refusedFileNames)
                  .install(change.name, change.asset, response.body, progress);
    // The listener may have destroyed the manager during the unpacking, so this comes before any
    // member is used.
    if (!*alive) return;
  }
  if (finishAsset(change, outcome) && startDownloads() && downloads_.empty()) finishUpdate();
}

bool UpdateManager::finishAsset(const AssetChange& change, const InstallOutcome& outcome) {
  // A failed asset adds its whole size too, so the progress still reaches the end when some assets
  // fail.
  doneBytes_ += change.asset.bytes;
  if (outcome.ok()) {
    installed_.push_back(change);
    // Noted before the event, so the asset is on record even if the listener ends the manager
    // there.
    keep(change);
    if (!emit(eventOf(UpdateEventCode::AssetUpdated, change.name))) return false;
  } else {
    failed_.push_back(change.name);
    logWarning("update: " + change.name + ": " + outcome.message);
    UpdateEvent event = eventOf(
        outcome.failure == AssetFailure::Unpack ? UpdateEventCode::DecompressFailed : UpdateEventCode::UpdatingError,
        change.name);
    event.message = outcome.message;
    event.failure = outcome.failure;
    if (!emit(std::move(event))) return false;
  }
  return emitProgress(change.name);
}

void UpdateManager::finishUpdate() {
  // Only a run without failures switches versions. After one failure the passed files stay aside
  // and this function does not start the switch.
  if (failed_.empty()) {
    const VersionSwitch::Result result =
        VersionSwitch::run(options_.storagePath, remote_->serialize(), kLocalManifestName, options_.switchGate);
    // No event is sent on this path; only the state changes.
    if (result.outcome == VersionSwitch::Outcome::Stopped) {
      state_ = State::Failed;  // as after a kill: the next start settles it
      return;
    }
    if (result.outcome == VersionSwitch::Outcome::Undone) {
      state_ = State::Failed;
      emitFailure(UpdateEventCode::UpdateFailed, kManifestFileId, result.error);
      return;
    }
    // The stored remote manifest has served its purpose: its content was handed to the switch
    // under the local manifest's name.
    std::error_code ignored;
    fs::remove(options_.storagePath / kRemoteManifestName, ignored);
    noteFileChange(options_.storagePath / kRemoteManifestName);
    // From here a comparison with the same remote manifest finds nothing to change. Both this and
    // state_ are set before the event, as the listener may start a new check from it.
    local_ = remote_;
    kept_.reset();
    state_ = State::Finished;
    emit(eventOf(UpdateEventCode::UpdateFinished, "", 100));
    return;
  }
  state_ = State::Failed;
  // The event carries the first failed asset as its id and the count in its message, such as "2 of
  // 5 assets failed"; each failure had its own event before.
  emitFailure(UpdateEventCode::UpdateFailed, failed_.front(),
              std::to_string(failed_.size()) + " of " + std::to_string(assetCount_) + " assets failed");
}

}  // namespace engine
