/*
 * Replaces a file by filling a hidden temporary beside it, syncing that and renaming it over the
 * target, so a reader finds either the old content or the whole new one. A failure after the
 * temporary is made removes it again, and the reason goes to the optional error outputs. The
 * temporary's name follows one pattern, by which the functions at the end recognise such files and
 * clear out left-over ones.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/FileChanges.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool fail(std::string* error, const std::string& what, int* errorNumber, int number) {
  if (error) *error = what;
  if (errorNumber) *errorNumber = number;
  return false;
}

// Reads errno itself, so it has to be called before anything else can change it.
std::string systemError(const std::string& action, const std::filesystem::path& path) {
  return action + " " + path.string() + ": " + std::strerror(errno);
}

// The temporary beside `path` is hidden and named after it: ".<name>.tmp-" and six characters.
std::string temporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

// An empty function means no fault; otherwise it returns the error number to pretend for a path,
// or 0.
WriteFault& writeFault() {
  static WriteFault fault;
  return fault;
}

bool writeAll(int fd, std::string_view bytes) {
  // write() may take less than it was given: if 6 of 10 bytes go, the next turn writes the other
  // 4.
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

void setWriteFaultForTesting(WriteFault fault) { writeFault() = std::move(fault); }

bool isOutOfRoom(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         int* errorNumber) {
  // Whatever comes of it, a folder may have been made or the file replaced: noted once it is done.
  struct NotedAtEnd {
    const std::filesystem::path& path;
    ~NotedAtEnd() { noteFileChange(path); }
  } noted{path};
  // A path such as "saves/" ends here.
  if (path.filename().empty()) return fail(error, "cannot write " + path.string() + ": no file name", errorNumber, EINVAL);
  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent: nothing is created, and the temporary goes into the current
  // folder.
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(error, "cannot create folder " + folder.string() + ": " + ec.message(), errorNumber, ec.value());
  }

  // Placed in the target's folder because rename() cannot cross file systems. "data.json" gives
  // ".data.json.tmp-XXXXXX".
  const std::string hiddenName = temporaryPrefix(path) + "XXXXXX";
  std::string temp = (folder / hiddenName).string();
  // mkstemp writes the chosen characters into temp itself, which holds the real name from here on.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, systemError("cannot create a temporary file for", path), errorNumber, errno);
  // mkstemp creates the file 0600; give it the usual mode of a new file instead.
  ::fchmod(fd, 0644);

  const int fault = writeFault() ? writeFault()(path) : 0;
  // Put into errno so that the code below reports it like a real write error.
  if (fault != 0) errno = fault;
  // Synced before the rename, so that after a crash the target's name does not stand for bytes
  // that never reached the disk.
  bool written = fault == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  std::string failure = written ? std::string() : systemError("cannot write", temp);
  int number = written ? 0 : errno;
  // Closed in every case, but its error counts only when the write went well, so the first failure
  // is the one reported.
  if (::close(fd) != 0 && written) {
    written = false;
    failure = systemError("cannot close", temp);
    number = errno;
  }
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
    written = false;
    failure = systemError("cannot rename into", path);
    number = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return fail(error, failure, errorNumber, number);
  }
  return true;
}

// A temporary still being written matches as well as a left-over one, so call this only while no
// write to `path` is under way.
void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = temporaryPrefix(path);
  constexpr std::size_t kUniquePart = 6;  // what mkstemp puts in place of XXXXXX
  std::error_code ec;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // A missing or unreadable folder sets ec and ends the loop without an exception.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kUniquePart || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

bool isAtomicTemporaryName(const std::string& fileName) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kUniquePart = 6;
  // The shortest match has 12 characters: the dot, one of the name, five of the mark and six
  // unique ones. In ".a.tmp-Ab12Cd", 13 long, the mark is looked for at 13 - 6 - 5 = 2.
  if (fileName.size() < 1 + kMark.size() + kUniquePart || fileName.front() != '.') return false;
  return fileName.compare(fileName.size() - kUniquePart - kMark.size(), kMark.size(), kMark) == 0;
}

}  // namespace engine
