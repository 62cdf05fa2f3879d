#pragma once

#include "packages/proto/CommandTable.h"

// Command numbers of the game-server protocol. Written by name everywhere (game_cmd::CLogin);
// the numbers live only in GameCmdList.inc, in one block per protocol module.
namespace game_cmd {
#define PET_GAME_CMD(name, number, package, push) inline constexpr std::uint32_t name = number;
#define PET_GAME_MARK(name, number) inline constexpr std::uint32_t name = number;
#include "packages/proto/GameCmdList.inc"
#undef PET_GAME_CMD
#undef PET_GAME_MARK
}  // namespace game_cmd

namespace packages::proto {
const CommandTable& gameCommands();
}
