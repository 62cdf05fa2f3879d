#pragma once

#include "app/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class document;
}

namespace app {

// Lists inside a cell nest at most this deep.
constexpr int kMaxTableListDepth = 32;

// Files the cells of a table from a document simdjson has parsed, read straight off the
// document's tape (one 64-bit word per value, two for numbers; texts in its string buffer), so
// that the cost beyond the parse is a few loads and one store per cell.
//
// The shapes it accepts are the table reader's (a list of row objects, an object of row objects
// keyed by `config_id`, or {"columns": [...], "rows": [[...], ...]}). The tape carries no place
// in the text, so anything else only throws Retry: the caller reads the text again on the road
// that can say where the fault lies.
class TapeTableBuilder {
 public:
  struct Retry {};

  TapeTableBuilder(Table& table, const simdjson::dom::document& document);
  void run();

 private:
  // A column name as the string buffer holds a key (4 bytes of length, then the bytes): its
  // first 24 bytes, compared with three masked loads; the rest, if any, byte by byte. One
  // probe fills a cache line.
  struct alignas(64) KeyProbe {
    static constexpr std::size_t kWords = 3;
    static constexpr std::size_t kHeadBytes = kWords * 8 - 4;
    std::uint64_t head[kWords] = {};
    std::uint64_t mask[kWords] = {};
    int column = -1;
    std::uint32_t restLength = 0;  // the bytes past the first kHeadBytes

    KeyProbe(std::string_view name, int column);
    bool matches(const std::uint8_t* key, const std::vector<std::string>& names) const;
  };

  std::size_t rowObject(std::size_t at, std::string_view outerKey);
  void keyedRows(std::size_t at);
  void sections(std::size_t at);
  void rowArrays(std::size_t at, const std::vector<int>& columns);
  // Reads the value at `at` into `out`; gives the place after it.
  std::size_t read(std::size_t at, int depth, Cell& out);
  Cell list(std::size_t at, int depth);
  Cell text(std::string_view s);
  int memberColumn(std::uint64_t keyWord, std::size_t place, int previous);
  int missedColumn(const std::uint8_t* key, std::uint64_t keyWord, std::size_t place, int previous);
  int column(std::string_view name);
  std::string_view textOf(std::uint64_t word) const;

  Table& table_;
  const std::uint64_t* tape_;
  const std::uint8_t* strings_;
  std::vector<KeyProbe> probes_;  // per column
  std::vector<KeyProbe> slots_;   // per place: the column the previous row object had there
  std::vector<std::vector<Cell>> scratch_;
  int configId_ = -1;
};

}  // namespace app
