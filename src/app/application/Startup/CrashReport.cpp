/*
 * Log lines are copied into a fixed ring of slots as they come, and a fatal signal's handler
 * writes that ring to the crash file after the signal and the backtrace. Writers take a mutex, but
 * the handler takes none and finds the newest lines through the atomic counter alone. The path is
 * copied before the handlers are set, so it is in place when one runs.
 */
#include "app/application/Startup/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

namespace app {
namespace {

constexpr int kKeptLines = 40;
constexpr std::size_t kLineLength = 240;
constexpr std::size_t kPathLength = 4096;

// Fixed storage, which the handler reads without allocating.
char crashPath[kPathLength];
// The extra byte keeps the terminator of a line cut at 240 characters.
char keptLines[kKeptLines][kLineLength + 1];
std::atomic<unsigned> nextLine{0};
std::mutex keeping;

void writeText(int fd, const char* text) {
  const std::size_t size = std::strlen(text);
  if (size > 0 && ::write(fd, text, size) < 0) return;
}

void writeNumber(int fd, int number) {
  char digits[16];
  // Digits fill the buffer from its end: 11 puts '1' at 14, then at 13, and the text starts at 13.
  // Index 0 stays free for the sign.
  int at = sizeof(digits) - 1;
  digits[at] = '\0';
  unsigned value = static_cast<unsigned>(number < 0 ? -number : number);
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && at > 1);
  if (number < 0) digits[--at] = '-';
  writeText(fd, digits + at);
}

void onFatalSignal(int signal) {
  // A report from an earlier crash is overwritten. If the open fails, nothing is written, but the
  // signal is still raised below.
  const int fd = ::open(crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    writeText(fd, "petclient ended on signal ");
    writeNumber(fd, signal);
    writeText(fd, " (");
    writeText(fd, sigdescr_np(signal) ? sigdescr_np(signal) : "?");
    writeText(fd, ")\n\nbacktrace:\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
    writeText(fd, "\nthe last lines of the log:\n");
    const unsigned end = nextLine.load();
    // Oldest line first: with end at 45, i runs from 5 to 44, reading slots 5 to 39, then 0 to 4.
    for (unsigned i = end > kKeptLines ? end - kKeptLines : 0; i < end; ++i) {
      writeText(fd, keptLines[i % kKeptLines]);
      writeText(fd, "\n");
    }
    ::close(fd);
    writeText(STDERR_FILENO, "petclient: crashed; the crash report is in ");
    writeText(STDERR_FILENO, crashPath);
    writeText(STDERR_FILENO, "\n");
  }
  // Ends as the signal would have (status, core file).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void CrashReport::install(const std::string& path) {
  const std::size_t size = std::min(path.size(), kPathLength - 1);
  std::memcpy(crashPath, path.data(), size);
  crashPath[size] = '\0';
  // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
  void* frame[1];
  backtrace(frame, 1);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onFatalSignal);
}

void CrashReport::rememberLine(std::string_view line) {
  std::lock_guard lock(keeping);
  const unsigned at = nextLine.load();
  char* slot = keptLines[at % kKeptLines];
  const std::size_t size = std::min(line.size(), kLineLength);
  std::memcpy(slot, line.data(), size);
  slot[size] = '\0';
  // Moved on only once the text and its terminator are in the slot, so the count never includes a
  // line still being copied.
  nextLine.store(at + 1);
}

}  // namespace app
