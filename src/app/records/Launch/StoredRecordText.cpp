#include "app/records/Launch/StoredRecordText.h"

#include <sys/stat.h>

#include <map>

#include "app/base/QelFileUtils.h"

namespace app {
namespace {

// What tells one stored file from the next: a store replaces the file (a new inode) or at
// least its time and size.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  bool operator==(const Stamp&) const = default;
};

struct Kept {
  Stamp stamp;
  std::string text;
};

}  // namespace

std::string storedRecordText(const QelFileUtils& files, std::string_view fileName) {
  static std::map<std::string, Kept, std::less<>> kept;  // one thread: the client's
  const std::string path = files.getDownloadPath() + "/" + std::string(fileName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    kept.erase(path);
    return {};
  }
  const Stamp stamp{info.st_dev, info.st_ino, info.st_size,
                    static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
  auto it = kept.find(path);
  if (it != kept.end() && it->second.stamp == stamp) return it->second.text;
  std::string text = files.readFile(path);
  kept[path] = Kept{stamp, text};
  return text;
}

}  // namespace app
