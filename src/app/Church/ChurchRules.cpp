/*
 * Builds the enhancement rules as closures that look up the growth table on each call. They hold
 * the config by reference, so it must outlive them.
 */
#include "app/Church/ChurchRules.h"

#include "app/DataCenter/ConfigData.h"

#include <limits>

namespace app {

ChurchEnhanceRules churchEnhanceRules(const ConfigData& config) {
  constexpr int kUnreachable = std::numeric_limits<int>::max();
  ChurchEnhanceRules rules;
  rules.maxLevel = kUnreachable;
  rules.cap = [&config](int career, int level) {
    const Row row = config.GetDoubleArray("st_career_growup", career, level);
    return ChurchEnhance{career, level, row.integer("max_hp"), row.integer("max_atk"), row.integer("max_def"),
                         row.integer("max_ats"), row.integer("max_adf")};
  };
  rules.requiredPlayerLevel = [&config](int career, int level) {
    const Row row = config.GetDoubleArray("st_career_growup", career, level);
    // A missing row asks for the largest int as player level, which ends a career's levels, since
    // maxLevel sets no real limit.
    return row ? static_cast<int>(row.integer("player_level")) : kUnreachable;
  };
  return rules;
}

}  // namespace app
