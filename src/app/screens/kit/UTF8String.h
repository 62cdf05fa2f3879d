#pragma once

#include <string>
#include <string_view>

namespace app {

// Counts and cuts UTF-8 texts by characters. A character's size comes from its first byte;
// stray continuation bytes count as one-byte characters and a last character cut short still
// counts, so any byte string is handled without reading past its end.
class UTF8String {
 public:
  static int len(std::string_view str);
  // `numChars` characters from character `startChar` (counted from 1; below 1 starts at the
  // first); empty for numChars <= 0 or a start beyond the end.
  static std::string sub(std::string_view str, int startChar, int numChars);
  static std::size_t charSize(unsigned char firstByte);
};

}  // namespace app
