#include "engine/platform/KeptFiles.h"

#include <fstream>
#include <sstream>

namespace engine {

KeptFiles& KeptFiles::shared() {
  static KeptFiles files;
  return files;
}

std::optional<std::string> KeptFiles::read(const std::string& path) {
  const std::optional<FileStamp> stamp = FileStamp::of(path);
  std::lock_guard<std::mutex> hold(lock_);
  if (!stamp) {
    kept_.erase(path);
    return std::nullopt;
  }
  if (auto known = kept_.find(path); known != kept_.end() && known->second.stamp == *stamp) return known->second.text;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // A file that changed while it was read keeps no copy: its stamp would not be this text's.
  if (FileStamp::of(path) == stamp) kept_[path] = Kept{*stamp, text.str()};
  return std::move(text).str();
}

void KeptFiles::forget() {
  std::lock_guard<std::mutex> hold(lock_);
  kept_.clear();
}

}  // namespace engine
