#include "engine/platform/DirectoryRemoval.h"

#include "engine/platform/FileChanges.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> entryNames(DIR* dir) {
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  return names;
}

// Every step works relative to an open folder descriptor, so a folder swapped for a link while
// the walk runs is never entered.
bool removeAt(int parentFd, const char* name) {
  struct stat info;
  if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(info.st_mode)) return ::unlinkat(parentFd, name, 0) == 0;

  int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (DIR* dir = ::fdopendir(fd)) {
      for (const std::string& child : entryNames(dir)) removeAt(::dirfd(dir), child.c_str());
      ::closedir(dir);
    } else {
      ::close(fd);
    }
  }
  return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

bool removeDirectoryTree(std::string path) {
  // "link/" would name the link's target; the link itself is what must go.
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path == "/") return false;
  const bool removed = removeAt(AT_FDCWD, path.c_str());
  noteFileChange(path);  // a part may be gone even when the whole is not
  return removed;
}

}  // namespace engine
