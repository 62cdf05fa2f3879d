#pragma once

#include <cstdint>

namespace app {

// The place in the code a call came from, taken as a default argument:
//   void report(std::string_view text, CallerPlace where = CallerPlace::current());
// The compiler builtins behind it work in every compiler the tree is built with, unlike
// std::source_location, which some standard libraries offer only to their own compiler.
class CallerPlace {
 public:
  static constexpr CallerPlace current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                       std::uint_least32_t line = __builtin_LINE()) {
    return CallerPlace(file, function, line);
  }

  constexpr const char* file_name() const { return file_; }
  constexpr const char* function_name() const { return function_; }
  constexpr std::uint_least32_t line() const { return line_; }

 private:
  constexpr CallerPlace(const char* file, const char* function, std::uint_least32_t line)
      : file_(file), function_(function), line_(line) {}

  const char* file_;
  const char* function_;
  std::uint_least32_t line_;
};

}  // namespace app
