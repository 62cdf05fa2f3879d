#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A key of a table index: a whole number, or a text. Numeric texts ("10") and whole-valued
// numbers (10.0) are the number 10, so the same key is found whichever way it was written.
struct TableKey {
  bool isText = false;
  std::int64_t number = 0;
  std::string_view text;

  static TableKey of(std::int64_t n) { return {false, n, {}}; }
  static TableKey of(std::string_view s);
  // The key a cell of `table` makes; false for cells that make none (nothing, flags, lists,
  // fractions and numbers too large for a key).
  static bool fromCell(const Table& table, const Cell& cell, TableKey* out);
  std::string describe() const;
  bool operator==(const TableKey& other) const {
    return isText == other.isText && (isText ? text == other.text : number == other.number);
  }
};

// One index over a loaded table, of one of the five kinds the data model uses. Rows are
// shared with the table; the index keeps (key, row number) entries sorted by key, rows of one
// key in file order, so a lookup is a binary search and a list is one run of entries.
class TableIndex {
 public:
  enum class Kind { AsStored, ByColumn, ListPerKey, ListPerTypeAndId, DoubleKey };

  TableIndex() = default;

  // setKey: key column -> row (a later row with the same key replaces an earlier one).
  static TableIndex byColumn(std::shared_ptr<const Table> table, std::string_view column,
                             Kind kind, std::vector<std::string>* warnings);
  // setArray: key column -> list of rows in file order.
  static TableIndex listPerKey(std::shared_ptr<const Table> table, std::string_view column);
  // setTypeArray: first column -> second column -> list of rows (whole-number keys).
  static TableIndex listPerTypeAndId(std::shared_ptr<const Table> table, std::string_view first,
                                     std::string_view second);
  // setDoubleArray: first * 1000 + second -> row.
  static TableIndex doubleKey(std::shared_ptr<const Table> table, std::string_view first,
                              std::string_view second, std::vector<std::string>* warnings);

  Kind kind() const { return kind_; }
  const Table* table() const { return table_.get(); }
  bool empty() const { return !table_; }

  Row find(TableKey key) const;
  Row find(std::int64_t key) const { return find(TableKey::of(key)); }
  Row find(std::string_view key) const { return find(TableKey::of(key)); }
  std::vector<Row> list(TableKey key) const;
  std::vector<Row> list(std::int64_t key) const { return list(TableKey::of(key)); }
  std::vector<Row> list(TableKey type, TableKey id) const;
  Row findDouble(std::int64_t a, std::int64_t b) const { return find(a * 1000 + b); }
  // Number of distinct keys (of first keys for the type-and-id kind).
  std::size_t size() const;

 public:
  struct NumberEntry {
    std::int64_t key;
    std::uint32_t row;
  };
  // Text keys are ordered by their first eight bytes read as one number first, which settles
  // most comparisons without reading the texts; the order is the texts' byte order.
  struct TextEntry {
    std::uint64_t prefix;
    std::string_view key;
    std::uint32_t row;
    static TextEntry of(std::string_view key, std::uint32_t row);
    bool operator<(const TextEntry& other) const {
      return prefix != other.prefix ? prefix < other.prefix : key < other.key;
    }
  };
  struct PairEntry {
    std::int64_t first, second;
    std::uint32_t row;
  };
 private:
  // `keyOf(row, &key)` gives the key of each row, or false for a row left out.
  template <typename KeyOf>
  static TableIndex keyed(std::shared_ptr<const Table> table, Kind kind, bool unique,
                          std::vector<std::string>* warnings, const KeyOf& keyOf);
  void sortEntries(bool unique, std::vector<std::string>* warnings);
  std::vector<Row> rowsOf(std::vector<std::uint32_t> rows) const;

  Kind kind_ = Kind::AsStored;
  std::shared_ptr<const Table> table_;
  std::vector<NumberEntry> numbers_;
  std::vector<TextEntry> texts_;
  std::vector<PairEntry> pairs_;
};

}  // namespace app
