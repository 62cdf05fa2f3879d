#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class CallCtrl;
class ConfigData;
class ServerTime;
class ModelLoader;

// What the draw screens read of the running client; each is null while no client runs.
CallCtrl* callCtrl();
const ConfigData* callTables();
const ServerTime* callServerTime();
// Items of type ITEM held (diamonds and gold included).
std::int64_t heldItem(std::int64_t itemId);
// The shortage text of an item: its name followed by "not enough to draw".
std::string shortageText(std::int64_t itemId);
int playerLevel();
// A text of the machines' group.
const std::string& thomasText(std::string_view key);
// Prices the player cannot pay are red, the others white.
inline constexpr engine::Color3B kShortPrice{255, 0, 0}, kPayablePrice{255, 255, 255};
int playerVipLevel();
// The models and effects of the draw screens; missing files give their stand-ins.
ModelLoader callModels();
std::int64_t playerDiamonds();
// Sends a summoning draw with the waiting overlay.
void sendSummon(const std::string& lotteryType);
void sendLimitSummon(int configId);

}  // namespace app
