/*
 * Builds lookup maps from key values to row numbers over one shared table, and turns those numbers
 * back into rows on lookup. Each builder takes a share in the table, scans it row by row and
 * leaves out rows without a usable key; a missing column yields an empty index. TableKey brings
 * numbers and numeric texts to one form, so 12 and "12" meet. Single-row builders fill the map
 * that find reads, list builders the maps behind the two list overloads. Lookups don't check the
 * kind, so a lookup of the wrong sort simply finds nothing.
 */
#include "app/DataCenter/TableIndex.h"

#include <charconv>
#include <cmath>

namespace app {

TableKey TableKey::of(std::string_view s) {
  std::int64_t n = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be a number that fits 64 bits: "007" becomes 7 and equals "7", while "7a",
  // "+7" and a number too large stay texts.
  if (!s.empty() && ec == std::errc() && ptr == s.data() + s.size()) return of(n);
  return {true, 0, s};
}

bool TableKey::fromValue(const Value& value, TableKey* out) {
  if (value.isText()) {
    *out = of(value.textView());
    return true;
  }
  if (!value.isNumber()) return false;
  double d = value.number();
  // A whole double shares the integer's key, so 5.0 meets 5; 5.5, NaN and infinity give no key.
  // The bound 9e18 stays below the int64 maximum of about 9.22e18.
  if (d == std::floor(d) && std::fabs(d) < 9e18) {
    *out = of(value.integer());
    return true;
  }
  return false;
}

std::string TableKey::describe() const { return isText ? std::string(text) : std::to_string(number); }

namespace {

void warnDuplicate(std::vector<std::string>* warnings, const Table& table, const TableKey& key) {
  if (warnings)
    warnings->push_back("table " + table.name() + ": key " + key.describe() +
                        " stands on more than one row; the later row is used");
}

}  // namespace

TableIndex TableIndex::byColumn(std::shared_ptr<const Table> table, std::string_view column,
                                Kind kind, std::vector<std::string>* warnings) {
  TableIndex index;
  index.kind_ = kind;
  index.table_ = std::move(table);
  // The move above leaves the parameter null, so the table is reached through the index from here
  // on.
  const Table& t = *index.table_;
  int c = t.columnIndex(column);
  index.single_.reserve(t.rowCount());
  if (c < 0) return index;
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    TableKey key;
    if (!TableKey::fromValue(Value(&t, t.cell(r, c)), &key)) continue;
    auto [it, inserted] = index.single_.try_emplace(key, static_cast<std::uint32_t>(r));
    if (!inserted) {
      warnDuplicate(warnings, t, key);
      // try_emplace keeps the earlier entry, so the later row must be written over it: key 7 on
      // rows 2 and 5 ends up at 5.
      it->second = static_cast<std::uint32_t>(r);
    }
  }
  return index;
}

TableIndex TableIndex::listPerKey(std::shared_ptr<const Table> table, std::string_view column) {
  TableIndex index;
  index.kind_ = Kind::ListPerKey;
  index.table_ = std::move(table);
  const Table& t = *index.table_;
  int c = t.columnIndex(column);
  if (c < 0) return index;
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    TableKey key;
    if (TableKey::fromValue(Value(&t, t.cell(r, c)), &key))
      index.lists_[key].push_back(static_cast<std::uint32_t>(r));
  }
  return index;
}

TableIndex TableIndex::listPerTypeAndId(std::shared_ptr<const Table> table, std::string_view first,
                                        std::string_view second) {
  TableIndex index;
  index.kind_ = Kind::ListPerTypeAndId;
  index.table_ = std::move(table);
  const Table& t = *index.table_;
  int a = t.columnIndex(first), b = t.columnIndex(second);
  if (a < 0 || b < 0) return index;
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    TableKey ka, kb;
    // Both cells must give a key. The scan runs upwards, so each inner list keeps its row numbers
    // in table order.
    if (TableKey::fromValue(Value(&t, t.cell(r, a)), &ka) &&
        TableKey::fromValue(Value(&t, t.cell(r, b)), &kb))
      index.typeLists_[ka][kb].push_back(static_cast<std::uint32_t>(r));
  }
  return index;
}

TableIndex TableIndex::doubleKey(std::shared_ptr<const Table> table, std::string_view first,
                                 std::string_view second, std::vector<std::string>* warnings) {
  TableIndex index;
  index.kind_ = Kind::DoubleKey;
  index.table_ = std::move(table);
  const Table& t = *index.table_;
  int a = t.columnIndex(first), b = t.columnIndex(second);
  if (a < 0 || b < 0) return index;
  index.single_.reserve(t.rowCount());
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    Value va(&t, t.cell(r, a)), vb(&t, t.cell(r, b));
    if (va.isNull() || vb.isNull()) continue;
    // Packs the pair into one number, which is what find must be given: 12 and 34 become 12034.
    // Pairs whose second value lies from 0 to 999 can't collide.
    TableKey key = TableKey::of(va.integer() * 1000 + vb.integer());
    auto [it, inserted] = index.single_.try_emplace(key, static_cast<std::uint32_t>(r));
    if (!inserted) {
      warnDuplicate(warnings, t, key);
      it->second = static_cast<std::uint32_t>(r);
    }
  }
  return index;
}

Row TableIndex::find(TableKey key) const {
  auto it = single_.find(key);
  return it == single_.end() ? Row() : table_->row(it->second);
}

// A null list stands for a key that wasn't found and gives an empty result.
std::vector<Row> TableIndex::rowsOf(const RowList* list) const {
  std::vector<Row> rows;
  if (!list) return rows;
  rows.reserve(list->size());
  for (std::uint32_t r : *list) rows.push_back(table_->row(r));
  return rows;
}

std::vector<Row> TableIndex::list(TableKey key) const {
  auto it = lists_.find(key);
  return rowsOf(it == lists_.end() ? nullptr : &it->second);
}

std::vector<Row> TableIndex::list(TableKey type, TableKey id) const {
  auto it = typeLists_.find(type);
  if (it == typeLists_.end()) return {};
  auto inner = it->second.find(id);
  return rowsOf(inner == it->second.end() ? nullptr : &inner->second);
}

// Counts distinct keys, not rows. For ListPerTypeAndId that means keys of the first column: type 1
// with ids 5 and 6 counts once.
std::size_t TableIndex::size() const {
  switch (kind_) {
    case Kind::ListPerKey: return lists_.size();
    case Kind::ListPerTypeAndId: return typeLists_.size();
    default: return single_.size();
  }
}

}  // namespace app
