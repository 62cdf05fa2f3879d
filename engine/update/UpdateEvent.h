#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the update manager reports, in the order a run meets them.
enum class UpdateEventCode {
  NoLocalManifest,         // the local manifest is missing or unreadable
  NewVersionFound,         // the remote version is newer than the local one
  ManifestDownloadFailed,  // the version file or the remote manifest could not be fetched or stored
  ManifestParseFailed,     // the version file or the remote manifest is malformed
  AlreadyUpToDate,         // the remote version is not newer
  Progress,                // the version file or the manifest is stored, or assets advanced
  AssetUpdated,            // one asset is installed
  UpdatingError,           // one asset failed (bad name, download, digest, write)
  UpdateFinished,          // every asset is installed and the remote manifest is the local one
  UpdateFailed,            // the update ended with failed assets; the installed ones stay
  DecompressFailed,        // one archive could not be unpacked
  Decompressing = 11,      // an archive is being unpacked; message "done/total" entries
};

// OutOfRoom: the asset, or an entry of its archive, could not be written for want of room.
enum class AssetFailure { None, BadName, Download, Digest, Write, Unpack, OutOfRoom };

// Asset ids of the two files a check downloads, as progress events carry them.
inline constexpr const char* kVersionFileId = "@version";
inline constexpr const char* kManifestFileId = "@manifest";

struct UpdateEvent {
  UpdateEventCode code = UpdateEventCode::Progress;
  std::string assetId;         // an asset name, kVersionFileId, kManifestFileId or empty
  double percent = 0;          // bytes of the whole update, 0 to 100
  double percentByFile = 0;    // assets done of the whole update, 0 to 100
  std::uint64_t totalBytes = 0;
  std::uint64_t downloadedBytes = 0;
  std::string message;
  AssetFailure failure = AssetFailure::None;
};

}  // namespace engine
