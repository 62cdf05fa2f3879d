#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points. Malformed or truncated sequences become U+FFFD each, so a
// bad text from a table or the server still lays out and draws instead of failing.
std::u32string decodeUtf8(std::string_view text);
// The same into `out` (replacing what it held), so a caller can keep one buffer.
void decodeUtf8(std::string_view text, std::u32string& out);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codepoint);

// East Asian wide characters: each one is a line-break opportunity and is drawn full width.
// Inline: text layout asks it of every character, and most are below the first wide range.
inline bool isWideCharacter(char32_t c) {
  if (c < 0x1100) return false;
  return (c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine
