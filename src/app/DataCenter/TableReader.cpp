/*
 * Parses JSON text into a Table in one forward pass, or checks the text without storing anything.
 * The parser moves one cursor through the text: run picks the outer shape, the row methods gather
 * a row's cells in row_, and value and list read each cell. Texts, list items and finished rows go
 * to the table as soon as they are read, so an error can leave it half filled; read hands a table
 * out only after the whole text has parsed and finish has run. Every error leaves through fail as
 * a TableError naming the table and the place.
 */
#include "app/DataCenter/TableReader.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace app {

namespace {

constexpr int kMaxListDepth = 32;

// One pass over the text. With kBuild false nothing is stored, so the same code measures the
// cost of parsing alone.
template <bool kBuild>
class Parser {
 public:
  Parser(std::string_view name, std::string_view text, Table* table)
      : name_(name), p_(text.data()), begin_(text.data()), end_(text.data() + text.size()),
        table_(table) {}

  void run() {
    // A UTF-8 byte order mark is stepped over, as it would otherwise be taken for a bad first
    // character.
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    skipSpace();
    if (p_ == end_) fail("the file is empty");
    if (*p_ == '[') {
      rowList();
    } else if (*p_ == '{') {
      topObject();
    } else {
      fail("a table is a list or an object of rows");
    }
    skipSpace();
    // Whatever follows the closing bracket is an error, so two tables in one text are refused.
    if (p_ != end_) fail("text after the end of the table");
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    // The place is worked out only here by rescanning from the start, which spares the parser from
    // counting lines as it goes. Both numbers start at 1, and columns count bytes, not characters.
    int line = 1, column = 1;
    for (const char* c = begin_; c < p_ && c < end_; ++c) {
      if (*c == '\n') { ++line; column = 1; } else { ++column; }
    }
    throw TableError("table " + std::string(name_) + ": " + what + " at line " +
                     std::to_string(line) + ", column " + std::to_string(column));
  }

  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  void expect(char c) {
    skipSpace();
    if (p_ == end_ || *p_ != c) fail(std::string("expected '") + c + "'");
    ++p_;
  }

  // Reads a string after its opening quote. Without escapes the result points into the text;
  // otherwise it is decoded into `scratch`.
  std::string_view string(std::string& scratch) {
    // The result is a view into the text or into the scratch buffer, so it must be used or copied
    // before that buffer is filled again.
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
      if (static_cast<unsigned char>(*p_) < 0x20) fail("control character in a text");
      ++p_;
    }
    if (p_ == end_) fail("unterminated text");
    if (*p_ == '"') {
      std::string_view out(start, static_cast<std::size_t>(p_ - start));
      ++p_;
      return out;
    }
    // At the first backslash the plain part read so far is copied, and the rest is decoded behind
    // it.
    scratch.assign(start, p_);
    while (true) {
      if (p_ == end_) fail("unterminated text");
      char c = *p_++;
      if (c == '"') return scratch;
      if (static_cast<unsigned char>(c) < 0x20) fail("control character in a text");
      if (c != '\\') { scratch.push_back(c); continue; }
      if (p_ == end_) fail("unterminated text");
      char e = *p_++;
      switch (e) {
        case '"': scratch.push_back('"'); break;
        case '\\': scratch.push_back('\\'); break;
        case '/': scratch.push_back('/'); break;
        case 'b': scratch.push_back('\b'); break;
        case 'f': scratch.push_back('\f'); break;
        case 'n': scratch.push_back('\n'); break;
        case 'r': scratch.push_back('\r'); break;
        case 't': scratch.push_back('\t'); break;
        case 'u': unicodeEscape(scratch); break;
        default: fail("bad escape in a text");
      }
    }
  }

  unsigned hex4() {
    // Checked once up front, so the loop can take four characters without testing for the end.
    if (end_ - p_ < 4) fail("bad \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else fail("bad \\u escape");
    }
    return v;
  }

