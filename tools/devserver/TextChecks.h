#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace devserver {

// The letters of a UTF-8 text (its bytes that start a character), as names and lines are
// measured against their limits.
inline std::size_t utf8Letters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Whether a text holds control characters; line feeds pass when `lineFeedsAllowed` is set.
inline bool hasControlCharacters(const std::string& text, bool lineFeedsAllowed) {
  return std::any_of(text.begin(), text.end(), [lineFeedsAllowed](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && !(lineFeedsAllowed && u == '\n')) || u == 0x7F;
  });
}

}  // namespace devserver
