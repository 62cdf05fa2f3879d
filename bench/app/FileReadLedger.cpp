/*
 * Turns a system-call trace into counts of opens, bytes and repeated reads of a process's own
 * files. Reading a trace first makes each line a whole call, joining the halves of calls that were
 * split, then sorts it by name into an open, a read or a change of a file. The descriptor table
 * tells which open a read belongs to, and each file keeps the set of opens that have read its
 * present version. Descriptor numbers are reused, so lines must arrive in trace order.
 */
#include "app/FileReadLedger.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// The arguments of a call, split at the commas between them (strace prints none inside a path
// here, and the data of reads and writes is cut to "" by -s 0).
std::vector<std::string> splitArguments(const std::string& args) {
  // Empty input still gives one empty string, so callers may take the first element without a
  // check.
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= args.size()) {
    const std::size_t comma = args.find(", ", start);
    out.push_back(args.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 2;
  }
  return out;
}

// "5</a/b>" -> 5 and "/a/b"; -1 for anything else.
int descriptorOf(const std::string& argument, std::string* path) {
  const std::size_t open = argument.find('<');
  const std::size_t close = argument.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close < open) return -1;
  *path = argument.substr(open + 1, close - open - 1);
  char* end = nullptr;
  const long fd = std::strtol(argument.c_str(), &end, 10);
  // The number must end right at the '<': "AT_FDCWD</a>" has no digits there and gives -1.
  return end == argument.c_str() + open ? static_cast<int>(fd) : -1;
}

// The quoted strings among the arguments, in order.
std::vector<std::string> quoted(const std::string& args) {
  std::vector<std::string> out;
  for (std::size_t at = args.find('"'); at != std::string::npos; at = args.find('"', at + 1)) {
    const std::size_t end = args.find('"', at + 1);
    if (end == std::string::npos) break;
    out.push_back(args.substr(at + 1, end - at - 1));
    at = end;
  }
  return out;
}

}  // namespace

FileReadLedger::FileReadLedger(std::function<bool(const std::string&)> own, std::string cwd)
    : own_(std::move(own)), cwd_(std::move(cwd)) {}

void FileReadLedger::readTrace(std::istream& trace) {
  std::string line;
  while (std::getline(trace, line)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    // strace pads a short process id with spaces.
    const std::size_t callStart = line.find_first_not_of(' ', space);
    if (callStart == std::string::npos) continue;
    const std::string pid = line.substr(0, space);
    std::string text = line.substr(callStart);
    constexpr std::string_view kUnfinished = " <unfinished ...>";
    if (text.size() >= kUnfinished.size() && text.ends_with(kUnfinished)) {
      // Held by process id, as a thread can have just one call in progress while lines of others
      // come between.
      pending_[pid] = text.substr(0, text.size() - kUnfinished.size());
      continue;
    }
    if (text.starts_with("<... ")) {
      const std::size_t resumed = text.find("resumed>");
      if (resumed == std::string::npos) continue;
      // The 8 skips "resumed>", so "read(5</a>, " and the rest of the later line become one call
      // again.
      text = pending_[pid] + text.substr(resumed + 8);
      pending_.erase(pid);
    }
    const std::size_t paren = text.find('(');
    // Searched from the end, since arguments may hold parentheses themselves. Signal and exit
    // lines have no such mark and are dropped.
    const std::size_t equals = text.rfind(") = ");
    if (paren == std::string::npos || equals == std::string::npos || equals < paren) continue;
    call(text.substr(0, paren), text.substr(paren + 1, equals - paren - 1), text.substr(equals + 4));
  }
}

void FileReadLedger::call(const std::string& name, const std::string& args, const std::string& result) {
  const long long value = std::strtoll(result.c_str(), nullptr, 10);
  if (name == "openat" || name == "open") return opened(args, result);
  if (name == "connect") {
    const std::size_t port = args.find("sin_port=htons(");
    if (port != std::string::npos && (value == 0 || result.find("EINPROGRESS") != std::string::npos))
      ++connectsByPort_[std::atoi(args.c_str() + port + 15)];
    return;
  }
  const std::vector<std::string> arguments = splitArguments(args);
  std::string path;
  if (name == "read" || name == "pread64" || name == "readv" || name == "preadv") {
    const int fd = descriptorOf(arguments[0], &path);
    // A failed read or one at the end of the file returns no bytes and must not make this open a
    // reader.
    if (fd >= 0 && value > 0) read(fd, path, value);
  } else if (name == "mmap") {
    // A mapping's address is in hexadecimal and parses as 0 in base 10, so -1 still means failure
    // alone. The length is argument 1 and the descriptor argument 4; an anonymous mapping has no
    // path and is passed over.
    if (arguments.size() < 5 || value == -1) return;
    const int fd = descriptorOf(arguments[4], &path);
    if (fd >= 0) read(fd, path, std::strtoll(arguments[1].c_str(), nullptr, 10));
  } else if (name == "write" || name == "pwrite64" || name == "writev") {
    if (descriptorOf(arguments[0], &path) >= 0 && value > 0) changed(path);
  } else if (name.starts_with("rename") || name.starts_with("unlink")) {
    if (value == 0)
      for (const std::string& named : quoted(args)) changed(resolved(named));
  }
}

void FileReadLedger::opened(const std::string& args, const std::string& result) {
  std::string path;
  const int fd = descriptorOf(result, &path);
  if (fd < 0 || !own_(path)) return;
  ++opens_;
  // Replaces whatever open held this number before; the fresh id keeps two opens of one path
  // apart.
  fds_[fd] = Open{path, nextOpen_++};
  const std::vector<std::string> arguments = splitArguments(args);
  const std::string flags = arguments.size() > 2 ? arguments[2] : "";
  const bool writes = flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos;
  if (writes && (flags.find("O_TRUNC") != std::string::npos || flags.find("O_CREAT") != std::string::npos)) changed(path);
}

void FileReadLedger::read(int fd, const std::string& fdPath, long long count) {
  if (!own_(fdPath)) return;
  auto open = fds_.find(fd);
  // A descriptor the trace never saw opened (inherited, duplicated): an open of its own.
  if (open == fds_.end() || open->second.path != fdPath) open = fds_.insert_or_assign(fd, Open{fdPath, nextOpen_++}).first;
  FileState& file = files_[fdPath];
  const int id = open->second.id;
  // Tested before this open joins the readers, or no repeat would be seen. Open 1 reading 60 and
  // 40 bytes, then open 2 reading 100, gives 200 bytes in all, 100 through the first open and one
  // extra reader; more reads by open 2 add bytes only.
  if (file.readers.empty() || *file.readers.begin() == id) firstOpenBytes_ += count;
  if (!file.readers.empty() && !file.readers.contains(id)) ++readAgain_[fdPath];
  file.readers.insert(id);
  bytes_ += count;
  bytesByFile_[fdPath] += count;
}

void FileReadLedger::changed(const std::string& path) {
  auto file = files_.find(path);
  if (file == files_.end()) return;
  // With no readers left, the next read counts as a first one; repeats already counted stay.
  file->second.readers.clear();
}

std::string FileReadLedger::resolved(const std::string& path) const {
  std::filesystem::path named(path);
  if (named.is_relative()) named = std::filesystem::path(cwd_) / named;
  // Normalised as text only, since the file may be gone by now: "./a/../b" in "/w" becomes "/w/b",
  // to match the path a descriptor shows.
  return named.lexically_normal().string();
}
