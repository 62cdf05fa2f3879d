#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct GuildWarRankEntry {
  int icon_id = 0;
  std::string player_name;
  std::int64_t guild_id = 0;
  std::int64_t score = 0;
};

// The war's top five players by score with the diamonds of their rank; a tap outside removes it.
class GuildWarScoreRankLayer : public UILayer {
 public:
  static constexpr float CELL_H = 90;
  static constexpr int kShown = 5;
  static int diamondsOfRank(int rank);

  explicit GuildWarScoreRankLayer(const std::vector<GuildWarRankEntry>& rankInfos);
  std::vector<UiMap>& rows() { return rows_; }

 private:
  std::vector<UiMap> rows_;
};

// The forts each association holds at a settlement; a tap outside or its close button removes it.
class GuildWarTimeResult : public UILayer {
 public:
  struct Fort {
    int fort_id = 0;
    std::int64_t guild_id = 0;
  };
  explicit GuildWarTimeResult(const std::vector<Fort>& fort_infos);
  // The report's four lines.
  static std::string reportText(const std::vector<Fort>& fort_infos);
};

}  // namespace app
