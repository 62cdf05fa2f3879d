#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine {

// What tells one stored copy of a file from the next: a store replaces the file (a new inode) or
// at least changes its time and size.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;

  // Nothing when `path` is not a regular file.
  static std::optional<FileStamp> of(const std::string& path);
  bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
