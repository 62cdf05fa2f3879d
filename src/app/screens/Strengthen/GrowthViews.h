#pragma once

namespace app {

// Registers the growth scenes by name: StrengthenPetScene, StrengthenEquipScene.
void registerGrowthViews();

}  // namespace app
