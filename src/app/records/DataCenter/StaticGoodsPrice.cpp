/*
 * Prices a purchase in two steps: the ordinal selects a multiplier, then the product is rounded up
 * in whole numbers where the inputs allow it.
 */
#include "app/records/DataCenter/StaticGoodsPrice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

std::int64_t ceilOfDecimalTimes(double factor, double price) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, factor, std::chars_format::fixed);
  const std::string_view written(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
  const auto dot = written.find('.');
  const std::size_t decimals = dot == std::string_view::npos ? 0 : written.size() - dot - 1;
  // These limits keep the product within 128 bits: at most 1e15 for the factor's digits times 1e15
  // for the price. A failed conversion leaves the text empty and also ends here.
  if (written.empty() || factor < 0 || price < 0 || decimals > 9 || factor > 1e6 || std::floor(price) != price || price > 1e15)
    return static_cast<std::int64_t>(std::ceil(factor * price));
  __int128 numerator = 0, denominator = 1;
  for (char c : written) {
    if (c == '.') continue;
    numerator = numerator * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < decimals; ++i) denominator *= 10;
  // For 1.1 x 25 the numerator is 11 and the denominator 10, so (275 + 9) / 10 gives 28.
  const __int128 product = numerator * static_cast<__int128>(price);
  return static_cast<std::int64_t>((product + denominator - 1) / denominator);
}

std::int64_t staticGoodsPrice(const std::vector<double>& buyTimes, const std::vector<double>& priceChange, double price,
                              std::int64_t ordinal) {
  std::size_t index = 1;  // position (from 1) of the last step that is at most the ordinal
  // Steps 1, 5, 10 with ordinal 7 give index 2.
  for (std::size_t i = 0; i < buyTimes.size(); ++i)
    if (buyTimes[i] <= static_cast<double>(ordinal)) index = i + 1;
  const double factor = priceChange.empty() ? 1 : priceChange[std::min(index, priceChange.size()) - 1];
  return ceilOfDecimalTimes(factor, price);
}

}  // namespace app
