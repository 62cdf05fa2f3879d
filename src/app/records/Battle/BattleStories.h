#pragma once

#include "app/records/DataCenter/DyStory.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The story rows a battle still has to play, in story_id order, and what the step loop must do
// before each engine step and at the end of each wave.
class BattleStories {
 public:
  static constexpr int kWaveWonRound = 99;

  struct Decision {
    // Go: the step may run. Text, Enter, Leave, ForcedEnd: the row (removed) is for the scene
    // to play; after Enter and Leave the scene checks again before the step.
    enum Kind { Go, Text, Enter, Leave, ForcedEnd } kind = Go;
    StoryRow row;
  };

  BattleStories() = default;
  // The battle's own copy of its stage's rows, in story_id order; none when the stage has none.
  explicit BattleStories(std::optional<std::vector<StoryRow>> rows);

  bool empty() const { return rows_.empty(); }
  // Before a step of wave `wave` at engine round `round`: the first row that acts now, or Go.
  // Rows of later waves or rounds hold back every row after them.
  Decision check(int round, int wave);
  // The rows shown when wave `wave` is won, taken out in order.
  std::vector<StoryRow> endRows(int wave);
  // True when a row named this fighter and its death ends the battle.
  bool endsOnDeath(int id, int camp) const { return holyCup_ && holyCup_->first == id && holyCup_->second == camp; }

 private:
  std::deque<StoryRow> rows_;
  std::optional<std::pair<int, int>> holyCup_;
};

}  // namespace app
