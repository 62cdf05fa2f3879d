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
  // A battle number for a "%d" field, saturated: numbers of bad data may be out of range.
  static int Int(double value);
};

}  // namespace fight

// Formats and writes a debug line only when a sink is set: the arguments are not even
// evaluated otherwise.
#define FIGHT_DEBUG(...)                                          \
  do {                                                            \
    if (::fight::FightLog::Enabled()) ::fight::FightLog::Debug(__VA_ARGS__); \
  } while (0)

namespace fight {

}  // namespace fight
