/*
 * Builds lookup indexes over a shared table and answers queries on them by binary search. Each
 * factory turns the cells of its key columns into TableKeys and files one entry per usable row
 * among the numbers, the texts or the pairs. Sorting ends every fill, because find, list and size
 * rely on equal keys standing side by side. Entries hold row numbers and text views instead of
 * copies, so the index keeps the table's shared pointer beside them.
 */
#include "app/records/DataCenter/TableIndex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <tuple>

namespace app {

// The whole text has to parse as a signed 64-bit decimal. "10" and "010" both become the number
// 10, while "10a", " 10", "+10", the empty text and digits too large for 64 bits stay texts.
TableKey TableKey::of(std::string_view s) {
  std::int64_t n = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (!s.empty() && ec == std::errc() && ptr == s.data() + s.size()) return of(n);
  return {true, 0, s};
}

bool TableKey::fromCell(const Table& table, const Cell& cell, TableKey* out) {
  switch (cell.kind()) {
    case Cell::Kind::Int:
      // Comparing as a double avoids taking the absolute value of the smallest 64-bit integer,
      // which would overflow.
      if (std::fabs(static_cast<double>(cell.signedValue())) >= 9e18) return false;
      *out = of(cell.signedValue());
      return true;
    case Cell::Kind::String: *out = of(table.textOf(cell)); return true;
    case Cell::Kind::Double:
    case Cell::Kind::UInt: {
      const Value value(&table, cell);
      const double d = value.number();
      // 10.0 gives the key 10 and 10.5 gives none. NaN fails the floor comparison and infinity the
      // size check; the bound of 9e18 lies below 2^63, so what passes fits a signed 64-bit key.
      if (d != std::floor(d) || std::fabs(d) >= 9e18) return false;
      *out = of(value.integer());
      return true;
    }
    default: return false;
  }
}

TableIndex::TextEntry TableIndex::TextEntry::of(std::string_view key, std::uint32_t row) {
  // The first byte lands in the highest position, so comparing two prefixes as numbers compares
  // the texts byte by byte: "AB" becomes 0x4142000000000000. Short keys are filled with zeros, and
  // a tie is left to the full texts. The unsigned cast keeps bytes above 127 from being
  // sign-extended over the earlier ones.
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return {prefix, key, row};
}

std::string TableKey::describe() const { return isText ? std::string(text) : std::to_string(number); }

namespace {

std::string keyText(std::int64_t key) { return std::to_string(key); }
std::string keyText(std::string_view key) { return std::string(key); }

// Sorts entries by key keeping file order within a key; for unique kinds only the last row of
// each key stays, and each key met more than once is reported once.
template <typename Entry, typename Less>
void sortRun(std::vector<Entry>& entries, bool unique, Less less, const Table& table,
             std::vector<std::string>* warnings) {
  // The check spares the sort when the file is already in key order. The sort must be stable,
  // since "the later row" below means the last entry of a run.
  if (!std::is_sorted(entries.begin(), entries.end(), less))
    std::stable_sort(entries.begin(), entries.end(), less);
  if (!unique) return;
  std::size_t out = 0;
  // Compacts in place. Keys 5, 5, 7 on rows 0, 3, 4 leave rows 3 and 4, with one warning for 5.
  // The write at step i goes to place i or lower, so entries[i - 1] and entries[i + 1] are still
  // unchanged when compared.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // In a sorted run, "not less than the next" can only mean equal.
    bool sameAsNext = i + 1 < entries.size() && !less(entries[i], entries[i + 1]);
    bool firstOfKey = i == 0 || less(entries[i - 1], entries[i]);
    if (sameAsNext && firstOfKey && warnings)
      warnings->push_back("table " + table.name() + ": key " + keyText(entries[i].key) +
                          " stands on more than one row; the later row is used");
    if (!sameAsNext) entries[out++] = entries[i];
  }
  entries.resize(out);
}

}  // namespace

namespace {

bool pairLess(const TableIndex::PairEntry& a, const TableIndex::PairEntry& b) {
  return std::tie(a.first, a.second) < std::tie(b.first, b.second);
}

}  // namespace

void TableIndex::sortEntries(bool unique, std::vector<std::string>* warnings) {
  sortRun(numbers_, unique, [](const NumberEntry& a, const NumberEntry& b) { return a.key < b.key; }, *table_,
          warnings);
  sortRun(texts_, unique, std::less<TextEntry>(), *table_, warnings);
  // Pairs are never thinned out, whatever `unique` says: every row of a pair stays listed.
  if (!std::is_sorted(pairs_.begin(), pairs_.end(), pairLess))
    std::stable_sort(pairs_.begin(), pairs_.end(), pairLess);
}

template <typename KeyOf>
TableIndex TableIndex::keyed(std::shared_ptr<const Table> table, Kind kind, bool unique,
                             std::vector<std::string>* warnings, const KeyOf& keyOf) {
  // The index takes the table over before the first row is visited, which keeps it alive for the
  // callers' `keyOf`, whose references point at the table itself.
  TableIndex index;
  index.kind_ = kind;
  index.table_ = std::move(table);
  const std::size_t rows = index.table_->rowCount();
  index.numbers_.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    TableKey key;
    if (!keyOf(r, &key)) continue;
    auto row = static_cast<std::uint32_t>(r);
    if (key.isText) index.texts_.push_back(TextEntry::of(key.text, row));
    else index.numbers_.push_back({key.number, row});
  }
  index.sortEntries(unique, warnings);
  return index;
}

