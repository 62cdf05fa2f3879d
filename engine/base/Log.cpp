/*
 * Filters messages by level and passes the rest to a replaceable sink or stderr, keeping its
 * settings and reported keys in one shared state without a lock.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {

struct LogState {
  LogLevel level = LogLevel::Info;
  LogSink sink;
  std::set<std::string> reported;
};

// Built on first use, so a static initialiser elsewhere can already log.
LogState& state() {
  static LogState instance;
  return instance;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::None: break;
  }
  return "";
}

void setLogLevel(LogLevel level) { state().level = level; }
LogLevel logLevel() { return state().level; }
void setLogSink(LogSink sink) { state().sink = std::move(sink); }

void log(LogLevel level, std::string_view message) {
  LogState& s = state();
  if (level < s.level || level == LogLevel::None) return;
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
}

void logOnce(LogLevel level, const std::string& key, std::string_view message) {
  // The key is recorded before the level is checked, so a filtered message uses up its key too.
  if (!state().reported.insert(key).second) return;
  log(level, message);
}

void resetLogOnce() { state().reported.clear(); }

}  // namespace engine
