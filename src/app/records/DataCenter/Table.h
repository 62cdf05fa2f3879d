#pragma once

#include "app/records/DataCenter/PackedWords.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app {

class Table;

// One cell of a static table: a number, a text, a flag, a list or nothing, as its kind and 64
// bits of value. Texts and list items live in the table's arenas (the bits hold their place and
// length). Columns store the bits of their cells and, only when they mix kinds, the kinds too.
class Cell {
 public:
  // UInt holds only integers past the signed range, up to 2^64-1.
  enum class Kind : std::uint8_t { Null, Bool, Int, Double, String, List, UInt };

  Cell() = default;
  Cell(Kind kind, std::uint64_t bits) : kind_(kind), bits_(bits) {}
  static Cell ofInt(std::int64_t v) { return {Kind::Int, static_cast<std::uint64_t>(v)}; }
  static Cell ofUInt(std::uint64_t v) { return {Kind::UInt, v}; }
  static Cell ofDouble(double v) { return {Kind::Double, std::bit_cast<std::uint64_t>(v)}; }
  static Cell ofBool(bool v) { return {Kind::Bool, v ? 1u : 0u}; }
  static Cell ofRef(Kind kind, std::uint32_t offset, std::uint32_t length) {
    return {kind, static_cast<std::uint64_t>(length) << 32 | offset};
  }

  Kind kind() const { return kind_; }
  std::uint64_t bits() const { return bits_; }
  std::int64_t signedValue() const { return static_cast<std::int64_t>(bits_); }  // Int and Bool
  std::uint64_t unsignedValue() const { return bits_; }
  double real() const { return std::bit_cast<double>(bits_); }
  std::uint32_t offset() const { return static_cast<std::uint32_t>(bits_); }  // String and List
  std::uint32_t length() const { return static_cast<std::uint32_t>(bits_ >> 32); }

 private:
  Kind kind_ = Kind::Null;
  std::uint64_t bits_ = 0;
};

// A read-only view of one cell with its table, so texts and lists can be read.
class Value {
 public:
  Value() = default;
  // `column` names the value in the warnings of the checked readings (-1: none).
  Value(const Table* table, Cell cell, int column = -1) : table_(table), cell_(cell), column_(column) {}

  Cell::Kind kind() const { return cell_.kind(); }
  const Cell& cell() const { return cell_; }
  bool isNull() const { return cell_.kind() == Cell::Kind::Null; }
  bool isNumber() const;
  bool isText() const { return cell_.kind() == Cell::Kind::String; }
  bool isList() const { return cell_.kind() == Cell::Kind::List; }

  // A number; numeric texts are read as numbers (the constants table keeps its values as text),
  // anything else reads as 0.
  double number() const;
  // A numeric text's number; absent for anything else.
  std::optional<double> parsedNumber() const;
  // The checked readings (NumberReading.h), warning under the table's and the column's names: a
  // whole number within [lo, hi], a float within float's range; absent for anything else.
  std::optional<std::int64_t> whole(std::int64_t lo, std::int64_t hi) const;
  std::optional<float> floating() const;
  // The whole number in the signed 64-bit range; 0 when absent.
  std::int64_t integer() const { return whole(INT64_MIN, INT64_MAX).value_or(0); }
  // A whole number from 0 to 2^64-1, exact; 0 for anything else.
  std::uint64_t unsignedInteger() const;
  bool truthy() const;
  // Texts as they are; numbers written in their shortest form; nothing reads as "".
  std::string text() const;
  std::string_view textView() const;
  std::size_t size() const;  // list length, 0 for anything else
  Value at(std::size_t index) const;
  std::vector<double> numbers() const;

 private:
  const Table* table_ = nullptr;
  Cell cell_;
  int column_ = -1;
};

// One row of a static table, read by column name. A column the row lacks reads as nothing.
class Row {
 public:
  Row() = default;
  Row(const Table* table, std::uint32_t index) : table_(table), index_(index) {}

