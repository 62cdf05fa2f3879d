#pragma once

#include <string>
#include <string_view>

namespace app {

// The player texts of the running client, for code that draws nothing (rules, records) as well
// as for the screens. Before the client starts, and after it stops, every text reads as "", so
// a rule tested on its own never needs the texts loaded.
const std::string& kitText(std::string_view group, std::string_view key);
const std::string& kitText(std::string_view name);
const std::string& kitItem(std::string_view list, long long index);
// An entry of a list inside a group ("handBook", "color", 6).
const std::string& kitItem(std::string_view group, std::string_view list, long long index);

}  // namespace app
