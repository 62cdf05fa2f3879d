#include "app/records/DataCenter/TextTableBuilder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first quote, backslash or control byte at or after `p`; `end` when there is none.
const char* stringStop(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(bytes, control), control);  // bytes up to 0x1F
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), low);
    if (const int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
  return p;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at `p` (the caller checked that they lie inside the text).
unsigned hex4(const char* p) {
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hexDigit(p[i]);
    if (digit < 0) throw TextTableBuilder::Retry{};
    value = value * 16 + digit;
  }
  return static_cast<unsigned>(value);
}

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Rows of one file are much alike: the first one tells about how many the rest of the text
// holds, so that the columns take their room once.
std::size_t rowsAhead(const char* rowStart, const char* rowEnd, const char* end) {
  const auto bytes = static_cast<std::size_t>(rowEnd - rowStart) + 1;
  return static_cast<std::size_t>(end - rowEnd) / bytes + 1;
}

}  // namespace

TextTableBuilder::TextTableBuilder(Table& table, std::string_view text)
    : table_(table),
      at_(text.data()),
      end_(text.data() + text.size()),
      scratch_(kMaxTableListDepth + 1) {}

void TextTableBuilder::run() {
  switch (peek()) {
    case '[':
      ++at_;
      rowList();
      break;
    case '{': {
      ++at_;
      if (peek() == '}') {
        ++at_;
        break;
      }
      const char* const first = at_;
      expect('"');
      const std::string_view key = string();
      const bool named = key == "columns" || key == "rows";
      at_ = first;  // each form reads its keys itself
      if (named) {
        sections();
      } else {
        keyedRows();
      }
      break;
    }
    default: throw Retry{};
  }
  skipSpace();
  if (at_ != end_) throw Retry{};  // text after the end of the table
}

// ---- the three forms ----

void TextTableBuilder::rowList() {
  if (peek() == ']') {
    ++at_;
    return;
  }
  for (bool first = true;; first = false) {
    const char* const start = at_;
    rowObject({});
    if (first) table_.reserveRows(1 + rowsAhead(start, at_, end_));
    const char next = peek();
    ++at_;
    if (next == ']') return;
    if (next != ',') throw Retry{};
  }
}

void TextTableBuilder::keyedRows() {
  std::string key;  // kept aside: the row's own texts may be unescaped over it
  for (bool first = true;; first = false) {
    expect('"');
    key = string();
    expect(':');
    const char* const start = at_;
    rowObject(key);
    if (first) table_.reserveRows(1 + rowsAhead(start, at_, end_));
    const char next = peek();
    ++at_;
    if (next == '}') return;
    if (next != ',') throw Retry{};
  }
}

// {"columns": [...], "rows": [[...], ...]}: the columns first, each once, nothing else.
void TextTableBuilder::sections() {
  std::vector<int> columns;
  bool haveColumns = false;
  bool haveRows = false;
  for (;;) {
    expect('"');
    const std::string_view key = string();
    const bool isColumns = key == "columns";
    const bool isRows = key == "rows";
    expect(':');
    if (isColumns && !haveColumns && !haveRows) {
      haveColumns = true;
      expect('[');
      if (peek() == ']') {
        ++at_;
      } else {
        for (;;) {
          expect('"');
          const std::string_view name = string();
          const auto& known = table_.columns();
          const std::size_t place = columns.size();
          columns.push_back(place < known.size() && known[place] == name ? static_cast<int>(place) : column(name));
          const char next = peek();
          ++at_;
          if (next == ']') break;
          if (next != ',') throw Retry{};
        }
      }
    } else if (isRows && haveColumns && !haveRows) {
      haveRows = true;
      expect('[');
      rowArrays(columns);
    } else {
      throw Retry{};
    }
    const char next = peek();
    ++at_;
    if (next == '}') return;
    if (next != ',') throw Retry{};
  }
}

void TextTableBuilder::rowArrays(const std::vector<int>& columns) {
  if (peek() == ']') {
    ++at_;
    return;
  }
  for (bool first = true;; first = false) {
    const char* const start = at_;
    expect('[');
    if (peek() == ']') {
      ++at_;
    } else {
      for (std::size_t place = 0;; ++place) {
        if (place >= columns.size()) throw Retry{};  // more values than columns
        table_.put(columns[place], value(0));
        const char next = peek();
        ++at_;
        if (next == ']') break;
        if (next != ',') throw Retry{};
      }
    }
    table_.endRow();
    if (first) table_.reserveRows(1 + rowsAhead(start, at_, end_));
    const char next = peek();
    ++at_;
    if (next == ']') return;
    if (next != ',') throw Retry{};
  }
}

