/*
 * Checks the log's level threshold and its once-per-key reports by comparing the captured lines,
 * in order, with an exact list.
 */
#include "engine/base/Log.h"

#include "CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, LevelFiltersAndOnceReportsOncePerKey) {
  CapturedLog captured;
  engine::setLogLevel(engine::LogLevel::Warning);
  engine::logInfo("hidden");
  engine::logError("shown");
  engine::logOnce(engine::LogLevel::Error, "img:a.png", "missing a.png");
  // Repeats the key just reported, so the expected list holds "missing a.png" once.
  engine::logOnce(engine::LogLevel::Error, "img:a.png", "missing a.png");
  engine::logOnce(engine::LogLevel::Error, "img:b.png", "missing b.png");
  EXPECT_EQ(captured.lines, (std::vector<std::string>{"shown", "missing a.png", "missing b.png"}));
}

}  // namespace
