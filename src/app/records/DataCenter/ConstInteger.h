#pragma once

#include <climits>
#include <optional>
#include <string_view>

namespace app {

class ConfigData;

// A constant of st_const_data read as a whole number within [lo, hi] (an int where no range is
// given): absent, with a warning naming the key, when it is missing, not whole (3.7) or past the
// range (NaN, 1e300, 2^31 from a downloaded table). Every constant the client uses as a count, a
// level or an id is read through it, never cast bare.
std::optional<int> constInteger(const ConfigData& config, std::string_view key, int lo = INT_MIN, int hi = INT_MAX);

// A constant read as a float (a time, a scale): absent, with the warning, unless it is finite and
// within float's range.
std::optional<float> constFloat(const ConfigData& config, std::string_view key);

}  // namespace app
