#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Lists inside a cell nest at most this deep.
constexpr int kMaxTableListDepth = 32;

// Files the cells of a table while reading its JSON text, in one pass with no parsed document in
// between: each cell goes into its column as soon as its value is read, and a row's keys are
// first compared, in place, with the column the row before had at that place.
//
// It accepts the table reader's shapes (a list of row objects, an object of row objects keyed by
// `config_id`, or {"columns": [...], "rows": [[...], ...]}) in plain JSON. Anything it does not
// take on this road only throws Retry, and the caller reads the text again on the road that
// places every error: faults of any kind, and the rare values that road settles (integers
// beyond 2^64 - 1 or below -2^63, "-0", numbers beyond a double's range).
class TextTableBuilder {
 public:
  struct Retry {};

  // `text` must be valid UTF-8 (the caller checks it first).
  TextTableBuilder(Table& table, std::string_view text);
  void run();

 private:
  // A column as a row's key names it in the text: its name and closing quote, the first 24
  // bytes of them compared with three masked loads, the rest (if any) byte by byte. Only a
  // name with no quote or backslash reads the same in the text (`plain`).
  struct Slot {
    static constexpr std::size_t kWords = 3;
    std::uint64_t head[kWords] = {};
    std::uint64_t mask[kWords] = {};
    int column = -1;
    bool plain = false;
    std::uint32_t length = 0;  // the name and its quote

    Slot() = default;
    Slot(std::string_view name, int column, bool plain);
  };

  void rowList();
  void keyedRows();
  void sections();
  void rowArrays(const std::vector<int>& columns);
  void rowObject(std::string_view outerKey);
  int memberColumn(std::size_t place, int previous);
  int missedColumn(std::size_t place, int previous);
  int column(std::string_view name);

  Cell value(int depth);
  Cell list(int depth);
  Cell number();
  // The text of a string whose opening quote was read; escaped texts are unescaped into
  // `unescaped_`.
  std::string_view string();
  std::string_view escapedString(const char* start, const char* at);
  void literal(std::string_view word);

  void skipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  // The next byte that is not white space, without taking it; 0 at the end.
  char peek() {
    skipSpace();
    return at_ < end_ ? *at_ : '\0';
  }
  void expect(char c) {
    if (peek() != c) throw Retry{};
    ++at_;
  }

  Table& table_;
  const char* at_;
  const char* const end_;
  std::vector<Slot> slots_;  // per place: the column the previous row object had there
  std::vector<char> plain_;  // per column
  std::vector<std::vector<Cell>> scratch_;
  std::string unescaped_;
  int configId_ = -1;
};

}  // namespace app
