#include "engine/update/AssetInstaller.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/update/Md5.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

InstallOutcome refused(AssetFailure failure, std::string message) { return {failure, std::move(message)}; }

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

}  // namespace

InstallOutcome AssetInstaller::install(const std::string& name, const ManifestAsset& asset, std::string_view bytes,
                                       const UnpackProgress& progress) const {
  auto target = confinePath(root_, name);
  if (!target) return refused(AssetFailure::BadName, "name leaves the download folder");
  const fs::path staged = stagingPath(*target);
  std::string error;
  if (!writeFileAtomically(staged, bytes, &error)) return refused(AssetFailure::Write, error);

  auto digest = md5OfFile(staged);
  if (!digest || *digest != asset.md5) {
    discard(staged);
    return refused(AssetFailure::Digest, "digest does not match the manifest");
  }
  if (asset.compressed) return unpack(name, staged, progress);

  std::error_code ec;
  fs::rename(staged, *target, ec);
  if (ec) {
    discard(staged);
    return refused(AssetFailure::Write, "cannot put " + target->string() + " in place: " + ec.message());
  }
  return {};
}

InstallOutcome AssetInstaller::unpack(const std::string& name, const fs::path& archive,
                                      const UnpackProgress& progress) const {
  const std::string folder = fs::path(name).parent_path().generic_string();
  UnpackResult result = unpackArchive(archive, root_, folder, maxUnpackedBytes_, progress, refusedFileNames_);
  discard(archive);
  if (!result.ok) return refused(AssetFailure::Unpack, result.error);
  return {};
}

}  // namespace engine
