#pragma once

#include <string>
#include <string_view>

namespace app {

// On a fatal signal (a crash, an abort) the client writes a crash file: the signal, a backtrace and
// the last lines of its log, says on the terminal where it is, and ends as the signal would. The
// handler only writes what was prepared before (the file's name, the lines kept as they were
// logged), as a signal handler may.
class CrashReport {
 public:
  // Takes the fatal signals from now on; the crash file will be `path`.
  static void install(const std::string& path);
  // Keeps a log line for the crash file (the last 40 are kept).
  static void rememberLine(std::string_view line);
};

}  // namespace app
