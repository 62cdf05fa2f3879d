/*
 * Turns the time since a march began into the icon's starting segment and the timed steps left to
 * walk; both paths leave at least one step.
 */
#include "app/records/Guilde/GuildWarMarch.h"

#include <algorithm>

namespace app {

double GuildWarMarch::totalSeconds() const {
  double total = 0;
  for (const auto& s : steps) total += s.seconds;
  return total;
}

GuildWarMarch GuildWarMarch::plan(std::int64_t now, std::int64_t start_time) {
  GuildWarMarch march;
  const std::int64_t elapsed = now - start_time;
  if (start_time == 0 || elapsed < 1) {
    march.from = 0;
    march.to = 1;
    march.fraction = 0;
    for (int p = 1; p <= kEndPoint; ++p) march.steps.push_back({p, static_cast<double>(kLegSeconds)});
    return march;
  }
  // Capped before narrowing, so a very old start time cannot overflow the int.
  const int done = static_cast<int>(std::min<std::int64_t>(elapsed / kLegSeconds, 1000));
  const int r = static_cast<int>(elapsed % kLegSeconds);
  if (done >= kEndPoint) {
    march.from = march.to = kEndPoint;
  } else {
    march.from = done;
    march.to = done + 1;
  }
  march.fraction = static_cast<double>(r) / kLegSeconds;
  // The leg under way gets only its remaining time. With 5 s elapsed, done is 2 and r is 1: the
  // icon starts halfway from 2 to 3, walks 1 s, then seven full legs, 15 s in all.
  march.steps.push_back({march.to, static_cast<double>(kLegSeconds - r)});
  for (int p = march.to + 1; p <= kEndPoint; ++p) march.steps.push_back({p, static_cast<double>(kLegSeconds)});
  return march;
}

}  // namespace app
