#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

TEST(Log, LevelFiltersAndOnceReportsOncePerKey) {
  CapturedLog captured;
  engine::setLogLevel(engine::LogLevel::Warning);
  engine::logInfo("hidden");
  engine::logError("shown");
  engine::logOnce(engine::LogLevel::Error, "img:a.png", "missing a.png");
  engine::logOnce(engine::LogLevel::Error, "img:a.png", "missing a.png");
  engine::logOnce(engine::LogLevel::Error, "img:b.png", "missing b.png");
  EXPECT_EQ(captured.lines, (std::vector<std::string>{"shown", "missing a.png", "missing b.png"}));
}

}  // namespace
