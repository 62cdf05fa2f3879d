#pragma once

#include "app/records/DataCenter/Define.h"

#include "pro_item.pb.h"

#include <array>
#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;

// One slot of the decomposer: a pet (by unique id), or a whole stack of chips, materials or
// balls (by item id). Kind 0 is an empty slot.
struct DecomposeSlot {
  int kind = 0;
  std::int64_t id = 0;
  bool empty() const { return id == 0; }
  bool operator==(const DecomposeSlot&) const = default;
};
using DecomposeSlots = std::array<DecomposeSlot, 5>;

// The entries of a decomposition request, slot by slot, empty slots skipped: a pet names its
// static id and its unique id, a stack its item id twice.
std::vector<pro_item::DecomposeData> decomposeDatas(const DyDataManager& model, const DecomposeSlots& slots);

// Fills the free slots of tab 1 (idle pets of quality 2 or 3 that are not food pets, by quality
// then unique id) or tab 2 (materials by quality then id, none needed for a coming rank-up),
// never moving what is there. Returns how many were added.
int autoAdd(const DyDataManager& model, int tab, DecomposeSlots& slots);

}  // namespace app
