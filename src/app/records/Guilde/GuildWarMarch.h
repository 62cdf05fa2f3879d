#pragma once

#include <cstdint>
#include <vector>

namespace app {

// Where a marching team stands on its route and what is left of its walk. A route has eleven
// points: the start fort (0), waypoints 1 to 9, the end fort (10); each of the ten legs takes
// 2 s, so a whole march 20 s. A march that began earlier starts where the guild-battle clock
// puts it.
struct GuildWarMarch {
  static constexpr int kMoveSeconds = 20;
  static constexpr int kLegSeconds = kMoveSeconds / 10;
  static constexpr int kEndPoint = 10;

  struct Step {
    int to = 0;            // point index the icon walks to
    double seconds = 0;    // time of the walk
  };
  // The icon is first put on the segment from point `from` to point `to` at `fraction` of it.
  int from = 0, to = 1;
  double fraction = 0;
  std::vector<Step> steps;

  double totalSeconds() const;

  // `start_time` 0, or a march not begun a whole second ago, walks the whole route.
  static GuildWarMarch plan(std::int64_t now, std::int64_t start_time);
};

}  // namespace app
