#pragma once

#include "engine/update/ArchiveUnpacker.h"
#include "engine/update/Manifest.h"
#include "engine/update/UpdateEvent.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InstallOutcome {
  AssetFailure failure = AssetFailure::None;
  std::string message;
  bool ok() const { return failure == AssetFailure::None; }
};

// Puts one downloaded asset into the folder `root`, where a new version is gathered at the places
// its files will take below `liveRoot`. The bytes go to a temporary file beside the asset's place;
// the digest of that file as it is on disk is checked against the manifest; only then is it
// renamed into place, or, for an archive, unpacked (and the archive dropped). A place that clashes
// with what stands below `liveRoot` (a folder where a file goes, a file where a folder goes)
// refuses the asset here, before anything live changes. So the place holds either nothing or the
// checked new file, never a part or an unchecked file, and a refused asset leaves nothing behind.
class AssetInstaller {
 public:
  // An archive carrying a file named as one of `refusedFileNames` is refused whole.
  AssetInstaller(std::filesystem::path root, std::filesystem::path liveRoot, std::uint64_t maxUnpackedBytes,
                 std::vector<std::string> refusedFileNames = {})
      : root_(std::move(root)), liveRoot_(std::move(liveRoot)), maxUnpackedBytes_(maxUnpackedBytes),
        refusedFileNames_(std::move(refusedFileNames)) {}

  InstallOutcome install(const std::string& name, const ManifestAsset& asset, std::string_view bytes,
                         const UnpackProgress& progress = {}) const;

 private:
  InstallOutcome unpack(const std::string& name, const std::filesystem::path& archive,
                        const UnpackProgress& progress) const;

  std::filesystem::path root_;
  std::filesystem::path liveRoot_;
  std::uint64_t maxUnpackedBytes_;
  std::vector<std::string> refusedFileNames_;
};

}  // namespace engine
