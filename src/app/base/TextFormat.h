#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace app {

// One value for a placeholder of a player text.
using TextArg = std::variant<long long, double, std::string>;

// Fills the placeholders of a text that comes from data (%d, %s, %f with optional flags, width
// and precision, and %% for a percent sign), in the order they stand. The text is never handed
// to printf as a format: a placeholder whose value is missing or of the wrong kind stays in the
// text as written, and unknown conversions are copied unchanged, so a bad text cannot read
// arguments that were not given.
std::string fillText(std::string_view text, std::span<const TextArg> args);
std::string fillText(std::string_view text, std::initializer_list<TextArg> args);

}  // namespace app
