#pragma once

#include "packages/proto/CommandTable.h"

// Command numbers of the guild-battle server's protocol.
namespace battle_cmd {
#define PET_BATTLE_CMD(name, number, package, push) inline constexpr std::uint32_t name = number;
#define PET_BATTLE_MARK(name, number) inline constexpr std::uint32_t name = number;
#include "packages/proto/BattleCmdList.inc"
#undef PET_BATTLE_CMD
#undef PET_BATTLE_MARK
}  // namespace battle_cmd

namespace packages::proto {
const CommandTable& battleCommands();
}
