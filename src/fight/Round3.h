#pragma once

namespace fight {

// Rounds to three decimals exactly as printing with "%.3f" and reading back would: the exact
// binary value decides, and an exact tie goes to the even last digit. Without formatting text,
// since the result detail is refreshed at every step.
double Round3(double value);

}  // namespace fight
