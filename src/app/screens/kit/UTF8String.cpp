/*
 * Walks a text from one first byte to the next; `len` counts the steps and `sub` turns character
 * positions into byte offsets with the same steps.
 */
#include "app/screens/kit/UTF8String.h"

#include <algorithm>

namespace app {

std::size_t UTF8String::charSize(unsigned char b) {
  if (b >= 240) return 4;
  if (b >= 224) return 3;
  if (b >= 192) return 2;
  return 1;
}

namespace {

std::size_t step(std::string_view str, std::size_t at) {
  if (at >= str.size()) return str.size();
  // A lone last byte 0xE4 announces 3 bytes, and the minimum stops the step at the text's end.
  return std::min(str.size(), at + UTF8String::charSize(static_cast<unsigned char>(str[at])));
}

}  // namespace

int UTF8String::len(std::string_view str) {
  int count = 0;
  for (std::size_t at = 0; at < str.size(); at = step(str, at)) ++count;
  return count;
}

std::string UTF8String::sub(std::string_view str, int startChar, int numChars) {
  if (numChars <= 0) return {};
  std::size_t begin = 0;
  // Start 3 takes two steps; a start beyond the end leaves `begin` at the size, which `substr`
  // still accepts.
  for (int i = 1; i < startChar; ++i) begin = step(str, begin);
  std::size_t end = begin;
  for (int i = 0; i < numChars && end < str.size(); ++i) end = step(str, end);
  return std::string(str.substr(begin, end - begin));
}

}  // namespace app
