#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"

#include "engine/base/Log.h"

#include <cmath>
#include <limits>
#include <string>

namespace app {

std::optional<int> constInteger(const ConfigData& config, std::string_view key) {
  const Row row = config.constRow(key);
  if (!row) return std::nullopt;
  const double value = row.num("value");
  // Checked as a double first: a cast of NaN or of a number past int is undefined.
  if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    engine::logWarning("st_const_data: " + std::string(key) + " is not a whole number that fits an int; read as absent");
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace app
