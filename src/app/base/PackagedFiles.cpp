/*
 * Reads resource files through two search lists, the full one and a copy without the download
 * folders. A load starts on the full list, and each downloaded file it refuses moves to the
 * packaged list before the next try.
 */
#include "app/base/PackagedFiles.h"

#include "engine/base/Log.h"

#include <set>
#include <vector>

namespace app {

std::string downloadRootOf(const engine::FileUtils& files) { return files.writablePath() + "QELdownloaded"; }

PackagedFiles::PackagedFiles(const engine::FileUtils& files, std::string downloadRoot)
    : all_(files), downloadRoot_(std::move(downloadRoot)), packaged_(files) {
  std::vector<std::string> folders;
  // An empty root is a prefix of every folder, so it is tested first and then drops none.
  for (const std::string& folder : files.searchPaths())
    if (downloadRoot_.empty() || folder.rfind(downloadRoot_, 0) != 0) folders.push_back(folder);
  packaged_.setSearchPaths(std::move(folders));
}

bool PackagedFiles::isDownloaded(std::string_view name) const {
  return !downloadRoot_.empty() && all_.fullPath(name).rfind(downloadRoot_, 0) == 0;
}

std::optional<PackagedFiles::Refusal> PackagedFiles::loadFallingBackToPackage(const std::string& what, const Load& load) const {
  std::set<std::string> fromPackage;
  const Reader read = [&](const std::string& name) { return (fromPackage.count(name) != 0 ? packaged_ : all_).readFile(name); };
  for (;;) {
    std::optional<Refusal> refused = load(read);
    // isDownloaded keeps asking the full list, so a name already moved must be caught before it,
    // or the loop would never end.
    if (!refused || refused->name.empty() || fromPackage.count(refused->name) != 0 || !isDownloaded(refused->name)) return refused;
    engine::logError(what + ": the downloaded " + refused->name + " is refused, the packaged copy is read instead: " + refused->why);
    fromPackage.insert(refused->name);
  }
}

}  // namespace app
