#pragma once

#include <string>

namespace app {

// A number as the game writes it in texts: at most 14 significant digits, no trailing zeros
// (12, not 12.0; 2.5 stays 2.5).
std::string numberText(double value);

}  // namespace app
