/*
 * Counts down to the end of the 19:59 minute and looks up the level the fight opens at. The caller
 * takes the start value from secondsLeft once, and advance then lowers it from frame times and
 * derives the state from what is left.
 */
#include "app/records/Home/WorldBossCountdown.h"

#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"

#include <cmath>

namespace app {

// At 12:00:00 this gives (7 * 60 + 59) * 60 + 59 = 28799, just inside the eight-hour window; at
// 20:00:00 it gives -1, which counts as past.
std::int64_t WorldBossCountdown::secondsLeft(int hour, int minute, int second) {
  return ((19 - hour) * 60 + (59 - minute)) * 60 + (59 - second);
}

int WorldBossCountdown::openLevel(const ConfigData& config, int weekday) {
  constexpr int kOtherDays = 40;
  constexpr int kFirstStageRow = 16;
  if (!fightDay(weekday)) return kOtherDays;
  // Weekdays 1, 3 and 5 give offsets 0, 1 and 2.
  const Row row = config.row("st_limit_gate", kFirstStageRow + (weekday - 1) / 2);
  return row ? row.whole("min_level1") : kOtherDays;
}

bool WorldBossCountdown::advance(float dt) {
  if (state_ == Over) return false;
  accumulator_ += dt;
  if (accumulator_ < 1.0f) return false;
  // Every whole second of a long frame counts; the part of a second past them stays.
  const float whole = std::floor(accumulator_);
  // With 1.0 stored and a frame of 2.6 seconds, 3 seconds are counted and about 0.6 is kept.
  accumulator_ -= whole;
  left_ -= static_cast<std::int64_t>(whole);
  // Zero still belongs to the open state; the countdown is over one second later, and advance does
  // nothing from then on.
  if (left_ < 0) state_ = Over;
  else if (left_ < kWindow) state_ = Open;
  else state_ = NotOpen;
  return true;
}

std::string WorldBossCountdown::text() const { return ServerTime::secondToHHMMSS(left_); }

}  // namespace app
