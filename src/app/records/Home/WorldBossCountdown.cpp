#include "app/records/Home/WorldBossCountdown.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/base/ServerTime.h"

namespace app {

std::int64_t WorldBossCountdown::secondsLeft(int hour, int minute, int second) {
  return ((19 - hour) * 60 + (59 - minute)) * 60 + (59 - second);
}

int WorldBossCountdown::openLevel(const ConfigData& config, int weekday) {
  constexpr int kOtherDays = 40;
  constexpr int kFirstStageRow = 16;
  if (!fightDay(weekday)) return kOtherDays;
  const Row row = config.row("st_limit_gate", kFirstStageRow + (weekday - 1) / 2);
  return row ? static_cast<int>(row.integer("min_level1")) : kOtherDays;
}

bool WorldBossCountdown::advance(float dt) {
  if (state_ == Over) return false;
  accumulator_ += dt;
  // Sixty frames of 1/60 s add up to a hair under 1 in float: without the slack every second
  // would take a frame more.
  constexpr float kSlack = 1e-4f;
  if (accumulator_ + kSlack < 1.0f) return false;
  accumulator_ = 0;
  --left_;
  if (left_ < 0) state_ = Over;
  else if (left_ < kWindow) state_ = Open;
  else state_ = NotOpen;
  return true;
}

std::string WorldBossCountdown::text() const { return ServerTime::secondToHHMMSS(left_); }

}  // namespace app
