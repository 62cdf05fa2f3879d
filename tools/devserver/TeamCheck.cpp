/*
 * Checks a team in one pass and stops at the first bad entry; an empty team passes, and without a
 * `holds` function ownership is not checked.
 */
#include "TeamCheck.h"

#include <set>

namespace devserver {

bool namesHeldServants(const std::vector<NamedServant>& team, int maxPlace, const std::function<bool(std::int64_t staticId)>& holds) {
  std::set<int> places;
  std::set<std::int64_t> servants;
  for (const auto& servant : team) {
    if (servant.place < 1 || servant.place > maxPlace || !places.insert(servant.place).second) return false;
    if (!servants.insert(servant.staticId).second) return false;
    if (holds && !holds(servant.staticId)) return false;
  }
  return true;
}

}  // namespace devserver
