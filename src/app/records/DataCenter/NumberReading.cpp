#include "app/records/DataCenter/NumberReading.h"

#include "app/records/DataCenter/Table.h"

#include "engine/base/Log.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <string>

namespace app {

namespace {

// What a cell holds, seen as a number: nothing, a number, or something that is none.
struct Seen {
  enum class What { Nothing, Whole, Real, NotANumber } what = What::Nothing;
  std::int64_t whole = 0;  // exact, for cells that store integers
  double real = 0;
};

Seen see(const Value& value) {
  switch (value.kind()) {
    case Cell::Kind::Null: return {};
    case Cell::Kind::Bool:
    case Cell::Kind::Int: return {Seen::What::Whole, value.cell().signedValue(), 0};
    case Cell::Kind::UInt: return {Seen::What::Real, 0, static_cast<double>(value.cell().unsignedValue())};
    case Cell::Kind::Double: return {Seen::What::Real, 0, value.cell().real()};
    case Cell::Kind::String: {
      const std::string_view text = value.textView();
      if (text.find_first_not_of(' ') == std::string_view::npos) return {};
      const std::optional<double> parsed = value.parsedNumber();
      if (!parsed) return {Seen::What::NotANumber};
      return {Seen::What::Real, 0, *parsed};
    }
    case Cell::Kind::List: return {Seen::What::NotANumber};
  }
  return {};
}

// Once per key and file: a table read every frame must not flood the log. Readings may run on the
// load workers and on the local server's thread, hence the lock.
bool firstReport(const std::string& place) {
  static std::mutex lock;
  static std::set<std::string, std::less<>> reported;
  const std::lock_guard<std::mutex> hold(lock);
  return reported.insert(place).second;
}

void warn(const Value& value, std::string_view file, std::string_view key, const std::string& wanted) {
  const std::string place = std::string(file) + ": " + std::string(key);
  if (!firstReport(place)) return;
  engine::logWarning(place + " is " + (value.isList() ? std::string("a list") : "\"" + value.text() + "\"") + ", not " +
                      wanted + "; read as absent");
}

}  // namespace

std::optional<std::int64_t> readWhole(const Value& value, std::int64_t lo, std::int64_t hi, std::string_view file,
                                      std::string_view key) {
  const Seen seen = see(value);
  if (seen.what == Seen::What::Nothing) return std::nullopt;
  std::optional<std::int64_t> whole;
  if (seen.what == Seen::What::Whole) {
    whole = seen.whole;
  } else if (seen.what == Seen::What::Real && seen.real == std::trunc(seen.real) && seen.real >= -0x1p63 &&
             seen.real < 0x1p63) {
    // Checked before the cast: converting NaN or a number past 64 bits is undefined.
    whole = static_cast<std::int64_t>(seen.real);
  }
  if (whole && *whole >= lo && *whole <= hi) return whole;
  warn(value, file, key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return std::nullopt;
}

std::optional<float> readFloat(const Value& value, std::string_view file, std::string_view key) {
  const Seen seen = see(value);
  if (seen.what == Seen::What::Nothing) return std::nullopt;
  const double real = seen.what == Seen::What::Whole ? static_cast<double>(seen.whole) : seen.real;
  if (seen.what != Seen::What::NotANumber && std::isfinite(real) &&
      std::fabs(real) <= static_cast<double>(std::numeric_limits<float>::max())) {
    return static_cast<float>(real);
  }
  warn(value, file, key, "a finite number within float's range");
  return std::nullopt;
}

}  // namespace app
