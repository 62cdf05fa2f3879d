#pragma once

#include "pro_tower.pb.h"

#include <cstdint>
#include <vector>

namespace app {

class ConfigData;

// One chapter of the tower as the chapter screens list it; award states 0 claimed,
// 1 claimable, 2 not yet, -1 none.
struct TowerChapterRecord {
  int tower_chapter_id = 0;
  int chapter_max_star = 0;
  int max_tower_id = 0;
  int max_3star_tower_id = 0;
  int chapter_award_rewarded = 2;
  int chapter_star_award_rewarded = 2;
};

// The chapter tower as the server last told it.
class TowerData {
 public:
  const pro_tower::TowerInfo& tower() const { return tower_; }
  // One record per chapter of the table, in table order; chapters the server did not mention
  // have nothing won and nothing to claim yet.
  const std::vector<TowerChapterRecord>& chapters() const { return chapters_; }

  void setTowerData(const pro_tower::SGetTowerInfo& message, const ConfigData& config);

  // The trial-tower battle of the strategy hub.
  std::int64_t monster_group = 0;
  bool is_from_battle = false;

  void reset() { *this = TowerData(); }

 private:
  pro_tower::TowerInfo tower_;
  std::vector<TowerChapterRecord> chapters_;
};

}  // namespace app
