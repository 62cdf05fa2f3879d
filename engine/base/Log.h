#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Plain logging switched by a level. Everything goes through one sink so that tests can
// capture what was printed, and so that nothing else in the tree writes to stderr directly.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void setLogLevel(LogLevel level);
LogLevel logLevel();

// Replaces the sink; an empty function restores the default (stderr).
void setLogSink(LogSink sink);

void log(LogLevel level, std::string_view message);
// "debug", "info", "warning", "error": the tag the default sink writes before a line.
const char* logLevelName(LogLevel level);
inline void logDebug(std::string_view message) { log(LogLevel::Debug, message); }
inline void logInfo(std::string_view message) { log(LogLevel::Info, message); }
inline void logWarning(std::string_view message) { log(LogLevel::Warning, message); }
inline void logError(std::string_view message) { log(LogLevel::Error, message); }

// Reports a problem once per key (a missing image, a missing animation description), so that
// a screen drawn every frame does not flood the log.
void logOnce(LogLevel level, const std::string& key, std::string_view message);

// Forgets which keys were reported (tests, restart).
void resetLogOnce();

}  // namespace engine
