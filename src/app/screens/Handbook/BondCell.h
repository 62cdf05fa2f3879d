#pragma once

#include "app/screens/Handbook/PetBookTexts.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <string>

namespace engine {
class ScrollView;
}

namespace app {

// One bond entry drawn into a bond cell: the cell of what the bond asks for (a pet, an
// equipment kind, a treasure or a ball) in the holder `Node_cell`, its name and its count. A
// touch on the cell leads where that thing is found (equipment only toasts: it has no source).
struct BondCellNames {
  std::string count;      // text node of the count
  std::string countText;  // "public" text of the count, one number
  std::string name;       // text node of the name
  bool qualityColour = false;  // names in the quality colour of what they name
};

void fillBondCell(UiMap& cell, const BondEntry& entry, const BondCellNames& names);

// The bond group `combinationId` as cells of `layout` on a two-column grid in `view` (emptied
// first), each at `scale`; the number of cells laid.
struct BondList {
  BondGrid grid;
  std::string layout;
  BondCellNames names;
  float scale = 1;
};
int layBondCells(engine::ScrollView& view, std::int64_t combinationId, const BondList& list);

}  // namespace app