  void unicodeEscape(std::string& out) {
    unsigned cp = hex4();
    // A high surrogate counts only together with a low one in the next escape. For D83D and DE00:
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail("lone surrogate in a text");
      p_ += 2;
      unsigned low = hex4();
      if (low < 0xDC00 || low > 0xDFFF) fail("lone surrogate in a text");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      fail("lone surrogate in a text");
    }
    // Writes the code point as UTF-8 in one to four bytes: 0xE9 becomes C3 A9, 0x20AC becomes E2
    // 82 AC and 0x1F600 becomes F0 9F 98 80.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  // Checks the JSON grammar by hand before converting, because from_chars would also take forms
  // JSON forbids, such as 007. The cursor then marks the exact end that the conversion has to
  // reach.
  Cell number() {
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("bad number");
    if (*p_ == '0' && p_ + 1 < end_ && p_[1] >= '0' && p_[1] <= '9') fail("bad number");
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    bool fractional = false;
    if (p_ < end_ && *p_ == '.') {
      fractional = true;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("bad number");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      fractional = true;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("bad number");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    // Only digits with an optional minus become Int; 1.0 and 1e3 become Double. An integer beyond
    // 64 bits, such as 9223372036854775808, falls through and is kept as a double, rounded if need
    // be.
    if (!fractional) {
      std::int64_t v = 0;
      auto [ptr, ec] = std::from_chars(start, p_, v);
      if (ec == std::errc() && ptr == p_) return Cell::ofInt(v);
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(start, p_, d);
    if (ec != std::errc() || ptr != p_) fail("number out of range");
    return Cell::ofDouble(d);
  }

  void literal(const char* word) {
    std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) fail("bad value");
    p_ += n;
  }

  // The depth is the number of lists around this value, 0 for a cell itself. After a literal or a
  // number nothing checks the next character here; the caller does so when it looks for a comma or
  // bracket.
  Cell value(int depth) {
    skipSpace();
    if (p_ == end_) fail("missing value");
    char c = *p_;
    if (c == '"') {
      ++p_;
      std::string_view s = string(scratch_);
      if constexpr (kBuild) {
        return Cell::ofRef(Cell::Kind::String, table_->addText(s), static_cast<std::uint32_t>(s.size()));
      }
      return {};
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    if (c == 't') { literal("true"); return Cell::ofBool(true); }
    if (c == 'f') { literal("false"); return Cell::ofBool(false); }
    if (c == 'n') { literal("null"); return {}; }
    if (c == '[') return list(depth + 1);
    if (c == '{') fail("a cell cannot hold an object");
    fail("bad value");
  }

  // Inner lists are filed before the outer one, as the recursion ends first, so the items handed
  // over here already refer to stored lists. Depth 32 still passes, 33 fails.
  Cell list(int depth) {
    if (depth > kMaxListDepth) fail("lists nested too deeply");
    ++p_;
    std::vector<Cell> items;
    skipSpace();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      while (true) {
        // After a comma a value has to follow, so [1,] fails here on the closing bracket.
        items.push_back(value(depth));
        skipSpace();
        if (p_ < end_ && *p_ == ',') { ++p_; continue; }
        if (p_ < end_ && *p_ == ']') { ++p_; break; }
        fail("expected ',' or ']' in a list");
      }
    }
    if constexpr (kBuild) {
      return Cell::ofRef(Cell::Kind::List, table_->addListItems(items), static_cast<std::uint32_t>(items.size()));
    }
    return {};
  }

  int column(std::string_view key, std::size_t position) {
    if constexpr (kBuild) {
      // Rows mostly list their columns in one order: try the column at this place first.
      const auto& columns = table_->columns();
      if (position < columns.size() && columns[position] == key) return static_cast<int>(position);
      return table_->addColumn(key);
    }
    // Without a table each column is number 0. The callers then need only how many there are.
    return 0;
  }

  // A row object after its '{'. `outerKey` fills `config_id` when the row lacks it.
  void rowObject(std::string_view outerKey) {
    // row_ is shared by all rows and keeps its memory between them, so it must be emptied first.
    // Its size is also the place of the next member.
    row_.clear();
    bool hasId = false;
    skipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
    } else {
      while (true) {
        expect('"');
        std::string_view key = string(keyScratch_);
        int c = column(key, row_.size());
        // The key's presence is what counts: a row with "config_id": null keeps the null and
        // doesn't take the outer key.
        if (key == "config_id") hasId = true;
        expect(':');
        Cell cell = value(0);
        if constexpr (kBuild) row_.emplace_back(c, cell);
        else row_.emplace_back(0, cell);
        skipSpace();
        if (p_ < end_ && *p_ == ',') { ++p_; continue; }
        if (p_ < end_ && *p_ == '}') { ++p_; break; }
        fail("expected ',' or '}' in a row");
      }
    }
    if constexpr (kBuild) {
      // Rows from a plain list pass an empty outer key and get no id added. Otherwise "12" is
      // stored as the integer 12, and "a12" as text.
      if (!outerKey.empty() && !hasId) {
        std::int64_t id = 0;
        auto [ptr, ec] = std::from_chars(outerKey.data(), outerKey.data() + outerKey.size(), id);
        Cell cell = (ec == std::errc() && ptr == outerKey.data() + outerKey.size())
                        ? Cell::ofInt(id)
                        : Cell::ofRef(Cell::Kind::String, table_->addText(outerKey),
                                      static_cast<std::uint32_t>(outerKey.size()));
        row_.emplace_back(table_->addColumn("config_id"), cell);
      }
      table_->appendRow(row_);
    }
  }