TableIndex TableIndex::byColumn(std::shared_ptr<const Table> table, std::string_view column, Kind kind,
                                std::vector<std::string>* warnings) {
  const Table& t = *table;
  int c = t.columnIndex(column);
  // A negative column index leaves every row out. The index then has no entries but still holds
  // its table, so empty() stays false.
  return keyed(std::move(table), kind, true, warnings, [&](std::size_t r, TableKey* key) {
    return c >= 0 && TableKey::fromCell(t, t.cell(r, c), key);
  });
}

TableIndex TableIndex::listPerKey(std::shared_ptr<const Table> table, std::string_view column) {
  const Table& t = *table;
  int c = t.columnIndex(column);
  // Repeated keys are the content of a list, so nothing is dropped and there is nothing to warn
  // about.
  return keyed(std::move(table), Kind::ListPerKey, false, nullptr, [&](std::size_t r, TableKey* key) {
    return c >= 0 && TableKey::fromCell(t, t.cell(r, c), key);
  });
}

TableIndex TableIndex::doubleKey(std::shared_ptr<const Table> table, std::string_view first,
                                 std::string_view second, std::vector<std::string>* warnings) {
  const Table& t = *table;
  int a = t.columnIndex(first), b = t.columnIndex(second);
  // Both halves are packed into one number: 3 and 27 give 3027, which findDouble(3, 27) computes
  // again. Packed keys are distinct as long as the second half stays within 0 to 999.
  return keyed(std::move(table), Kind::DoubleKey, true, warnings, [&](std::size_t r, TableKey* key) {
    if (a < 0 || b < 0) return false;
    Value va(&t, t.cell(r, a)), vb(&t, t.cell(r, b));
    if (va.isNull() || vb.isNull()) return false;
    *key = TableKey::of(va.integer() * 1000 + vb.integer());
    return true;
  });
}

TableIndex TableIndex::listPerTypeAndId(std::shared_ptr<const Table> table, std::string_view first,
                                        std::string_view second) {
  TableIndex index;
  index.kind_ = Kind::ListPerTypeAndId;
  index.table_ = std::move(table);
  // The reference is taken through the index, because `table` has been moved from and is null by
  // now.
  const Table& t = *index.table_;
  int a = t.columnIndex(first), b = t.columnIndex(second);
  if (a < 0 || b < 0) return index;
  for (std::size_t r = 0; r < t.rowCount(); ++r) {
    TableKey ka, kb;
    // Both cells must give number keys; a text such as "10" counts, as it has already become 10.
    // Other rows are left out.
    if (TableKey::fromCell(t, t.cell(r, a), &ka) && TableKey::fromCell(t, t.cell(r, b), &kb) &&
        !ka.isText && !kb.isText)
      index.pairs_.push_back({ka.number, kb.number, static_cast<std::uint32_t>(r)});
  }
  index.sortEntries(false, nullptr);
  return index;
}

Row TableIndex::find(TableKey key) const {
  if (key.isText) {
    // The comparison ignores the row, so the 0 in the probe has no effect. lower_bound may stop at
    // a larger key, hence the equality test; in a list index the hit is the key's first row in
    // file order.
    auto it = std::lower_bound(texts_.begin(), texts_.end(), TextEntry::of(key.text, 0));
    return it != texts_.end() && it->key == key.text ? table_->row(it->row) : Row();
  }
  auto it = std::lower_bound(numbers_.begin(), numbers_.end(), key.number,
                             [](const NumberEntry& e, std::int64_t k) { return e.key < k; });
  return it != numbers_.end() && it->key == key.number ? table_->row(it->row) : Row();
}

std::vector<Row> TableIndex::rowsOf(std::vector<std::uint32_t> rows) const {
  std::vector<Row> out;
  out.reserve(rows.size());
  for (std::uint32_t r : rows) out.push_back(table_->row(r));
  return out;
}

std::vector<Row> TableIndex::list(TableKey key) const {
  std::vector<std::uint32_t> rows;
  if (key.isText) {
    auto range = std::equal_range(texts_.begin(), texts_.end(), TextEntry::of(key.text, 0));
    for (auto it = range.first; it != range.second; ++it) rows.push_back(it->row);
  } else {
    // The probe's row number takes no part in the comparison, so the range covers every row of the
    // key.
    auto range = std::equal_range(numbers_.begin(), numbers_.end(), NumberEntry{key.number, 0},
                                  [](const NumberEntry& a, const NumberEntry& b) { return a.key < b.key; });
    for (auto it = range.first; it != range.second; ++it) rows.push_back(it->row);
  }
  return rowsOf(std::move(rows));
}

std::vector<Row> TableIndex::list(TableKey type, TableKey id) const {
  // Only number pairs are ever filed, so a text half cannot match.
  if (type.isText || id.isText) return {};
  auto range = std::equal_range(pairs_.begin(), pairs_.end(), PairEntry{type.number, id.number, 0}, pairLess);
  std::vector<std::uint32_t> rows;
  for (auto it = range.first; it != range.second; ++it) rows.push_back(it->row);
  return rowsOf(std::move(rows));
}

// Counts the places where a sorted key differs from its neighbour: 5, 5, 7 gives 2. Pairs compare
// the first half only, so (1,1), (1,2), (2,1) also gives 2.
std::size_t TableIndex::size() const {
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < numbers_.size(); ++i) distinct += i == 0 || numbers_[i].key != numbers_[i - 1].key;
  for (std::size_t i = 0; i < texts_.size(); ++i) distinct += i == 0 || texts_[i].key != texts_[i - 1].key;
  for (std::size_t i = 0; i < pairs_.size(); ++i) distinct += i == 0 || pairs_[i].first != pairs_[i - 1].first;
  return distinct;
}

}  // namespace app
