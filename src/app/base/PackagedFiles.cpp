#include "app/base/PackagedFiles.h"

#include <vector>

namespace app {

std::string downloadRootOf(const engine::FileUtils& files) { return files.writablePath() + "QELdownloaded"; }

PackagedFiles::PackagedFiles(const engine::FileUtils& files, std::string downloadRoot)
    : all_(files), downloadRoot_(std::move(downloadRoot)), packaged_(files) {
  std::vector<std::string> folders;
  for (const std::string& folder : files.searchPaths())
    if (downloadRoot_.empty() || folder.rfind(downloadRoot_, 0) != 0) folders.push_back(folder);
  packaged_.setSearchPaths(std::move(folders));
}

bool PackagedFiles::isDownloaded(std::string_view name) const {
  return !downloadRoot_.empty() && all_.fullPath(name).rfind(downloadRoot_, 0) == 0;
}

}  // namespace app
