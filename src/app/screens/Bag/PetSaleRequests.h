#pragma once

#include "app/records/DataCenter/BagData.h"

#include <cstdint>
#include <vector>

namespace app::pet_sale {

// The pet bag's two sale requests, sent with the waiting overlay: pets by unique id, and chip
// stacks, each sold whole. Nothing is sent for an empty list.
void sellPets(const std::vector<std::int64_t>& uniqueIds);
void sellChipStacks(const std::vector<ItemData>& stacks);

}  // namespace app::pet_sale
