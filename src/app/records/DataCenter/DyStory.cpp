/*
 * Reads the st_story table and hands out its rows by stage, story id or guide step. Stage lookups
 * use a cache built on first use and kept until reset, while the other queries scan the table on
 * each call and leave the cache alone. Results are copies, so changing them does not affect the
 * cache.
 */
#include "app/records/DataCenter/DyStory.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>

namespace app {

namespace {

int column(const Row& row, const char* name) { return row.whole(name); }

StoryRow storyRow(const Row& row) {
  return {column(row, "story_id"), column(row, "apear_scene"), column(row, "story_type"), column(row, "arg1"),
          column(row, "arg2"),     column(row, "arg3"),        column(row, "arg4"),       column(row, "guide_order"),
          row.text("string_arg3")};
}

// Stable, so rows that share a story id stay in table order.
void sortByStory(std::vector<StoryRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const StoryRow& a, const StoryRow& b) { return a.story_id < b.story_id; });
}

}  // namespace

void DyStory::init() {
  // Without a config the flag stays false and a later call tries again. With one, even a table
  // that fails to load counts as done until reset.
  if (hasInit_ || !config_) return;
  storyArray_.clear();
  if (auto table = config_->load("st_story")) {
    for (std::size_t i = 0; i < table->rowCount(); ++i) {
      const Row row = table->row(i);
      storyArray_[row.integer("tollgate_id")].push_back(storyRow(row));
    }
  }
  for (auto& [stage, rows] : storyArray_) sortByStory(rows);
  hasInit_ = true;
}

void DyStory::reset() {
  hasInit_ = false;
  storyArray_.clear();
}

std::optional<std::vector<StoryRow>> DyStory::getCurStoryCfg(std::int64_t tollgateId) {
  init();
  auto it = storyArray_.find(tollgateId);
  if (it == storyArray_.end()) return std::nullopt;
  return it->second;
}

// The filter is a plain function pointer, so its lambdas cannot capture; the values to compare
// travel in a and b.
std::vector<StoryRow> DyStory::rowsWhere(bool (*keep)(const StoryRow&, int, int), int a, int b) const {
  std::vector<StoryRow> rows;
  if (!config_) return rows;
  if (auto table = config_->load("st_story")) {
    for (std::size_t i = 0; i < table->rowCount(); ++i) {
      StoryRow row = storyRow(table->row(i));
      if (keep(row, a, b)) rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<StoryRow> DyStory::addStorys(int storyId) const {
  return rowsWhere([](const StoryRow& row, int id, int) { return row.story_id == id; }, storyId, 0);
}

// Both ends are included: 3 to 5 returns stories 3, 4 and 5, and a begin above the end returns
// none.
std::vector<StoryRow> DyStory::getStorys(int beginId, int endId) const {
  auto rows = rowsWhere([](const StoryRow& row, int lo, int hi) { return row.story_id >= lo && row.story_id <= hi; },
                        beginId, endId);
  sortByStory(rows);
  return rows;
}

std::vector<StoryRow> DyStory::getStorysByNewGuide(int guideNo) const {
  auto rows = rowsWhere([](const StoryRow& row, int step, int) { return row.guide_order == step; }, guideNo, 0);
  sortByStory(rows);
  return rows;
}

}  // namespace app
