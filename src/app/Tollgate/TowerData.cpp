/*
 * Merges the server's tower message with the chapter table: the table decides which chapters are
 * listed and in what order, the message fills in their progress.
 */
#include "app/Tollgate/TowerData.h"

#include "app/DataCenter/ConfigData.h"

#include <map>

namespace app {

void TowerData::setTowerData(const pro_tower::SGetTowerInfo& message, const ConfigData& config) {
  tower_ = message.tower();
  // The pointers lead into the `tower_` copy, which stays unchanged until this function ends;
  // should a chapter id come twice, the later entry wins.
  std::map<int, const pro_tower::TowerChapter*> sent;
  for (const auto& chapter : tower_.chapter_data()) sent[chapter.tower_chapter_id()] = &chapter;
  chapters_.clear();
  const auto table = config.load("st_tower_chapter");
  // Without the table the list stays empty, though `tower_` already holds the new message.
  if (!table) return;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    TowerChapterRecord record;
    record.tower_chapter_id = static_cast<int>(table->row(i).integer("config_id"));
    if (auto it = sent.find(record.tower_chapter_id); it != sent.end()) {
      const pro_tower::TowerChapter& c = *it->second;
      record.chapter_max_star = c.chapter_max_star();
      record.max_tower_id = c.max_tower_id();
      record.max_3star_tower_id = c.max_3star_tower_id();
      record.chapter_award_rewarded = c.chapter_award_rewarded();
      record.chapter_star_award_rewarded = c.chapter_star_award_rewarded();
    }
    chapters_.push_back(record);
  }
}

}  // namespace app
