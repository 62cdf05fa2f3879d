#include "app/Battle/BattleStories.h"

#include "app/DataCenter/ConfigData.h"

#include "fight/BattleEnums.h"

#include <algorithm>

namespace app {

namespace {

int campOf(int side) { return side == 0 ? fight::CAMPTYPE::OUR : fight::CAMPTYPE::PEER; }

}  // namespace

BattleStories BattleStories::forStage(const ConfigData& config, std::int64_t stage) {
  BattleStories stories;
  if (stage == 0) return stories;
  auto table = config.load("st_story");
  if (!table) return stories;
  std::vector<StoryRow> rows;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    if (row.integer("tollgate_id") != stage) continue;
    rows.push_back({static_cast<int>(row.integer("story_id")), static_cast<int>(row.integer("apear_scene")),
                    static_cast<int>(row.integer("story_type")), static_cast<int>(row.integer("arg1")),
                    static_cast<int>(row.integer("arg2")), static_cast<int>(row.integer("arg3")),
                    row.text("string_arg3")});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const StoryRow& a, const StoryRow& b) { return a.story_id < b.story_id; });
  stories.rows_.assign(rows.begin(), rows.end());
  return stories;
}

BattleStories::Decision BattleStories::check(int round, int wave) {
  while (!rows_.empty()) {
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
      case 4: return {Decision::ForcedEnd, row};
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
