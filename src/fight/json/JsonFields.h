/*
 * Shared readers for single JSON values that throw BattleDataError with the place named by `what`.
 * Given decides whether a value is there; the Optional forms ask it first and then use the strict
 * Number or WholeNumber.
 */
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fight/BattleDataError.h"

namespace fight::json_fields {

// Absent, null and false all mean "not given", as in the stored battle records.
inline bool Given(const nlohmann::json& object, const char* key) {
  // Zero, an empty text and an empty list do count as given.
  auto it = object.find(key);
  return it != object.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

inline double Number(const nlohmann::json& value, const std::string& what) {
  if (!value.is_number()) throw BattleDataError(what + " is not a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) throw BattleDataError(what + " is not a finite number");
  return number;
}

inline int WholeNumber(const nlohmann::json& value, const std::string& what) {
  const double number = Number(value, what);
  // 3.0 passes and 3.5 does not. The 2.0e9 bound lies below the int limit of 2147483647, so the
  // cast below is defined.
  if (number != std::floor(number) || std::fabs(number) > 2.0e9) throw BattleDataError(what + " is not a whole number");
  return static_cast<int>(number);
}

inline std::optional<double> OptionalNumber(const nlohmann::json& object, const char* key, const std::string& what) {
  if (!Given(object, key)) return std::nullopt;
  return Number(object.at(key), what + "." + key);
}

inline std::optional<int> OptionalWhole(const nlohmann::json& object, const char* key, const std::string& what) {
  if (!Given(object, key)) return std::nullopt;
  return WholeNumber(object.at(key), what + "." + key);
}

}  // namespace fight::json_fields
