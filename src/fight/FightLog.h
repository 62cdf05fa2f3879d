#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace fight {

// Debug lines of the engine. Off by default: a disabled line costs one test and no formatting.
// A sink set by the caller (client console, server log file) receives each formatted line.
class FightLog {
 public:
  static void SetSink(std::function<void(const std::string&)> sink);
  static bool Enabled();
  static void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace fight
