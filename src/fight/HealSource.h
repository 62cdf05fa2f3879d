#pragma once

#include <optional>

namespace fight {

// Where a heal comes from. Fields left empty stay absent from the ADDHP pack.
struct HealSource {
  std::optional<int> skill_or_buff;
  std::optional<int> id;
  std::optional<int> caster_id;    // accepted, not used
  std::optional<int> caster_camp;  // accepted, not used
  std::optional<bool> is_crit;
};

}  // namespace fight
