/*
 * Writes downloaded bytes to a hidden file beside their place, digests that file as read back from
 * disk, then renames it into place or hands it to unpackArchive. Clashes with the live folder are
 * looked for before the first write of a plain file, and refusals come back as an InstallOutcome.
 */
#include "engine/update/AssetInstaller.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/platform/FileChanges.h"
#include "engine/update/Md5.h"

#include <optional>

namespace engine {
namespace fs = std::filesystem;
namespace {

InstallOutcome refused(AssetFailure failure, std::string message) { return {failure, std::move(message)}; }

// For "img/a.png" this gives "img/.a.png.part". Staying in the target's folder keeps the later
// rename within one directory, and the name has the form removeStaleStaging sweeps after a kill.
fs::path stagingPath(const fs::path& target) {
  std::string hidden(".");
  hidden += target.filename().string();
  hidden += ".part";
  return target.parent_path() / hidden;
}

void discard(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Whether the live file system has a folder at `live`, or a file where a folder above it goes.
std::optional<fs::path> liveClash(const fs::path& liveRoot, const fs::path& live) {
  std::error_code ec;
  // The link itself is looked at, so a symbolic link to a folder does not count as a folder here.
  if (fs::is_directory(fs::symlink_status(live, ec))) return live;
  const fs::path top = liveRoot.lexically_normal();
  for (fs::path up = live.parent_path(); !up.empty() && up != up.parent_path(); up = up.parent_path()) {
    // The parent is compared too because a root written "data/" keeps its trailing slash when
    // normalized, while the walk arrives at "data".
    if (up.lexically_normal() == top || up.lexically_normal() == top.parent_path()) break;
    const fs::file_status status = fs::status(up, ec);
    // A file "cfg" clashes with a new "cfg/a.txt"; a missing parent is no clash, and the walk goes
    // on upwards.
    if (fs::exists(status) && !fs::is_directory(status)) return up;
  }
  return std::nullopt;
}

}  // namespace

InstallOutcome AssetInstaller::install(const std::string& name, const ManifestAsset& asset, std::string_view bytes,
                                       const UnpackProgress& progress) const {
  auto target = confinePath(root_, name);
  auto live = confinePath(liveRoot_, name);
  if (!target || !live) return refused(AssetFailure::BadName, "name leaves the download folder");
  // Archives skip this check because unpackArchive is given liveRoot_ and checks the place of each
  // entry.
  if (!asset.compressed) {
    if (auto clash = liveClash(liveRoot_, *live)) return refused(AssetFailure::Write, "cannot replace " + clash->string());
  }
  const fs::path staged = stagingPath(*target);
  std::string error;
  int number = 0;
  if (!writeFileAtomically(staged, bytes, &error, &number))
    return refused(isOutOfRoom(number) ? AssetFailure::OutOfRoom : AssetFailure::Write, error);

  auto digest = md5OfFile(staged);
  // A staged file that cannot be read back is refused like a wrong digest. The comparison is exact
  // text, so asset.md5 must be lower case, as Manifest::parse makes it.
  if (!digest || *digest != asset.md5) {
    discard(staged);
    return refused(AssetFailure::Digest, "digest does not match the manifest");
  }
  if (asset.compressed) return unpack(name, staged, progress);

  std::error_code ec;
  fs::rename(staged, *target, ec);
  noteFileChange(*target);
  if (ec) {
    discard(staged);
    return refused(AssetFailure::Write, "cannot put " + target->string() + " in place: " + ec.message());
  }
  return {};
}

InstallOutcome AssetInstaller::unpack(const std::string& name, const fs::path& archive,
                                      const UnpackProgress& progress) const {
  // An archive "maps/pack.zip" unpacks into "maps"; "pack.zip" has no parent, which gives the root
  // itself.
  const std::string folder = fs::path(name).parent_path().generic_string();
  UnpackResult result = unpackArchive(archive, root_, folder, maxUnpackedBytes_, progress, refusedFileNames_, liveRoot_);
  // The archive goes whether or not unpacking succeeded; the result already holds all that is
  // needed below.
  discard(archive);
  if (!result.ok) return refused(result.outOfRoom ? AssetFailure::OutOfRoom : AssetFailure::Unpack, result.error);
  return {};
}

}  // namespace engine
