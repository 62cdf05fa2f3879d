#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::string systemError(const std::string& action, const std::filesystem::path& path) {
  return action + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  if (path.filename().empty()) return fail(error, "cannot write " + path.string() + ": no file name");
  std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(error, "cannot create folder " + folder.string() + ": " + ec.message());
  }

  std::string hiddenName = path.filename().string();
  hiddenName.insert(0, 1, '.');
  hiddenName += ".tmp-XXXXXX";
  std::string temp = (folder / hiddenName).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, systemError("cannot create a temporary file for", path));
  // mkstemp creates the file 0600; give it the usual mode of a new file instead.
  ::fchmod(fd, 0644);

  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  std::string failure = written ? std::string() : systemError("cannot write", temp);
  if (::close(fd) != 0 && written) {
    written = false;
    failure = systemError("cannot close", temp);
  }
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
    written = false;
    failure = systemError("cannot rename into", path);
  }
  if (!written) {
    ::unlink(temp.c_str());
    return fail(error, failure);
  }
  return true;
}

}  // namespace engine
