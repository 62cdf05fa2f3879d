#pragma once

#include "engine/platform/FileUtils.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The folder downloads land in, whose folders the client's search list holds first.
std::string downloadRootOf(const engine::FileUtils& files);

// The package's own copies of the resource files: the search list of `files` without the
// folders under the download root, which stand first and shadow them. A downloaded file the
// client refuses is read again from here, so one bad download never leaves the file missing.
class PackagedFiles {
 public:
  PackagedFiles(const engine::FileUtils& files, std::string downloadRoot);

  // The search list's copy of `name` lies under the download root.
  bool isDownloaded(std::string_view name) const;
  const engine::FileUtils& files() const { return packaged_; }

  // A file a load refused (its name as the load read it, empty when none is to blame) and why.
  struct Refusal {
    std::string name;
    std::string why;
  };
  using Reader = std::function<std::optional<std::string>(const std::string& name)>;
  // One load that reads its files through the reader it is given; nothing once it went through.
  using Load = std::function<std::optional<Refusal>(const Reader& read)>;
  // Runs `load` again as long as it refuses a downloaded file, with each refused download read
  // from the package from then on, and logs each under `what`. Gives the last refusal, or
  // nothing once a load went through; the downloads it took stay in force.
  std::optional<Refusal> loadFallingBackToPackage(const std::string& what, const Load& load) const;

 private:
  const engine::FileUtils& all_;
  std::string downloadRoot_;
  engine::FileUtils packaged_;
};

}  // namespace app