  explicit operator bool() const { return table_ != nullptr; }
  Value operator[](std::string_view column) const;
  double num(std::string_view column) const { return (*this)[column].number(); }
  std::int64_t integer(std::string_view column) const { return (*this)[column].integer(); }
  // A whole number that fits an int, within [lo, hi] where given; 0 when absent (Value::whole).
  int whole(std::string_view column, int lo = INT_MIN, int hi = INT_MAX) const {
    return static_cast<int>((*this)[column].whole(lo, hi).value_or(0));
  }
  // A float; 0 when absent (Value::floating).
  float floating(std::string_view column) const { return (*this)[column].floating().value_or(0.0f); }
  std::string text(std::string_view column) const { return (*this)[column].text(); }
  bool has(std::string_view column) const { return !(*this)[column].isNull(); }
  std::uint32_t index() const { return index_; }
  const Table* table() const { return table_; }

 private:
  const Table* table_ = nullptr;
  std::uint32_t index_ = 0;
};

// A loaded data file: column names, then the cells of each column for every row in file order,
// with the arenas that hold texts and list items. A column stores cells only from the first row
// that has it to the last, so a column that first appears in a late row costs no more than the
// columns of the first row.
class Table {
 public:
  explicit Table(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::size_t rowCount() const { return rowCount_; }
  std::size_t columnCount() const { return columns_.size(); }
  const std::vector<std::string>& columns() const { return columns_; }
  int columnIndex(std::string_view column) const;
  Row row(std::size_t index) const { return Row(this, static_cast<std::uint32_t>(index)); }
  // The cell of a row in a column; nothing outside the rows the column stores.
  Cell cell(std::size_t row, int column) const {
    const Column& store = cells_[static_cast<std::size_t>(column)];
    const std::size_t at = row - store.first;  // wraps for rows before the first
    if (at >= store.bits.size()) return {};
    return {store.kinds.empty() ? store.kind : store.kinds[at], store.bits[at]};
  }
  std::string_view textOf(const Cell& cell) const;
  std::span<const Cell> listOf(const Cell& cell) const;

  // Building, used by the reader.
  int addColumn(std::string_view column);
  std::uint32_t addText(std::string_view text);
  std::uint32_t addListItems(std::span<const Cell> items);
  void appendRow(std::span<const std::pair<int, Cell>> cells);
  // The same a cell at a time: put() each cell of the row (a column named twice keeps the later
  // value), then endRow().
  void put(int column, Cell cell) { put(column, cell.kind(), cell.bits()); }
  void put(int column, Cell::Kind kind, std::uint64_t bits) {
    Column& store = cells_[static_cast<std::size_t>(column)];
    if (store.nextRow == rowCount_ && kind == store.kind) {
      store.bits.push_back(bits);  // the common case: the next row of a column of one kind
      ++store.nextRow;
      return;
    }
    putSlow(store, kind, bits);
  }
  bool putInRow(int column) const {
    if (column < 0) return false;
    const Column& store = cells_[static_cast<std::size_t>(column)];
    return store.first + store.bits.size() > rowCount_;
  }
  void endRow() { ++rowCount_; }
  // Room for `rows` rows in every column, present and to come, so that no column grows by
  // copying (the reader knows how many rows a file holds before it files the first one).
  void reserveRows(std::size_t rows);
  // Room for `bytes` more of text.
  void reserveText(std::size_t bytes) { texts_.reserve(texts_.size() + bytes); }
  // Gives back the room the stores grew into.
  void finish();

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The cells of one column from the row it first has a value in; rows outside read as nothing.
  // While every stored cell has one kind, only their bits are kept, each in as few bytes as the
  // column's values need.
  struct Column {
    static constexpr std::size_t kMixed = ~std::size_t{0};
    std::uint32_t first = 0;  // rows are numbered in 32 bits
    Cell::Kind kind = Cell::Kind::Null;
    // The row the next cell of a column of one kind belongs to; kMixed once kinds are kept.
    std::size_t nextRow = 0;
    PackedWords bits;
    std::vector<Cell::Kind> kinds;  // per cell, once the column holds more than one kind
  };
  void putSlow(Column& store, Cell::Kind kind, std::uint64_t bits);

  std::string name_;
  std::vector<std::string> columns_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> columnIndex_;
  std::vector<Column> cells_;  // per column
  std::size_t rowCount_ = 0;
  std::size_t reservedRows_ = 0;
  std::string texts_;
  std::vector<Cell> listItems_;
};

}  // namespace app
