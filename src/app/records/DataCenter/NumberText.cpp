/*
 * A zero of either sign prints as 0, never as -0.
 */
#include "app/records/DataCenter/NumberText.h"

#include <cstdio>

namespace app {

std::string numberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14g", value == 0 ? 0.0 : value);
  return buffer;
}

}  // namespace app
