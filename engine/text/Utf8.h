#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points. Malformed or truncated sequences become U+FFFD each, so a
// bad text from a table or the server still lays out and draws instead of failing.
std::u32string decodeUtf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codepoint);

// East Asian wide characters: each one is a line-break opportunity and is drawn full width.
bool isWideCharacter(char32_t codepoint);

}  // namespace engine
