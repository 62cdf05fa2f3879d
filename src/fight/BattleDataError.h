#pragma once

#include <stdexcept>
#include <string>

namespace fight {

// Bad battle data (an unknown skill or buff id, a malformed fighter record, a runaway chain of
// strike-backs). Thrown inside a battle and caught by the drivers; it never ends the process.
struct BattleDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace fight
