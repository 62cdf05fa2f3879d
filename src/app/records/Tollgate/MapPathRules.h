#pragma once

#include "app/records/Tollgate/MapPathTable.h"

#include <map>
#include <string>
#include <vector>

namespace app {

// What a background's table must hold: its stage count, the stages followed by a chest, where
// the avatar enters and where the last stage stands, and how long a stage-to-stage walk lasts
// (with the keys that take another time).
struct MapPathSummary {
  int stages = 0;
  std::vector<int> chestStages;
  MapPathPoint entry;
  MapPathPoint lastStage;
  double secondsPerWalk = 1.0;
  std::map<int, double> walkSecondsByKey;
};

// Every rule a table obeys, checked against its summary: keys without gaps, chest keys in pairs,
// list lengths, walks chained end to start, facing codes that follow the segments, segments that
// are level, upright or barely sloped and never lead left, walk and chest-detour times, walking
// pace, bounds and the coordinate grid. The problems found, each naming its key; empty when the
// table is sound.
std::vector<std::string> checkMapPathTable(const MapPathTable& table, const MapPathSummary& summary);

}  // namespace app
