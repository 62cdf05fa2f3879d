/*
 * Works through a queue of story rows and tells the battle loop what to play before a step or
 * after a won wave. `check` consumes rows from the front only, while `endRows` takes its rows from
 * anywhere in the queue.
 */
#include "app/records/Battle/BattleStories.h"

#include "app/records/Tollgate/CFightData.h"

namespace app {

BattleStories::BattleStories(std::optional<std::vector<StoryRow>> rows) {
  if (rows) rows_.assign(rows->begin(), rows->end());
}

BattleStories::Decision BattleStories::check(int round, int wave) {
  while (!rows_.empty()) {
    // Copied, not referenced, because `pop_front` destroys the queue's element before the row is
    // returned.
    const StoryRow row = rows_.front();
    if (row.apear_scene != wave) return {};
    if (row.story_type == 6 || row.story_type == 7) {
      rows_.pop_front();
      continue;
    }
    if (row.arg1 != round) return {};
    rows_.pop_front();
    switch (row.story_type) {
      case 1: return {Decision::Text, row};
      case 2: return {Decision::Enter, row};
      case 3: return {Decision::Leave, row};
      case 4: return {Decision::ForcedEnd, row};
      // Keeps the fighter id and camp for `endsOnDeath`, then goes on to the next row in the same
      // call. A later row of this type replaces the pair.
      case 5: holyCup_ = std::pair{row.arg3, CFightData::getStoryCamp(row.arg2)}; continue;
      case 8:
      case 9: continue;  // the skill unlocks are consumed at their round
      default: return {};
    }
  }
  return {};
}

std::vector<StoryRow> BattleStories::endRows(int wave) {
  std::vector<StoryRow> taken;
  std::deque<StoryRow> kept;
  for (const StoryRow& row : rows_) {
    if (row.arg1 == kWaveWonRound && row.apear_scene == wave) taken.push_back(row);
    else kept.push_back(row);
  }
  rows_ = std::move(kept);
  return taken;
}

}  // namespace app
