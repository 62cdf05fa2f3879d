#pragma once

#include "app/records/DataCenter/Table.h"

#include <string>

namespace app::HeroBaojuTexts {

// "<attribute>+<value>" lines of a servant's treasure: its base bonus, grow bonus k (1 or 2) at
// a strengthen level, and refine bonus k (1 to 3) at a refine level (3 per level).
std::string enhanceString(const Row& treasure);
std::string growString(const Row& treasure, int k, int level);
std::string refineString(int k, int level);

}  // namespace app::HeroBaojuTexts
