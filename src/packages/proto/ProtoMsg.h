#pragma once

#include <cstdint>
#include <string_view>

namespace packages::proto {

// Full protobuf message name ("login.CLogin") of a game command, or empty when the command is
// unknown or carries no message (the heart beats).
std::string_view ProtoMsg(std::uint32_t cmd);

// The same for the guild-battle server's commands.
std::string_view GuildBattleMsg(std::uint32_t cmd);

}  // namespace packages::proto
