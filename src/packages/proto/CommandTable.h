#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace packages::proto {

// One command of a server protocol: its name, its number on the wire, the protobuf package of
// its message ("" when the command carries no message) and whether the server sends it unasked.
struct CommandInfo {
  std::string_view name;
  std::uint32_t number;
  std::string_view package;
  bool push;
  // "<package>.<name>", or empty when the command has no message.
  std::string fullMessageName;
};

// Lookup over one protocol's commands (markers are not commands).
class CommandTable {
 public:
  explicit CommandTable(std::vector<CommandInfo> commands);
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  const std::vector<CommandInfo>& all() const { return commands_; }
  const CommandInfo* byNumber(std::uint32_t number) const;
  const CommandInfo* byName(std::string_view name) const;

 private:
  std::vector<CommandInfo> commands_;
  std::unordered_map<std::uint32_t, const CommandInfo*> byNumber_;
  std::unordered_map<std::string_view, const CommandInfo*> byName_;
};

}  // namespace packages::proto
