#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// One row of a stage's story (st_story).
struct StoryRow {
  int story_id = 0;
  int apear_scene = 1;  // the wave it acts in
  int story_type = 0;   // 1 text, 2 enter, 3 leave, 4 forced end, 5 end on a death, 6-9 locks
  int arg1 = 0;         // the engine round; 99 = when the wave is won
  int arg2 = 0;         // side: 0 the player's, else the enemy's (texts: portrait on the left / right)
  int arg3 = 0;         // battle position (texts: portrait id)
  std::string text;     // string_arg3
};

// The story rows a battle still has to play, in story_id order, and what the step loop must do
// before each engine step and at the end of each wave.
class BattleStories {
 public:
  static constexpr int kWaveWonRound = 99;

  struct Decision {
    enum Kind { Go, Text, ForcedEnd } kind = Go;
    StoryRow row;
  };

  // The rows of `stage`, sorted by story_id; none for stage 0.
  static BattleStories forStage(const ConfigData& config, std::int64_t stage);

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
