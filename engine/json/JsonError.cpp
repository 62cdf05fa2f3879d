/*
 * Turns a simdjson failure into a sentence with a line and a column. findError reads the text with
 * the on-demand reader and walks every value, because that reader only checks what is actually
 * read. The first error goes to describeError together with the reader's position, if there is
 * one. For errors met before any reading there is none, so scanForEarlyError goes over the bytes
 * again to find the place. Either way describeAt turns the byte offset into the final message.
 */
#include "engine/json/JsonError.h"

#include <algorithm>

namespace engine::json {

namespace ondemand = simdjson::ondemand;

TextPlace placeOf(std::string_view text, std::size_t offset) {
  TextPlace place;
  offset = std::min(offset, text.size());
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

std::string describeAt(std::string_view text, std::size_t offset, std::string_view what) {
  const TextPlace place = placeOf(text, offset);
  return std::string(what) + " at line " + std::to_string(place.line) + ", column " +
         std::to_string(place.column);
}

namespace {

// Length of the valid UTF-8 sequence at `p`, 0 when it is not one (overlong forms, surrogates
// and code points past U+10FFFF included).
std::size_t utf8Length(const unsigned char* p, const unsigned char* end) {
  // The lead byte tells the length n, and min is the smallest code point that really needs n
  // bytes.
  const unsigned c = p[0];
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned min;
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000;
  else return 0;
  // Checked before the following bytes are read, so a sequence cut off by the end of the text
  // counts as invalid and nothing past `end` is touched.
  if (static_cast<std::size_t>(end - p) < n) return 0;
  // Keeps only the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
  // and 0x07 for four.
  unsigned cp = c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // The bytes C0 AF decode to 0x2F, which is below the two-byte minimum 0x80, so they are refused
  // as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

struct Found {
  std::size_t offset;
  std::string_view what;
};

// The errors simdjson reports before reading, placed by one pass over the text.
Found scanForEarlyError(std::string_view text, simdjson::error_code error) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = begin + text.size();
  const unsigned char* openQuote = nullptr;
  int depth = 0;
  bool started = false;
  for (const unsigned char* p = begin; p < end;) {
    // Only a UTF-8 error needs the decoding. Longer characters are skipped whole, while single
    // bytes go on to the tracking of quotes and brackets below.
    if (error == simdjson::UTF8_ERROR) {
      const std::size_t n = utf8Length(p, end);
      if (n == 0) return {static_cast<std::size_t>(p - begin), "invalid UTF-8"};
      if (n > 1) {
        p += n;
        continue;
      }
    }
    const unsigned char c = *p;
    if (openQuote) {
      // The byte after a backslash is skipped with it, so an escaped quote does not close the
      // text.
      if (c == '\\') {
        p += 2;
        continue;
      }
      if (c == '"') openQuote = nullptr;
      else if (c < 0x20 && error == simdjson::UNESCAPED_CHARS)
        return {static_cast<std::size_t>(p - begin), "control character in a text"};
    } else if (c == '"') {
      openQuote = p;
    } else if (c == '[' || c == '{') {
      ++depth;
      started = true;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (started && depth <= 0 && c != ' ' && c != '\n' && c != '\r' && c != '\t') {
      // The first list or object is closed here and something other than blanks follows. In "[1]
      // 2" the depth is back to 0 after the bracket, and the 2 at offset 4 is reported.
      if (error == simdjson::INCOMPLETE_ARRAY_OR_OBJECT)
        return {static_cast<std::size_t>(p - begin), "text after the end"};
    }
    ++p;
  }
  // An open text is placed at its opening quote, since the end of the file would say nothing about
  // which text was left open.
  if (openQuote) return {static_cast<std::size_t>(openQuote - begin), "unterminated text"};
  if (error == simdjson::INCOMPLETE_ARRAY_OR_OBJECT)
    return {text.size(), "the text ends before its lists and objects are closed"};
  return {text.size(), simdjson::error_message(error)};
}

// Several codes share one wording; a code without its own words falls back to simdjson's message.
std::string_view wordsFor(simdjson::error_code error) {
  switch (error) {
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE: return "bad number";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
    case simdjson::INCORRECT_TYPE: return "bad value";
    case simdjson::STRING_ERROR: return "bad escape or lone surrogate in a text";
    case simdjson::TAPE_ERROR: return "missing or extra comma, colon, bracket or key";
    case simdjson::DEPTH_ERROR: return "lists and objects nested deeper than the reader allows";
    case simdjson::EMPTY: return "the text is empty";
    default: return simdjson::error_message(error);
  }
}

bool isEarly(simdjson::error_code error) {
  return error == simdjson::UTF8_ERROR || error == simdjson::UNESCAPED_CHARS ||
         error == simdjson::UNCLOSED_STRING || error == simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
}

}  // namespace

std::string describeError(std::string_view text, simdjson::error_code error, const char* location) {
  if (isEarly(error)) {
    const Found found = scanForEarlyError(text, error);
    return describeAt(text, found.offset, found.what);
  }
  std::size_t offset = text.size();
  if (location && location >= text.data() && location <= text.data() + text.size()) {
    offset = static_cast<std::size_t>(location - text.data());
  }
  return describeAt(text, offset, wordsFor(error));
}

namespace {

// Declared ahead because walk and the two container walkers call each other.
simdjson::error_code walk(ondemand::value value, int depth);

simdjson::error_code walkArray(ondemand::array array, int depth) {
  for (auto item : array) {
    ondemand::value value;
    if (auto error = item.get(value)) return error;
    if (auto error = walk(value, depth + 1)) return error;
  }
  return simdjson::SUCCESS;
}

simdjson::error_code walkObject(ondemand::object object, int depth) {
  for (auto field : object) {
    std::string_view key;
    // Unescaping the key makes a bad escape in it show up as an error. It has to come before the
    // value, as the reader only moves forward.
    if (auto error = field.unescaped_key().get(key)) return error;
    ondemand::value value;
    if (auto error = field.value().get(value)) return error;
    if (auto error = walk(value, depth + 1)) return error;
  }
  return simdjson::SUCCESS;
}

// The walk stops short of the parser's own depth limit, which it must never reach.
constexpr int kMaxWalkDepth = static_cast<int>(simdjson::DEFAULT_MAX_DEPTH) - 8;

// The root has depth 0 and each list or object adds 1 for its members, so the check also bounds
// this recursion.
simdjson::error_code walk(ondemand::value value, int depth) {
  if (depth > kMaxWalkDepth) return simdjson::DEPTH_ERROR;
  ondemand::json_type type;
  if (auto error = value.type().get(type)) return error;
  switch (type) {
    case ondemand::json_type::array: {
      ondemand::array array;
      if (auto error = value.get_array().get(array)) return error;
      return walkArray(array, depth);
    }
    case ondemand::json_type::object: {
      ondemand::object object;
      if (auto error = value.get_object().get(object)) return error;
      return walkObject(object, depth);
    }
    // The scalars are read only for their error code; the values are dropped.
    case ondemand::json_type::number: return value.get_double().error();
    case ondemand::json_type::string: return value.get_string().error();
    case ondemand::json_type::boolean: return value.get_bool().error();
    case ondemand::json_type::null: return value.is_null().error();
  }
  return simdjson::SUCCESS;
}

}  // namespace

std::string findError(simdjson::padded_string_view text) {
  const std::string_view view(text.data(), text.length());
  // The document reads from the parser's buffers, so the parser is declared first and destroyed
  // last.
  ondemand::parser parser;
  ondemand::document document;
  if (auto error = parser.iterate(text).get(document)) return describeError(view, error, nullptr);
  auto fail = [&](simdjson::error_code error) {
    const char* location = nullptr;
    // When the reader cannot tell where it stands, null is passed on and the message points at the
    // end of the text.
    if (document.current_location().get(location)) location = nullptr;
    return describeError(view, error, location);
  };
  ondemand::value root;
  if (auto error = document.get_value().get(root)) return fail(error);
  if (auto error = walk(root, 0)) return fail(error);
  const char* rest = nullptr;
  // After a complete walk the reader has a current location only if something is left over, so
  // success here is the error case.
  if (!document.current_location().get(rest)) {
    return describeAt(view, static_cast<std::size_t>(rest - text.data()), "text after the end");
  }
  return {};
}

}  // namespace engine::json
