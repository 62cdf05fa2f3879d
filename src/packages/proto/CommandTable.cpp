/*
 * Keeps the commands in one vector, with two hash maps pointing into it. The pointers hold because
 * the vector is complete before the first is taken and never changes size afterwards.
 */
#include "packages/proto/CommandTable.h"

#include <stdexcept>

namespace packages::proto {

CommandTable::CommandTable(std::vector<CommandInfo> commands) : commands_(std::move(commands)) {
  for (CommandInfo& c : commands_) {
    // Package "login" and name "CLogin" give "login.CLogin".
    if (!c.package.empty()) c.fullMessageName = std::string(c.package) + "." + std::string(c.name);
    // A number or a name given twice would make one of the commands unreachable.
    if (!byNumber_.emplace(c.number, &c).second || !byName_.emplace(c.name, &c).second)
      throw std::logic_error("command given twice: " + std::string(c.name));
  }
}

const CommandInfo* CommandTable::byNumber(std::uint32_t number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? nullptr : it->second;
}

const CommandInfo* CommandTable::byName(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace packages::proto
