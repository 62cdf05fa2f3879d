#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

// Collects what is logged while it lives; when it goes, the log writes to its usual place again,
// at the default level.
struct CapturedLog {
  std::vector<std::string> lines;
  CapturedLog() {
    engine::setLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::resetLogOnce();
  }
  ~CapturedLog() {
    engine::setLogSink({});
    engine::setLogLevel(engine::LogLevel::Info);
  }
};
