/*
 * Reads single constants through ConfigData's constant row and passes the raw value to the checked
 * number readers, so callers get a usable number or nothing.
 */
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/NumberReading.h"

namespace app {

namespace {

constexpr std::string_view kConstants = "st_const_data";

}  // namespace

std::optional<int> constInteger(const ConfigData& config, std::string_view key, int lo, int hi) {
  const std::optional<std::int64_t> value = readWhole(config.constRow(key)["value"], lo, hi, kConstants, key);
  if (!value) return std::nullopt;
  // Both bounds are ints, so a value within them fits the narrower type.
  return static_cast<int>(*value);
}

std::optional<float> constFloat(const ConfigData& config, std::string_view key) {
  return readFloat(config.constRow(key)["value"], kConstants, key);
}

}  // namespace app
