#pragma once

#include <string_view>

namespace app {

// A constant of st_const_data read as a whole number; 0 when absent or not a number that fits
// an int.
int kitConstInt(std::string_view key);

}  // namespace app
