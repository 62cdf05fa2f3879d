/*
 * Turns numbers, times and attribute values into short player texts, and holds small rules for
 * channels, crits, colours and number lists. The functions are free and keep no changing state;
 * wording comes from the Language passed in and calendar fields from the DeviceClock. Input
 * outside a function's range mostly yields an empty text, 0 or a default instead of an error.
 */
#include "app/base/SharedTexts.h"

#include "app/base/DeviceClock.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/TextFormat.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {

// floor(n / unit) / 10 with one decimal, cut rather than rounded.
std::string tenths(long long amount, long long unit, const char* suffix) {
  const long long t = amount / unit;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lld.%lld%s", t / 10, t % 10, suffix);
  return buffer;
}

}  // namespace

bool isChina(int platform) { return platform < 100; }
bool isShowLOGO(int platform) { return platform == 0 || platform == 117; }

// The unit handed to tenths is a tenth of the one the suffix names, which leaves one digit for the
// decimal. Below channel 100, 12345 / 1000 = 12 gives "1.2萬"; from it on, 1999 / 100 = 19 gives
// "1.9k". Smaller and negative amounts are written out in full.
std::string getCurrencyString(long long amount, int platform) {
  if (isChina(platform)) {
    if (amount >= 100000000) return tenths(amount, 10000000, "億");
    if (amount >= 10000) return tenths(amount, 1000, "萬");
  } else {
    if (amount >= 1000000) return tenths(amount, 100000, "m");
    if (amount >= 1000) return tenths(amount, 100, "k");
  }
  return std::to_string(amount);
}

std::string getAttrString(int attributeId, long long value) {
  char buffer[48];
  if (attributeId >= 1 && attributeId <= 3) {
    std::snprintf(buffer, sizeof buffer, "%lld", value);
  } else if (value % 10 == 0) {
    // Whole percentages drop the decimal: 120 gives "12%", 125 gives "12.5%".
    std::snprintf(buffer, sizeof buffer, "%lld%%", value / 10);
  } else {
    std::snprintf(buffer, sizeof buffer, "%0.1f%%", static_cast<double>(value) / 10);
  }
  return buffer;
}

std::string getAttrStringAndDes(const Language& texts, int attributeId, long long value) {
  return texts.item("Attr_Name", attributeId) + ":" + getAttrString(attributeId, value);
}

namespace {

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[(month - 1 + 12) % 12];
}

}  // namespace

std::string getBeforeTimeDes(const Language& texts, const DeviceClock& calendar, std::int64_t now, std::int64_t past) {
  const CalendarRecord a = calendar.local(now);
  const CalendarRecord b = calendar.local(past);
  // Field by field with borrowing, as in written subtraction: 23:59 on 31 December to 00:01 on
  // 1 January is two minutes, not a year.
  int diff[] = {a.year - b.year, a.month - b.month, a.day - b.day, a.hour - b.hour, a.min - b.min, a.sec - b.sec};
  // A day borrowed from the month is worth the length of the month before the current one, which
  // in January is December of the previous year. From 27 February to 1 March 2023 at the same
  // hour, the days are 1 - 27 + 28 = 2 and the month difference drops to 0.
  const int previousMonth = a.month == 1 ? 12 : a.month - 1;
  const int carry[] = {0, 12, daysInMonth(a.month == 1 ? a.year - 1 : a.year, previousMonth), 24, 60, 60};
  // Runs from seconds up to months, so that a borrow is already counted when the next larger field
  // is tested. The year has nothing to borrow from; if it ends up negative, `past` lies after
  // `now` and the text is empty.
  for (int i = 5; i > 0; --i) {
    if (diff[i] < 0) {
      diff[i] += carry[i];
      --diff[i - 1];
    }
  }
  if (diff[0] < 0) return {};
  for (int i = 0; i < 6; ++i) {
    // Texts are numbered from 1 for years to 6 for seconds. Equal times leave no field above 0 and
    // give an empty text.
    if (diff[i] > 0) return fillText(texts.item("BeforeTime", i + 1), {static_cast<long long>(diff[i])});
  }
  return {};
}

std::string PetRomanNumber(int number) {
  static const char* const numerals[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ"};
  return number >= 1 && number <= 9 ? numerals[number - 1] : "";
}

long long getCritNumber(long long number, int critType) {
  switch (critType) {
    // Integer division cuts the half: 5 becomes 2.
    case 1: return number / 2;
    case 2: return number;
    case 3: return number * 2;
    case 4: return number * 5;
    case 5: return number * 10;
    default: return 0;
  }
}

engine::Color3B getCritColor(int critType) {
  if (critType == 0) return engine::Color3B{0, 0, 0};
  // Crit types use the quality colour one number higher; type 0 is answered above without a
  // lookup.
  const Rgb c = IconPath::getQualityColor(critType + 1);
  return engine::Color3B{c.r, c.g, c.b};
}

engine::Color3B toColor3B(std::optional<long long> number) {
  if (!number) return engine::Color3B{255, 255, 255};
  const long long n = *number;
  // 0xFF8000 becomes 255, 128, 0; bits above the lowest 24 are ignored.
  return engine::Color3B{static_cast<std::uint8_t>((n >> 16) & 0xFF), static_cast<std::uint8_t>((n >> 8) & 0xFF),
                         static_cast<std::uint8_t>(n & 0xFF)};
}

int getArrayIndex(const std::vector<long long>& ascending, long long n) {
  int index = 1;
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    // For {10, 20, 30}, 25 gives 2. A result of 1 can mean either that the first element fits or
    // that none does, as with 5.
    if (ascending[i] <= n) index = static_cast<int>(i) + 1;
  }
  return index;
}

std::vector<long long> strToArray(std::string_view text) {
  std::vector<long long> numbers;
  std::size_t start = 0;
  // The <= admits one more round for an empty text or after a trailing comma; its empty part fails
  // to parse and adds nothing.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    long long value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A part counts only if all of it is a number in range, so "1,,2x,3" gives {1, 3}. Dropped
    // parts leave no gap, and later numbers move forward.
    if (error == std::errc() && end == part.data() + part.size()) numbers.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return numbers;
}

}  // namespace app
