/*
 * Expands the guild-battle command list into one table, built on the first call and shared by
 * later ones; marks expand to nothing.
 */
#include "packages/proto/BattleCmd.h"

namespace packages::proto {

const CommandTable& battleCommands() {
  static const CommandTable table({
#define PET_BATTLE_CMD(name, number, package, push) {#name, number, package, push, {}},
#define PET_BATTLE_MARK(name, number)
#include "packages/proto/BattleCmdList.inc"
#undef PET_BATTLE_CMD
#undef PET_BATTLE_MARK
  });
  return table;
}

}  // namespace packages::proto
