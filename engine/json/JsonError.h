#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <simdjson.h>

namespace engine::json {

// A place in a text, counted from 1; columns count bytes.
struct TextPlace {
  int line = 1;
  int column = 1;
};
TextPlace placeOf(std::string_view text, std::size_t offset);

// "<what> at line L, column C" for the byte at `offset` of `text`.
std::string describeAt(std::string_view text, std::size_t offset, std::string_view what);

// Why simdjson refused `text`, in words, with the place. `location` is where the reader stood
// when it met the error, or null. Errors simdjson finds before any reading (invalid UTF-8,
// a control character or an open quote in a text, an unclosed list) come without a place; a
// scan of the text finds it.
std::string describeError(std::string_view text, simdjson::error_code error, const char* location);

// Walks the whole text with the on-demand reader and describes its first error; empty when the
// text is valid JSON. For callers of the DOM parser, which reports no place.
std::string findError(simdjson::padded_string_view text);

}  // namespace engine::json
