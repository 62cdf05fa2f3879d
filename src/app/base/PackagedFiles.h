#pragma once

#include "engine/platform/FileUtils.h"

#include <string>
#include <string_view>

namespace app {

// The package's own copies of the resource files: the search list of `files` without the
// folders under the download root, which stand first and shadow them. A downloaded file the
// client refuses is read again from here, so one bad download never leaves the file missing.
// The folder downloads land in, whose folders the client's search list holds first.
std::string downloadRootOf(const engine::FileUtils& files);

class PackagedFiles {
 public:
  PackagedFiles(const engine::FileUtils& files, std::string downloadRoot);

  // The search list's copy of `name` lies under the download root.
  bool isDownloaded(std::string_view name) const;
  const engine::FileUtils& files() const { return packaged_; }

 private:
  const engine::FileUtils& all_;
  std::string downloadRoot_;
  engine::FileUtils packaged_;
};

}  // namespace app