// Cells go straight into their columns (the row is never gathered aside). `outerKey` fills
// `config_id` where the row lacks it.
void TextTableBuilder::rowObject(std::string_view outerKey) {
  expect('{');  // a row must be an object
  if (peek() == '}') {
    ++at_;
  } else {
    int c = -1;
    for (std::size_t place = 0;; ++place) {
      expect('"');
      c = memberColumn(place, c);
      expect(':');
      table_.put(c, value(0));
      const char next = peek();
      ++at_;
      if (next == '}') break;
      if (next != ',') throw Retry{};
    }
  }
  if (!outerKey.empty()) {
    if (configId_ < 0) configId_ = table_.columnIndex("config_id");
    if (!table_.putInRow(configId_)) {
      std::int64_t number = 0;
      auto [ptr, ec] = std::from_chars(outerKey.data(), outerKey.data() + outerKey.size(), number);
      const bool whole = ec == std::errc() && ptr == outerKey.data() + outerKey.size();
      if (configId_ < 0) configId_ = column("config_id");
      table_.put(configId_, whole ? Cell::ofInt(number)
                                  : Cell::ofRef(Cell::Kind::String, table_.addText(outerKey),
                                                static_cast<std::uint32_t>(outerKey.size())));
    }
  }
  table_.endRow();
}

TextTableBuilder::Slot::Slot(std::string_view name, int column, bool plain)
    : column(column), plain(plain), length(static_cast<std::uint32_t>(name.size() + 1)) {
  std::uint8_t bytes[kWords * 8] = {};
  std::uint8_t masks[kWords * 8] = {};
  const std::size_t inHead = std::min<std::size_t>(length, sizeof bytes);
  std::memcpy(bytes, name.data(), std::min(name.size(), inHead));
  if (name.size() < inHead) bytes[name.size()] = '"';
  std::memset(masks, 0xFF, inHead);
  std::memcpy(head, bytes, sizeof head);
  std::memcpy(mask, masks, sizeof mask);
}

namespace {
std::uint64_t load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}
}  // namespace

// The column of the key whose opening quote was just read. Rows of one file mostly list their
// members in one order: the column the previous row had at this place is tried first, on the
// raw bytes of the text.
inline int TextTableBuilder::memberColumn(std::size_t place, int previous) {
  if (place < slots_.size()) {
    const Slot& slot = slots_[place];
    const auto left = static_cast<std::size_t>(end_ - at_);
    if (slot.plain && left >= sizeof slot.head) {
      const std::uint64_t differ = ((load(at_) ^ slot.head[0]) & slot.mask[0]) |
                                   ((load(at_ + 8) ^ slot.head[1]) & slot.mask[1]) |
                                   ((load(at_ + 16) ^ slot.head[2]) & slot.mask[2]);
      if (differ == 0) {
        const std::size_t rest = slot.length > sizeof slot.head ? slot.length - sizeof slot.head : 0;
        const std::string& name = table_.columns()[static_cast<std::size_t>(slot.column)];
        // The rest of the name, then its quote.
        if (rest == 0 || (left >= slot.length && std::memcmp(at_ + sizeof slot.head, name.data() + sizeof slot.head,
                                                             rest - 1) == 0 && at_[slot.length - 1] == '"')) {
          at_ += slot.length;
          return slot.column;
        }
      }
    } else if (slot.plain && left > slot.length - 1) {
      const std::string& name = table_.columns()[static_cast<std::size_t>(slot.column)];
      if (at_[name.size()] == '"' && std::memcmp(at_, name.data(), name.size()) == 0) {
        at_ += slot.length;
        return slot.column;
      }
    }
  }
  return missedColumn(place, previous);
}

// A row that lacks a member of the row before mostly goes on with the column after the one it
// just filled.
int TextTableBuilder::missedColumn(std::size_t place, int previous) {
  const std::string_view key = string();
  const auto next = static_cast<std::size_t>(previous + 1);
  const int c = next < table_.columnCount() && table_.columns()[next] == key ? static_cast<int>(next) : column(key);
  const Slot slot(table_.columns()[static_cast<std::size_t>(c)], c, plain_[static_cast<std::size_t>(c)] != 0);
  if (place < slots_.size()) {
    slots_[place] = slot;
  } else {
    slots_.push_back(slot);  // places are met in order, so this is the next one
  }
  return c;
}

int TextTableBuilder::column(std::string_view name) {
  const int c = table_.addColumn(name);
  while (plain_.size() < table_.columnCount()) {
    const std::string& added = table_.columns()[plain_.size()];
    plain_.push_back(added.find_first_of("\\\"") == std::string::npos);
  }
  return c;
}

// ---- values ----

Cell TextTableBuilder::value(int depth) {
  switch (peek()) {
    case '"': {
      ++at_;
      const std::string_view s = string();
      return Cell::ofRef(Cell::Kind::String, table_.addText(s), static_cast<std::uint32_t>(s.size()));
    }
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': return number();
    case '[': ++at_; return list(depth + 1);
    case 't': literal("true"); return Cell::ofBool(true);
    case 'f': literal("false"); return Cell::ofBool(false);
    case 'n': literal("null"); return {};
    default: throw Retry{};  // the end, an object (a cell cannot hold one) or a stray byte
  }
}

