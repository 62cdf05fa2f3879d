/*
 * Looks up enhancements by career, with null for a career that has none, and raises the levels
 * that are filled.
 */
#include "app/Church/DyChurch.h"

namespace app {

namespace {
const ChurchEnhance* find(const std::map<int, ChurchEnhance>& map, int career) {
  auto it = map.find(career);
  return it == map.end() ? nullptr : &it->second;
}

bool filled(const ChurchEnhance& e, const ChurchEnhance& cap) {
  return e.hp >= cap.hp && e.atk >= cap.atk && e.def >= cap.def && e.ats >= cap.ats && e.adf >= cap.adf;
}
}  // namespace

const ChurchEnhance* DyChurch::enhance(int career) const { return find(enhance_, career); }
const ChurchEnhance* DyChurch::tempEnhance(int career) const { return find(tempEnhance_, career); }

void DyChurch::autoFullEnhanceLevel(const ChurchEnhanceRules& rules, int playerLevel) {
  if (!rules.cap || !rules.requiredPlayerLevel) return;
  for (int career = 1; career <= kCareers; ++career) {
    auto it = enhance_.find(career);
    if (it == enhance_.end()) continue;
    ChurchEnhance& e = it->second;
    // All five values must reach the cap of the current level, while the player level is checked
    // against the next one. A career rises at most one level per call.
    if (e.level < rules.maxLevel && filled(e, rules.cap(career, e.level)) &&
        playerLevel >= rules.requiredPlayerLevel(career, e.level + 1))
      ++e.level;
  }
}

}  // namespace app
