#include "fight/FightLog.h"

#include <cstdio>
#include <utility>

namespace fight {

namespace {
// One sink per thread, so battles run on several server threads do not share one log.
thread_local std::function<void(const std::string&)> g_sink;
// Whether g_sink holds a sink. Asked before every debug line of a battle: a plain flag is read
// without the set-up check that a thread_local of a class type costs on every use.
thread_local bool g_sink_set = false;
}  // namespace

void FightLog::SetSink(std::function<void(const std::string&)> sink) {
  g_sink = std::move(sink);
  g_sink_set = static_cast<bool>(g_sink);
}

bool FightLog::Enabled() { return g_sink_set; }

int FightLog::Int(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

void FightLog::Debug(const char* format, ...) {
  if (!g_sink) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_sink(buffer);
}

}  // namespace fight
