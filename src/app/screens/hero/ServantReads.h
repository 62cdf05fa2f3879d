#pragma once

#include "app/records/DataCenter/Define.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace app {

class ConfigData;
class DyDataManager;
class HeroData;

// What the servant tabs and popups read of the installed servant services, each safe before an
// install (nothing held, level 0, no tables).
namespace ServantReads {

DyDataManager* model();
const ConfigData* config();
// The servant of a static id, null when none is held.
HeroData* servant(std::int64_t staticId);
int playerLevel();
std::int64_t playerGold();
std::int64_t playerDiamond();
std::int64_t held(Define::Item_Type kind, std::int64_t id);
const std::string& heroText(std::string_view key);
// At tutorial step `step` the pointer leads to `target`; its tap moves the step on, tells the
// server (without waiting), runs `then` and announces the new step.
void guideStep(engine::Node* target, int step, std::function<void()> then);

}  // namespace ServantReads

}  // namespace app