Cell TextTableBuilder::list(int depth) {
  if (depth > kMaxTableListDepth) throw Retry{};
  // One scratch list per depth, kept from list to list.
  std::vector<Cell>& items = scratch_[static_cast<std::size_t>(depth - 1)];
  items.clear();
  if (peek() == ']') {
    ++at_;
  } else {
    for (;;) {
      items.push_back(value(depth));
      const char next = peek();
      ++at_;
      if (next == ']') break;
      if (next != ',') throw Retry{};
    }
  }
  return Cell::ofRef(Cell::Kind::List, table_.addListItems(items), static_cast<std::uint32_t>(items.size()));
}

// JSON's number grammar. Integers from -2^63 to 2^64 - 1 are read here; the others, "-0" and
// numbers a double cannot hold go to the other road.
Cell TextTableBuilder::number() {
  const char* const start = at_;
  const char* p = at_;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p >= end_ || !isDigit(*p)) throw Retry{};
  const char* const digits = p;
  std::uint64_t whole = 0;
  if (*p == '0') {
    ++p;  // a leading zero stands alone; a digit after it is refused by the caller's next read
  } else {
    while (p < end_ && isDigit(*p)) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
  }
  const auto digitCount = p - digits;
  bool real = false;
  if (p < end_ && *p == '.') {
    real = true;
    ++p;
    if (p >= end_ || !isDigit(*p)) throw Retry{};
    while (p < end_ && isDigit(*p)) ++p;
  }
  if (p < end_ && (*p == 'e' || *p == 'E')) {
    real = true;
    ++p;
    if (p < end_ && (*p == '+' || *p == '-')) ++p;
    if (p >= end_ || !isDigit(*p)) throw Retry{};
    while (p < end_ && isDigit(*p)) ++p;
  }
  at_ = p;
  if (real) {
    double d = 0;
    const auto [ptr, ec] = std::from_chars(start, p, d);
    if (ec != std::errc() || ptr != p) throw Retry{};
    return Cell::ofDouble(d == 0 ? 0.0 : d);  // an underflow may come back as -0
  }
  if (digitCount > 19) {
    // Up to 2^64 - 1 (20 digits) when no sign comes before; the 20th digit may overflow.
    if (negative || digitCount > 20) throw Retry{};
    whole = 0;
    for (const char* d = digits; d < p; ++d) {
      if (__builtin_mul_overflow(whole, 10, &whole) ||
          __builtin_add_overflow(whole, static_cast<std::uint64_t>(*d - '0'), &whole)) {
        throw Retry{};
      }
    }
    return Cell::ofUInt(whole);
  }
  if (negative) {
    constexpr std::uint64_t kLowest = std::uint64_t{1} << 63;  // -(2^63)
    if (whole == 0 || whole > kLowest) throw Retry{};
    return Cell::ofInt(whole == kLowest ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(whole));
  }
  if (whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return Cell::ofUInt(whole);
  return Cell::ofInt(static_cast<std::int64_t>(whole));
}

std::string_view TextTableBuilder::string() {
  const char* const start = at_;
  const char* const stop = stringStop(start, end_);
  if (stop < end_ && *stop == '"') {
    at_ = stop + 1;
    return {start, static_cast<std::size_t>(stop - start)};
  }
  return escapedString(start, stop);
}

std::string_view TextTableBuilder::escapedString(const char* start, const char* at) {
  unescaped_.assign(start, at);
  for (;;) {
    if (at >= end_) throw Retry{};  // no closing quote
    if (*at == '"') {
      at_ = at + 1;
      return unescaped_;
    }
    if (*at != '\\' || end_ - at < 2) throw Retry{};  // a control byte, or a cut escape
    const char escape = at[1];
    at += 2;
    switch (escape) {
      case '"': unescaped_ += '"'; break;
      case '\\': unescaped_ += '\\'; break;
      case '/': unescaped_ += '/'; break;
      case 'b': unescaped_ += '\b'; break;
      case 'f': unescaped_ += '\f'; break;
      case 'n': unescaped_ += '\n'; break;
      case 'r': unescaped_ += '\r'; break;
      case 't': unescaped_ += '\t'; break;
      case 'u': {
        if (end_ - at < 4) throw Retry{};
        unsigned code = hex4(at);
        at += 4;
        if (code >= 0xDC00 && code <= 0xDFFF) throw Retry{};  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (end_ - at < 6 || at[0] != '\\' || at[1] != 'u') throw Retry{};
          const unsigned low = hex4(at + 2);
          if (low < 0xDC00 || low > 0xDFFF) throw Retry{};
          at += 6;
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(unescaped_, code);
        break;
      }
      default: throw Retry{};
    }
    const char* const stop = stringStop(at, end_);
    unescaped_.append(at, stop);
    at = stop;
  }
}

void TextTableBuilder::literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) {
    throw Retry{};
  }
  at_ += word.size();
}

}  // namespace app
