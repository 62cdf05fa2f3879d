#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown inside the loader for bad layout data; the public entry points catch it and report
// the message, so callers only ever see an error text.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
