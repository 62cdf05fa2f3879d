#pragma once

#include <optional>
#include <string_view>

namespace app {

// Whether a text reads as a number: decimal or hexadecimal ("0x" prefix), with blanks around.
std::optional<long long> readsAsNumber(std::string_view text);

// What the association name rule finds wrong with a name for creating or renaming, checked by
// the client before sending and by the server on receipt.
enum class GuildNameFault { None, Number, Empty };
GuildNameFault guildNameFault(std::string_view name);

}  // namespace app
