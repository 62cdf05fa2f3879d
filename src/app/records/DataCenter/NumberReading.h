#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

class Value;

// The one reading of a number that comes from a downloaded table or constant. A whole number is
// taken only when it is whole and lies within the stated range; a float only when it is finite
// and within float's range. Anything else (3.5 read as whole, NaN, +-1e300, a number past the
// range, a text that is no number, a list) reads as absent, with one warning per key and file
// naming both. A cell with nothing in it (or an empty text) reads as absent without a warning:
// tables leave the columns a row does not use empty.
std::optional<std::int64_t> readWhole(const Value& value, std::int64_t lo, std::int64_t hi, std::string_view file,
                                      std::string_view key);
std::optional<float> readFloat(const Value& value, std::string_view file, std::string_view key);

}  // namespace app
