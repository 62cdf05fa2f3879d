#pragma once

#include "app/records/DataCenter/Table.h"

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class DyDataManager;

// Reads of the data model and the icon rules shared by the kit's cells and notice popups.
// Every read is safe while no player is loaded: it finds nothing.
DyDataManager* kitModel();
Row kitRow(std::string_view table, std::int64_t id);
Row kitDoubleRow(std::string_view table, std::int64_t a, std::int64_t b);
double kitConst(std::string_view key);
int kitPlayerLevel();
engine::Color3B kitQualityColor(int quality);
// Head pictures follow the iOS folder switch of the running icon rules.
std::string kitHeadIcon(int iconId);
std::string kitHeadIconBZ(int iconId);
// A pet's name as the cells write it: the player's own character carries the player's name.
std::string kitPetName(std::int64_t staticId);

// The first node of that name below `node` (depth first), or null.
engine::Node* findBelow(engine::Node& node, std::string_view name);

// Makes a widget answer a release on it with `action` (replacing an earlier action).
void onRelease(engine::Node* node, bool swallow, std::function<void()> action);

}  // namespace app
