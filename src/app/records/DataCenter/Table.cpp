/*
 * Stores a data file by column and reads it back through Row and Value. Building goes row by row:
 * columns are added first, cells are put, endRow closes the row, and finish trims spare room at
 * the end. Text and list cells carry offsets into shared arenas, so they survive arena growth, but
 * views handed out by textOf and listOf may not.
 */
#include "app/records/DataCenter/Table.h"

#include "app/records/DataCenter/NumberReading.h"
#include "app/records/DataCenter/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace app {

namespace {

// Only outer spaces are dropped and the rest must be a number to its last character: " 12 " gives
// 12, while "12a" and an empty text fail.
bool parseNumber(std::string_view text, double* out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Flags and numeric texts do not count as numbers here, although number() converts both.
bool Value::isNumber() const {
  const Cell::Kind kind = cell_.kind();
  return kind == Cell::Kind::Int || kind == Cell::Kind::Double || kind == Cell::Kind::UInt;
}

double Value::number() const {
  switch (cell_.kind()) {
    case Cell::Kind::Int:
    case Cell::Kind::Bool: return static_cast<double>(cell_.signedValue());
    case Cell::Kind::Double: return cell_.real();
    case Cell::Kind::UInt: return static_cast<double>(cell_.unsignedValue());
    case Cell::Kind::String: {
      double v = 0;
      // The parse result decides, not v: "12a" has already written 12 into v when it is rejected.
      return parseNumber(table_->textOf(cell_), &v) ? v : 0;
    }
    default: return 0;
  }
}

std::optional<double> Value::parsedNumber() const {
  double v = 0;
  if (!isText() || !parseNumber(table_->textOf(cell_), &v)) return std::nullopt;
  return v;
}

namespace {

std::string_view fileOf(const Table* table) { return table ? std::string_view(table->name()) : std::string_view(); }

std::string_view columnOf(const Table* table, int column) {
  if (!table || column < 0) return "?";
  return table->columns()[static_cast<std::size_t>(column)];
}

}  // namespace

std::optional<std::int64_t> Value::whole(std::int64_t lo, std::int64_t hi) const {
  return readWhole(*this, lo, hi, fileOf(table_), columnOf(table_, column_));
}

std::optional<float> Value::floating() const { return readFloat(*this, fileOf(table_), columnOf(table_, column_)); }

// A UInt cell lies past the signed range, so it is read directly; integer() could not return it.
// Negative numbers become 0.
std::uint64_t Value::unsignedInteger() const {
  if (cell_.kind() == Cell::Kind::UInt) return cell_.unsignedValue();
  const std::int64_t v = integer();
  return v > 0 ? static_cast<std::uint64_t>(v) : 0;
}

bool Value::truthy() const {
  switch (cell_.kind()) {
    case Cell::Kind::Null: return false;
    // A text is true whatever it holds, even when empty or "0"; lists likewise.
    case Cell::Kind::String: return true;
    case Cell::Kind::List: return true;
    default: return number() != 0;
  }
}

std::string Value::text() const {
  switch (cell_.kind()) {
    case Cell::Kind::String: return std::string(table_->textOf(cell_));
    case Cell::Kind::Int: return std::to_string(cell_.signedValue());
    case Cell::Kind::UInt: return std::to_string(cell_.unsignedValue());
    case Cell::Kind::Double: return numberText(cell_.real());
    case Cell::Kind::Bool: return cell_.signedValue() ? "true" : "false";
    default: return {};
  }
}

// The view points into the table's text arena, so it must not outlive the table or be kept while
// texts are added.
std::string_view Value::textView() const {
  return isText() ? table_->textOf(cell_) : std::string_view();
}

std::size_t Value::size() const { return isList() ? cell_.length() : 0; }

Value Value::at(std::size_t index) const {
  if (!isList() || index >= cell_.length()) return {};
  // An item keeps its list's column, so warnings about it still name that column.
  return Value(table_, table_->listOf(cell_)[index], column_);
}

std::vector<double> Value::numbers() const {
  std::vector<double> out;
  out.reserve(size());
  // Items that are not numbers become 0 instead of being skipped, so positions match the list.
  for (std::size_t i = 0; i < size(); ++i) out.push_back(at(i).number());
  return out;
}

Value Row::operator[](std::string_view column) const {
  if (!table_) return {};
  int c = table_->columnIndex(column);
  if (c < 0) return {};
  return Value(table_, table_->cell(index_, c), c);
}

int Table::columnIndex(std::string_view column) const {
  auto it = columnIndex_.find(column);
  return it == columnIndex_.end() ? -1 : it->second;
}

std::string_view Table::textOf(const Cell& cell) const {
  return std::string_view(texts_).substr(cell.offset(), cell.length());
}

std::span<const Cell> Table::listOf(const Cell& cell) const {
  return std::span<const Cell>(listItems_).subspan(cell.offset(), cell.length());
}

int Table::addColumn(std::string_view column) {
  auto it = columnIndex_.find(column);
  if (it != columnIndex_.end()) return it->second;
  int index = static_cast<int>(columns_.size());
  columns_.emplace_back(column);
  columnIndex_.emplace(std::string(column), index);
  // Only the rows still to come need room: with 100 reserved and 30 finished, the new column
  // reserves 70.
  cells_.emplace_back().bits.reserve(reservedRows_ > rowCount_ ? reservedRows_ - rowCount_ : 0);
  return index;
}

void Table::reserveRows(std::size_t rows) {
  reservedRows_ = rows;
  for (auto& column : cells_) {
    // An empty column can start no earlier than the current row, so it needs room from there on.
    const std::size_t first = column.bits.empty() ? rowCount_ : column.first;
    column.bits.reserve(rows > first ? rows - first : 0);
  }
}

namespace {

// Gives a column its kinds cell by cell, once a cell of another kind joins it.
void mixKinds(std::vector<Cell::Kind>& kinds, Cell::Kind kind, std::size_t cells, std::size_t room) {
  kinds.reserve(room);
  kinds.assign(cells, kind);
}

}  // namespace

// Takes the cells that put() cannot simply append: a column's first cell, a repeat within the row,
// a cell after a gap and a change of kind. For Int cells in rows 0 and 1 and a String in row 4,
// rows 2 and 3 are filled with Null, and the kinds become Int, Int, Null, Null, String.
void Table::putSlow(Column& store, Cell::Kind kind, std::uint64_t bits) {
  if (store.bits.empty()) {
    store.first = static_cast<std::uint32_t>(rowCount_);  // the rows before read as nothing, unstored
    store.kind = kind;
    store.kinds.clear();
  } else if (store.first + store.bits.size() > rowCount_) {
    // Named twice in one row: the later value replaces the earlier.
    store.bits.pop_back();
    // Bits and kinds must shrink together, since cell() reads both at the same position.
    if (!store.kinds.empty()) store.kinds.pop_back();
  } else {
    while (store.first + store.bits.size() < rowCount_) {  // rows between read as nothing
      // A column of Null cells needs no kinds for its gaps, as the filler has the same kind.
      if (store.kinds.empty() && store.kind != Cell::Kind::Null) {
        mixKinds(store.kinds, store.kind, store.bits.size(), store.bits.capacity());
      }
      if (!store.kinds.empty()) store.kinds.push_back(Cell::Kind::Null);
      store.bits.push_back(0);
    }
  }
  if (store.kinds.empty() && kind != store.kind) {
    // Bits are empty here when the replaced cell was the only one, so the column can take the new
    // kind and stay unmixed.
    if (store.bits.empty()) store.kind = kind;
    else mixKinds(store.kinds, store.kind, store.bits.size(), store.bits.capacity());
  }
  if (!store.kinds.empty()) store.kinds.push_back(kind);
  store.bits.push_back(bits);
  // This steers the next put(): a column of one kind names its next row for the quick path, while
  // kMixed matches no row and sends every later cell here.
  store.nextRow = store.kinds.empty() ? store.first + store.bits.size() : Column::kMixed;
}

std::uint32_t Table::addText(std::string_view text) {
  // Cells keep offsets in 32 bits; the check comes before the append, so a throw leaves the arena
  // unchanged.
  if (texts_.size() + text.size() > 0xFFFFFFFFu) throw std::length_error("text arena full");
  auto offset = static_cast<std::uint32_t>(texts_.size());
  texts_.append(text);
  return offset;
}

std::uint32_t Table::addListItems(std::span<const Cell> items) {
  auto offset = static_cast<std::uint32_t>(listItems_.size());
  // The items must not be a view of this same arena, because the insert may move it.
  listItems_.insert(listItems_.end(), items.begin(), items.end());
  return offset;
}

void Table::finish() {
  // Growing by doubling may leave up to half of a column unused; less is not worth a copy.
  const auto trim = [](auto& store) {
    // 100 cells with room for 125 are left alone; room for 126 is trimmed.
    if (store.capacity() > store.size() + store.size() / 4) store.shrink_to_fit();
  };
  for (auto& column : cells_) {
    trim(column.bits);
    trim(column.kinds);
  }
  if (texts_.capacity() > texts_.size() + texts_.size() / 4) texts_.shrink_to_fit();
  listItems_.shrink_to_fit();
}

void Table::appendRow(std::span<const std::pair<int, Cell>> cells) {
  // Each index must come from addColumn. Columns left out store nothing now; a later cell fills
  // the gap.
  for (const auto& [column, cell] : cells) put(column, cell);
  endRow();
}

}  // namespace app
