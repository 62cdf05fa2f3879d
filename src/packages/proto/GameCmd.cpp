/*
 * Expands the game command list into one table, built on the first call and shared afterwards;
 * marks are left out.
 */
#include "packages/proto/GameCmd.h"

namespace packages::proto {

const CommandTable& gameCommands() {
  static const CommandTable table({
#define PET_GAME_CMD(name, number, package, push) {#name, number, package, push, {}},
#define PET_GAME_MARK(name, number)
#include "packages/proto/GameCmdList.inc"
#undef PET_GAME_CMD
#undef PET_GAME_MARK
  });
  return table;
}

}  // namespace packages::proto
