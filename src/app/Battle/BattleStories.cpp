/*
 * Works through a stage's story rows as a queue: check takes them from the front, endRows from any
 * place in it.
 */
#include "app/Battle/BattleStories.h"

#include "fight/BattleEnums.h"


namespace app {

namespace {

int campOf(int side) { return side == 0 ? fight::CAMPTYPE::OUR : fight::CAMPTYPE::PEER; }

}  // namespace

BattleStories::BattleStories(std::optional<std::vector<StoryRow>> rows) {
  if (rows) rows_.assign(rows->begin(), rows->end());
}

BattleStories::Decision BattleStories::check(int round, int wave) {
  while (!rows_.empty()) {
    // A copy, because the row is popped while its fields are still needed.
    const StoryRow row = rows_.front();
    if (row.apear_scene != wave) return {};
    // Dropped before the round test, so these rows never hold back later ones of their wave.
    if (row.story_type == 6 || row.story_type == 7) {
      rows_.pop_front();
      continue;
    }
    if (row.arg1 != round) return {};
    rows_.pop_front();
    switch (row.story_type) {
      case 1: return {Decision::Text, row};
      case 4: return {Decision::ForcedEnd, row};
      // A later row of this type replaces the earlier fighter.
      case 5: holyCup_ = std::pair{row.arg3, campOf(row.arg2)}; continue;
      default: continue;  // fighters entering or leaving and the skill locks show nothing here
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
