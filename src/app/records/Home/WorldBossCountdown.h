#pragma once

#include <cstdint>
#include <string>

namespace app {

class ConfigData;

// The home screen's world-boss countdown: the seconds left until 19:59:59 of the server day,
// counted down by the seconds of real time the frames add up to (not read again from the clock). The button shows
// while the fight lies less than eight hours ahead.
class WorldBossCountdown {
 public:
  enum State { NotOpen = 0, Open = 1, Over = 2 };
  static constexpr std::int64_t kWindow = 8 * 3600;

  // Seconds from the server's time of day to 19:59:59.
  static std::int64_t secondsLeft(int hour, int minute, int second);
  // The fight takes place on Mondays, Wednesdays and Fridays (Monday = 1).
  static bool fightDay(int weekday) { return weekday == 1 || weekday == 3 || weekday == 5; }
  // The level from which the world boss opens on that weekday: the first level of its stage
  // row of the day (st_limit_gate 16, 17, 18 on fight days), 40 on other days or without a row.
  static int openLevel(const ConfigData& config, int weekday);

  explicit WorldBossCountdown(std::int64_t left) : left_(left) {}

  bool shownAtStart() const { return left_ > 0 && left_ < kWindow; }
  // Adds frame time; true when a second or more passed (the first call always ticks).
  bool advance(float dt);

  State state() const { return state_; }
  std::int64_t left() const { return left_; }
  std::string text() const;

 private:
  std::int64_t left_;
  float accumulator_ = 1.0f;
  State state_ = NotOpen;
};

}  // namespace app
