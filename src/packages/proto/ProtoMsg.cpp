/*
 * Both lookups return a view into a static command table, not a copy, so the caller may keep it.
 * An unknown number and a command without a message look the same: empty.
 */
#include "packages/proto/ProtoMsg.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"

namespace packages::proto {

namespace {
std::string_view messageOf(const CommandTable& table, std::uint32_t cmd) {
  const CommandInfo* info = table.byNumber(cmd);
  return info ? std::string_view(info->fullMessageName) : std::string_view();
}
}  // namespace

std::string_view ProtoMsg(std::uint32_t cmd) { return messageOf(gameCommands(), cmd); }

std::string_view GuildBattleMsg(std::uint32_t cmd) { return messageOf(battleCommands(), cmd); }

}  // namespace packages::proto
