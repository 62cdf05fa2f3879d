/*
 * Identifies a file's present copy from a single stat call, which follows a symbolic link to its
 * target.
 */
#include "engine/platform/FileStamp.h"

#include <sys/stat.h>

namespace engine {

std::optional<FileStamp> FileStamp::of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // 2 s and 5 ns become 2'000'000'005.
  return FileStamp{info.st_dev, info.st_ino, info.st_size,
                   static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

}  // namespace engine
