#pragma once

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <utility>

// What the growth screens work on: the lineup slot, pet, equipment and treasure chosen in the
// lineup (null before the player's data is there), and the small node helpers they share.
namespace app::growth_selection {

inline const TFData* selectedSlot(DyDataManager* model) { return model ? model->teamFormationData().getCurSelePet() : nullptr; }

inline const HeroData* selectedPet(DyDataManager* model) {
  const TFData* slot = selectedSlot(model);
  return slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
}

inline const EquipEntry* selectedEquip() {
  DyDataManager* model = kitModel();
  return model ? model->teamFormationData().getCurSeleEquip() : nullptr;
}

inline std::pair<const TreasureRecord*, std::int64_t> selectedTreasure(DyDataManager* model) {
  return model ? model->teamFormationData().getCurSeleTreasure() : std::pair<const TreasureRecord*, std::int64_t>{nullptr, 0};
}

// The big treasure cell of a growth page (its "FileNode_baoju").
inline void drawTreasureBigCell(UiMap& ui, const TreasureRecord* treasure) {
  if (engine::Node* big = ui.find("FileNode_baoju")) {
    UiMap cell = EquipUIHelper::initWithBigNode(big->shared_from_this());
    EquipUIHelper::setBaojuBigCell(cell, treasure);
  }
}

inline engine::NodePtr sharedNode(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

// A value shown as a whole number, its fraction dropped.
inline long long truncated(double v) { return static_cast<long long>(v); }

// The name of the i-th of a row of nodes: stem, number, tail ("Image_star_" 3 -> "Image_star_3").
inline std::string numberedName(const char* stem, int i, const char* tail = "") { return stem + std::to_string(i) + tail; }

}  // namespace app::growth_selection
