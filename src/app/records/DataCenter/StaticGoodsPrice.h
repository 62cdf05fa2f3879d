#pragma once

#include <cstdint>
#include <vector>

namespace app {

// The price of the k-th purchase (k from 1) of a static shop's goods: ceil(multiplier x price),
// the multiplier being `price_change`[i] for the last position i of `price_buy_times` whose
// value is at most k (the first when none is; with fewer multipliers than steps the last one
// goes on applying). The client shows it and the local server takes it, from this one rule.
std::int64_t staticGoodsPrice(const std::vector<double>& buyTimes, const std::vector<double>& priceChange, double price,
                              std::int64_t ordinal);

// ceil(factor x price) for a multiplier the table writes as a decimal ("1.1"): the factor is read
// back as the shortest decimal text that gives the same double, and the product is taken in
// whole numbers, so 1.1 x 100 is 110 and 2.2 x 11000000 is 24200000 however large the price.
// A factor with more than nine decimals, or a price that is not whole, takes the nearest double.
std::int64_t ceilOfDecimalTimes(double factor, double price);

}  // namespace app
