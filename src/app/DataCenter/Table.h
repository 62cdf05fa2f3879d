#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app {

class Table;

// One cell of a static table: a number, a text, a flag, a list or nothing. Texts and list items
// live in the table's arenas; a cell is 16 bytes so that large tables stay compact.
struct Cell {
  // UInt holds only integers past the signed range, up to 2^64-1.
  enum class Kind : std::uint8_t { Null, Bool, Int, Double, String, List, UInt };
  Kind kind = Kind::Null;
  union {
    std::int64_t i;
    std::uint64_t u;
    double d;
    struct {
      std::uint32_t offset;
      std::uint32_t length;
    } ref;
  };
  Cell() : i(0) {}
  static Cell ofInt(std::int64_t v) { Cell c; c.kind = Kind::Int; c.i = v; return c; }
  static Cell ofUInt(std::uint64_t v) { Cell c; c.kind = Kind::UInt; c.u = v; return c; }
  static Cell ofDouble(double v) { Cell c; c.kind = Kind::Double; c.d = v; return c; }
  static Cell ofBool(bool v) { Cell c; c.kind = Kind::Bool; c.i = v ? 1 : 0; return c; }
  static Cell ofRef(Kind kind, std::uint32_t offset, std::uint32_t length) {
    Cell c; c.kind = kind; c.ref = {offset, length}; return c;
  }
};

// A read-only view of one cell with its table, so texts and lists can be read.
class Value {
 public:
  Value() = default;
  Value(const Table* table, const Cell* cell) : table_(table), cell_(cell) {}

  bool isNull() const { return !cell_ || cell_->kind == Cell::Kind::Null; }
  bool isNumber() const;
  bool isText() const { return cell_ && cell_->kind == Cell::Kind::String; }
  bool isList() const { return cell_ && cell_->kind == Cell::Kind::List; }

  // A number; numeric texts are read as numbers (the constants table keeps its values as text),
  // anything else reads as 0.
  double number() const;
  // The number rounded toward zero; 0 when it lies outside the signed 64-bit range.
  std::int64_t integer() const;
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
  const Cell* cell_ = nullptr;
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
  const Cell* cell(std::size_t row, int column) const;
  std::string_view textOf(const Cell& cell) const;
  std::span<const Cell> listOf(const Cell& cell) const;

  // Building, used by the reader.
  int addColumn(std::string_view column);
  std::uint32_t addText(std::string_view text);
  std::uint32_t addListItems(std::span<const Cell> items);
  void appendRow(std::span<const std::pair<int, Cell>> cells);
  // The same a cell at a time: put() each cell of the row (a column named twice keeps the later
  // value), then endRow().
  void put(int column, const Cell& cell) {
    Column& store = cells_[static_cast<std::size_t>(column)];
    const std::size_t filled = store.first + store.cells.size();
    if (filled > rowCount_) {
      store.cells.back() = cell;
      return;
    }
    if (store.cells.empty()) {
      store.first = rowCount_;  // the rows before read as nothing without being stored
    } else if (filled < rowCount_) {
      store.cells.resize(rowCount_ - store.first);
    }
    store.cells.push_back(cell);
  }
  bool putInRow(int column) const {
    if (column < 0) return false;
    const Column& store = cells_[static_cast<std::size_t>(column)];
    return store.first + store.cells.size() > rowCount_;
  }
  void endRow() { ++rowCount_; }
  std::string& textArena() { return texts_; }
  // Room for `rows` rows in every column, present and to come, so that no column grows by
  // copying (the reader knows how many rows a file holds before it files the first one).
  void reserveRows(std::size_t rows);
  // Gives back the room the stores grew into.
  void finish();

 private:

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string name_;
  std::vector<std::string> columns_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> columnIndex_;
  // The cells of one column from the row it first has a value in; rows outside read as nothing.
  struct Column {
    std::size_t first = 0;
    std::vector<Cell> cells;
  };
  std::vector<Column> cells_;  // per column
  std::size_t rowCount_ = 0;
  std::size_t reservedRows_ = 0;
  std::string texts_;
  std::vector<Cell> listItems_;
};

}  // namespace app
