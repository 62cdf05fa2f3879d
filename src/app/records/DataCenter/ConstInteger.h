#pragma once

#include <optional>
#include <string_view>

namespace app {

class ConfigData;

// A constant of st_const_data read as a whole number: absent (with a warning naming the key)
// when it is not a number that fits an int, such as NaN or 1e300 from a downloaded table. Every
// constant the client uses as a count, a level or an id is read through it, never cast bare.
std::optional<int> constInteger(const ConfigData& config, std::string_view key);

}  // namespace app
