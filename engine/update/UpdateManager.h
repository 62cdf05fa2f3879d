#pragma once

#include "engine/net/HttpClient.h"
#include "engine/update/AssetDiff.h"
#include "engine/update/AssetInstaller.h"
#include "engine/update/Manifest.h"
#include "engine/update/UpdateEvent.h"
#include "engine/update/VersionSwitch.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Brings the files of a download folder up to date from a remote manifest:
//   checkUpdate()      fetches <base>version.manifest, stores it, compares its version with the
//                      local manifest's: NewVersionFound or AlreadyUpToDate;
//   downloadManifest() fetches <base>project.manifest, stores it as project.manifest.temp and
//                      reports Progress with kManifestFileId;
//   update()           downloads every asset whose digest differs from the local manifest
//                      (<base><asset name>) and gathers each through AssetInstaller in the folder
//                      kept aside (KeptAside); when every one has passed, the whole version goes
//                      live in one VersionSwitch, the remote manifest written last as the local
//                      project.manifest: UpdateFinished. When assets failed, nothing live changes:
//                      the passed ones stay kept aside (across a restart too), so that a retry of
//                      the same version fetches only the rest: UpdateFailed. What is kept for a
//                      version the server no longer offers goes at the next check.
// Downloaded files are data: nothing here runs or loads them. Events are delivered from
// HttpClient::poll(); a listener may call the manager again or destroy it.
class UpdateManager {
 public:
  static constexpr const char* kLocalManifestName = "project.manifest";
  static constexpr const char* kRemoteManifestName = "project.manifest.temp";
  static constexpr const char* kVersionFileName = "version.manifest";

  enum class State { Idle, CheckingVersion, NewVersion, UpToDate, DownloadingManifest, ManifestLoaded, Updating,
                     Finished, Failed };

  // True when `remote` is a newer version than `local`.
  using VersionOrder = std::function<bool(std::string_view local, std::string_view remote)>;
  using Listener = std::function<void(const UpdateEvent&)>;

  struct Options {
    // The local manifest to start from when the download folder holds none (or a broken one).
    std::string localManifestPath;
    std::filesystem::path storagePath;  // the download folder
    VersionOrder remoteIsNewer;
    int concurrentDownloads = 4;
    double assetTimeoutSeconds = 300;
    double manifestTimeoutSeconds = 30;
    double connectTimeoutSeconds = 10;
    std::uint64_t maxUnpackedBytes = std::uint64_t{1} << 30;  // per archive
    // The most bytes fetched for an asset the manifest gives no size for; an asset with a size
    // is fetched up to that size only.
    std::uint64_t maxUnsizedAssetBytes = std::uint64_t{64} << 20;
    // The most bytes of version.manifest and project.manifest.
    std::uint64_t maxManifestBytes = std::uint64_t{16} << 20;
    // File names (the last part of an asset name) an update may never carry, in any folder; such
    // an asset fails as a bad name and is not fetched, and an archive holding such a file is
    // refused whole.
    std::vector<std::string> refusedFileNames;
    // Asked before each step of the switch to a new version (tests stop it there, as a kill).
    VersionSwitch::StepGate switchGate;
  };

  // Settles what an earlier run left in the download folder first: a switch under way is
  // finished or undone (VersionSwitch::settle), then partial downloads and unpackings go.
  UpdateManager(HttpClient& http, Options options);
  ~UpdateManager();  // drops unfinished downloads; no event follows
  UpdateManager(const UpdateManager&) = delete;
  UpdateManager& operator=(const UpdateManager&) = delete;

  bool isLocalManifestLoaded() const { return local_.has_value(); }
  const Manifest* localManifest() const { return local_ ? &*local_ : nullptr; }
  const Manifest* remoteManifest() const { return remote_ ? &*remote_ : nullptr; }
  State state() const { return state_; }

  // Base address the version file, the manifest and the assets are fetched from.
  void setRemoteManifestUrl(std::string base);
  void setListener(Listener listener) { listener_ = std::move(listener); }

  void checkUpdate();
  void downloadManifest();
  void update();

 private:
  struct Download {
    AssetChange change;
    std::uint64_t received = 0;
  };

  void loadLocalManifest();
  void loadKeptAssets();
  void dropKeptAssets();
  void keep(const AssetChange& change);
  bool busy() const;
  // What a busy manager is doing, for the log.
  const char* busyWith() const;
  std::string urlOf(std::string_view name) const;
  HttpOptions optionsFor(double timeoutSeconds, std::uint64_t maxBytes) const;
  bool emit(UpdateEvent event);
  bool emitFailure(UpdateEventCode code, const std::string& assetId, const std::string& message);
  bool store(const char* name, std::string_view bytes, std::string* error) const;

  void fetchFile(State during, const char* remoteName, const char* assetId, HttpCallback done);
  // Checks, parses and stores the answer for the version file or the manifest; reports the
  // failure and gives nothing when a step fails.
  template <typename Parse>
  auto receiveFile(const HttpResponse& response, const char* assetId, const char* storeAs, Parse parse)
      -> decltype(parse(std::string_view(), nullptr));
  void onVersionFile(const HttpResponse& response);
  void onManifest(const HttpResponse& response);
  bool startDownloads();  // false when a listener destroyed the manager
  bool isRefusedName(const std::string& name) const;
  void onAsset(HttpClient::RequestId id, const HttpResponse& response);
  void onAssetProgress(HttpClient::RequestId id, std::uint64_t received);
  bool finishAsset(const AssetChange& change, const InstallOutcome& outcome);
  bool emitProgress(const std::string& assetId);
  void finishUpdate();

  HttpClient& http_;
  Options options_;
  std::string base_;
  Listener listener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  State state_ = State::Idle;
  std::optional<Manifest> local_;
  std::optional<Manifest> remote_;
  KeptAside keptAside_;
  std::optional<Manifest> kept_;  // the assets of the remote version that passed, kept aside
  std::optional<HttpClient::RequestId> fileRequest_;  // version file or manifest

  std::vector<AssetChange> queue_;
  std::map<HttpClient::RequestId, Download> downloads_;
  std::vector<AssetChange> installed_;
  std::vector<std::string> failed_;
  std::size_t assetCount_ = 0;
  std::uint64_t totalBytes_ = 0;
  std::uint64_t doneBytes_ = 0;
};

}  // namespace engine