  void rowList() {
    ++p_;
    skipSpace();
    if (p_ < end_ && *p_ == ']') { ++p_; return; }
    while (true) {
      expect('{');
      // List rows have no key of their own, hence the empty argument.
      rowObject({});
      skipSpace();
      if (p_ < end_ && *p_ == ',') { ++p_; continue; }
      if (p_ < end_ && *p_ == ']') { ++p_; return; }
      fail("expected ',' or ']' between rows");
    }
  }

  void topObject() {
    ++p_;
    skipSpace();
    if (p_ < end_ && *p_ == '}') { ++p_; return; }
    bool first = true;
    while (true) {
      expect('"');
      // Must be a copy: the row's own keys are read through the same scratch buffer and could
      // overwrite a view before the id is filled in.
      std::string outerKey(string(keyScratch_));
      expect(':');
      skipSpace();
      // Only the first key decides the shape. A later key "rows" is an ordinary row key, whose
      // value must be an object.
      if (first && (outerKey == "columns" || outerKey == "rows")) {
        columnsAndRows(outerKey);
        return;
      }
      first = false;
      if (p_ == end_ || *p_ != '{') fail("a row must be an object");
      ++p_;
      rowObject(outerKey);
      skipSpace();
      if (p_ < end_ && *p_ == ',') { ++p_; continue; }
      if (p_ < end_ && *p_ == '}') { ++p_; return; }
      fail("expected ',' or '}' between rows");
    }
  }

  // {"columns": [...], "rows": [[...], ...]} with the two members in either order.
  void columnsAndRows(std::string firstKey) {
    std::vector<int> columns;
    bool haveColumns = false, haveRows = false;
    std::string key = std::move(firstKey);
    while (true) {
      if (key == "columns" && !haveColumns) {
        if (haveRows) fail("\"columns\" must come before \"rows\"");
        haveColumns = true;
        expect('[');
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
          ++p_;
        } else {
          while (true) {
            expect('"');
            std::string_view name = string(keyScratch_);
            // The position in this list is the position of the value in each row array, and the
            // stored number is the table column it goes to.
            columns.push_back(column(name, columns.size()));
            skipSpace();
            if (p_ < end_ && *p_ == ',') { ++p_; continue; }
            if (p_ < end_ && *p_ == ']') { ++p_; break; }
            fail("expected ',' or ']' in the columns");
          }
        }
      } else if (key == "rows" && !haveRows) {
        // Cells are placed through the columns list, so it has to be known before the first row; a
        // text that opens with "rows" stops here.
        if (!haveColumns) fail("\"columns\" must come before \"rows\"");
        haveRows = true;
        rowArrays(columns);
      } else {
        // A second "columns" or "rows" ends up here too, since each branch above accepts its
        // member once.
        fail("unexpected member \"" + key + "\"");
      }
      skipSpace();
      if (p_ < end_ && *p_ == '}') { ++p_; return; }
      expect(',');
      expect('"');
      key = std::string(string(keyScratch_));
      expect(':');
    }
  }

  void rowArrays(const std::vector<int>& columns) {
    expect('[');
    skipSpace();
    if (p_ < end_ && *p_ == ']') { ++p_; return; }
    while (true) {
      expect('[');
      row_.clear();
      skipSpace();
      if (p_ < end_ && *p_ == ']') {
        ++p_;
      } else {
        while (true) {
          // Tested before the value is read, which keeps columns[row_.size()] in range. With three
          // columns, [1,2] is accepted and gives cells for the first two only, while a fourth
          // value fails.
          if (row_.size() >= columns.size()) fail("row has more values than columns");
          Cell cell = value(0);
          row_.emplace_back(kBuild ? columns[row_.size()] : 0, cell);
          skipSpace();
          if (p_ < end_ && *p_ == ',') { ++p_; continue; }
          if (p_ < end_ && *p_ == ']') { ++p_; break; }
          fail("expected ',' or ']' in a row");
        }
      }
      // An empty array still counts as a row.
      if constexpr (kBuild) table_->appendRow(row_);
      skipSpace();
      if (p_ < end_ && *p_ == ',') { ++p_; continue; }
      if (p_ < end_ && *p_ == ']') { ++p_; return; }
      fail("expected ',' or ']' between rows");
    }
  }

  std::string_view name_;
  const char* p_;
  const char* begin_;
  const char* end_;
  Table* table_;
  std::string scratch_;
  std::string keyScratch_;
  std::vector<std::pair<int, Cell>> row_;
};

}  // namespace

std::shared_ptr<Table> TableReader::read(std::string name, std::string_view json) {
  auto table = std::make_shared<Table>(name);
  // A first guess of a quarter of the JSON size, to limit regrowth while texts are added: 4000
  // bytes of JSON reserve 1000.
  table->textArena().reserve(json.size() / 4);
  Parser<true>(name, json, table.get()).run();
  table->finish();
  return table;
}

void TableReader::validate(std::string_view name, std::string_view json) {
  // The null table is never touched, as each use of it is compiled only for kBuild true.
  Parser<false>(name, json, nullptr).run();
}

}  // namespace app
