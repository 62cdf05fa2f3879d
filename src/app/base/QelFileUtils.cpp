/*
 * Gives the client its writable folders, whole-file access, JSON cache records and a start-up
 * clean-up of downloads. The clean-up reads the version from the downloaded and the packaged
 * manifest and lets packageIsNewer decide whether the download root goes. Cache records pass
 * through writeFile on the way out and are parsed without exceptions on the way in. The class
 * holds just a reference to the engine's file utilities, which must outlive it.
 */
#include "app/base/QelFileUtils.h"
#include "app/base/PackagedFiles.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

namespace app {
namespace {

// Empty pieces are kept, so there is at least one part: "1." gives "1" and an empty part. The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> splitVersion(std::string_view version) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

long long versionPart(const std::vector<std::string_view>& parts, std::size_t index) {
  if (index >= parts.size()) return 0;
  long long value = 0;
  std::string_view part = parts[index];
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part must be a number that fits: "10" gives 10, while "3b", an empty part or an
  // overflowing number counts as 0.
  if (error != std::errc() || end != part.data() + part.size()) return 0;
  return value;
}

std::optional<std::string> manifestVersion(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // With exceptions switched off, broken JSON yields a discarded value, which the object test
  // below turns into "no version".
  nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  if (!manifest.is_object()) return std::nullopt;
  auto version = manifest.find("version");
  if (version == manifest.end() || !version->is_string()) return std::nullopt;
  return version->get<std::string>();
}

}  // namespace

bool packageIsNewer(std::string_view downloaded, std::string_view packaged) {
  const auto down = splitVersion(downloaded);
  const auto pack = splitVersion(packaged);
  // Parts compare as numbers: for 1.9 against 1.10 the first parts tie, then 10 > 9 makes the
  // package newer, which a plain text comparison would get wrong.
  for (std::size_t i = 0; i < std::max(down.size(), pack.size()); ++i) {
    const long long d = versionPart(down, i);
    const long long p = versionPart(pack, i);
    if (p > d) return true;
    if (p < d) return false;
  }
  return false;
}

std::string QelFileUtils::getDownloadPath() const { return downloadRootOf(files_); }
// No separator is added here; the folder name is joined directly to what writablePath returns.
std::string QelFileUtils::getCachePath() const { return files_.writablePath() + "QELcache"; }
std::string QelFileUtils::getActivityPath() const { return getDownloadPath() + "/activity"; }
std::string QelFileUtils::getServerListPath() const { return getDownloadPath() + "/" + server_list_filename; }

bool QelFileUtils::writeFile(const std::string& fileName, const std::string& folder, std::string_view bytes,
                             int* errorNumber) const {
  const std::string path = folder + "/" + fileName;
  // The write makes the missing folders itself, and says why it failed.
  if (files_.writeFile(path, bytes, errorNumber)) return true;
  engine::logError("打开文件错误，路径：" + path);
  return false;
}

std::string QelFileUtils::readFile(std::string_view nameOrPath) const { return files_.readFile(nameOrPath).value_or(""); }

bool QelFileUtils::isExist(std::string_view nameOrPath) const { return files_.exists(nameOrPath); }

bool QelFileUtils::writeCache(const nlohmann::json& map, const std::string& recordName) const {
  return writeFile(recordName, getCachePath(), map.dump());
}

nlohmann::json QelFileUtils::readCache(const std::string& recordName) const {
  auto text = files_.readFile(getCachePath() + "/" + recordName);
  // A record that was not written yet is a normal case and stays silent; just a damaged one is
  // logged.
  if (!text) return nlohmann::json::object();
  nlohmann::json map = nlohmann::json::parse(*text, nullptr, false);
  if (!map.is_object()) {
    engine::logWarning("cache record " + recordName + " is unreadable; starting empty");
    return nlohmann::json::object();
  }
  return map;
}

bool QelFileUtils::deleteDir(const std::string& path) const { return files_.removeDirectory(path); }

void QelFileUtils::deleteOldFiles() const {
  const std::string downloadedManifest = getDownloadPath() + "/project.manifest";
  if (!files_.isDirectory(getDownloadPath()) || !files_.readFile(downloadedManifest)) return;
  const auto downloaded = manifestVersion(files_.readFile(downloadedManifest));
  // The absolute path pins the packaged copy. A relative name would go through the search list,
  // where the download root stands ahead.
  const auto packaged = manifestVersion(
      files_.readFile(std::filesystem::absolute(std::filesystem::path(files_.resourceRoot()) / "res/project.manifest").string()));
  if (!downloaded) {
    // Nothing tells how old these files are, so they may shadow a newer package.
    engine::logWarning("start-up clean-up: the downloaded manifest has no readable version; downloads are dropped");
    deleteDir(getDownloadPath());
    return;
  }
  if (!packaged) {
    engine::logWarning("start-up clean-up: the packaged manifest has no readable version; downloads are kept");
    return;
  }
  // Downloaded 1.2.0 against packaged 1.3.0 drops the folder; equal versions keep it.
  if (packageIsNewer(*downloaded, *packaged)) deleteDir(getDownloadPath());
}

}  // namespace app
