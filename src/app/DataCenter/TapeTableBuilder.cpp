/*
 * Walks the tape of a parsed simdjson document and stores its values in a Table, column by column.
 * run looks at the root and its first key to choose among list rows, keyed rows and a columns/rows
 * pair; each walker takes a tape index and goes on from the place after what it read. Repeated
 * keys are matched against probes from earlier rows before the table is searched by name. An
 * unexpected shape throws Retry, and since nothing is rolled back, the table may then hold part of
 * the data.
 */
#include "app/DataCenter/TapeTableBuilder.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace app {

namespace {

// The low 56 bits of a tape word; the top byte is the type character.
constexpr std::uint64_t kPayload = 0x00FFFFFFFFFFFFFF;

char typeOf(std::uint64_t word) { return static_cast<char>(word >> 56); }
// For '[' and '{': the place after the matching bracket.
std::size_t afterScope(std::uint64_t word) { return static_cast<std::uint32_t>(word); }
// For '[' and '{': how many values or members the scope holds (saturating).
std::size_t countOf(std::uint64_t word) { return (word >> 32) & 0xFFFFFF; }

std::uint64_t load(const void* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

TapeTableBuilder::KeyProbe::KeyProbe(std::string_view name, int column) : column(column) {
  const auto length = static_cast<std::uint32_t>(name.size());
  std::uint8_t bytes[kWords * 8] = {};
  std::uint8_t masks[kWords * 8] = {};
  // The length is part of the compared bytes, so "id" can't match "id2". For "id" the mask covers
  // 4 + 2 bytes and whatever follows the key in the buffer is ignored; a 25-byte name fills all 24
  // head bytes and leaves a rest of 5.
  std::memcpy(bytes, &length, 4);
  const std::size_t inHead = std::min(name.size(), kHeadBytes);
  std::memcpy(bytes + 4, name.data(), inHead);
  std::memset(masks, 0xFF, 4 + inHead);
  std::memcpy(head, bytes, sizeof head);
  std::memcpy(mask, masks, sizeof mask);
  restLength = static_cast<std::uint32_t>(name.size() - inHead);
}

// The string buffer ends in padding, so kWords words can be read from any text in it.
inline bool TapeTableBuilder::KeyProbe::matches(const std::uint8_t* key, const std::vector<std::string>& names) const {
  const std::uint64_t differ = ((load(key) ^ head[0]) & mask[0]) | ((load(key + 8) ^ head[1]) & mask[1]) |
                               ((load(key + 16) ^ head[2]) & mask[2]);
  if (differ != 0) return false;
  // Equal heads mean equal lengths, so the key really has restLength more bytes to compare.
  return restLength == 0 ||
         std::memcmp(key + kWords * 8, names[static_cast<std::size_t>(column)].data() + kHeadBytes, restLength) == 0;
}

// Keeps bare pointers into the document, which must outlive the builder. The scratch lists are all
// made here because list holds a reference to one while deeper lists use others; growing the outer
// vector then would break it.
TapeTableBuilder::TapeTableBuilder(Table& table, const simdjson::dom::document& document)
    : table_(table),
      tape_(document.tape.get()),
      strings_(document.string_buf.get()),
      scratch_(kMaxTableListDepth + 1) {}

std::string_view TapeTableBuilder::textOf(std::uint64_t word) const {
  const std::uint8_t* at = strings_ + (word & kPayload);
  std::uint32_t length;
  std::memcpy(&length, at, sizeof length);
  return {reinterpret_cast<const char*>(at + 4), length};
}

void TapeTableBuilder::run() {
  const std::uint64_t root = tape_[1];  // tape_[0] is the root word
  switch (typeOf(root)) {
    case '[': {
      // The count saturates at 0xFFFFFF, so it serves only as a reserve hint; the loops end at the
      // closing bracket's index instead.
      table_.reserveRows(countOf(root));
      const std::size_t end = afterScope(root) - 1;
      for (std::size_t at = 2; at < end;) at = rowObject(at, {});
      break;
    }
    case '{': {
      const std::size_t end = afterScope(root) - 1;
      // The opening brace is at 1, so a closing brace at 2 means an empty object, and there is no
      // first key to read.
      if (end == 2) return;  // {}
      const std::string_view first = textOf(tape_[2]);
      if (first == "columns" || first == "rows") {
        sections(1);
      } else {
        keyedRows(1);
      }
      break;
    }
    default: throw Retry{};
  }
}

Cell TapeTableBuilder::text(std::string_view s) {
  return Cell::ofRef(Cell::Kind::String, table_.addText(s), static_cast<std::uint32_t>(s.size()));
}

std::size_t TapeTableBuilder::read(std::size_t at, int depth, Cell& out) {
  const std::uint64_t word = tape_[at];
  switch (typeOf(word)) {
    case 'l': out = Cell(Cell::Kind::Int, tape_[at + 1]); return at + 2;
    // simdjson uses this type for integers above the int64 maximum, so the kind must be kept to
    // read the bits rightly.
    case 'u': out = Cell(Cell::Kind::UInt, tape_[at + 1]); return at + 2;
    case 'd': {
      const std::uint64_t bits = tape_[at + 1];
      // An underflow may come back as -0; it reads as 0.
      out = Cell(Cell::Kind::Double, std::bit_cast<double>(bits) == 0 ? 0 : bits);
      return at + 2;
    }
    case '"': out = text(textOf(word)); return at + 1;
    case 't': out = Cell::ofBool(true); return at + 1;
    case 'f': out = Cell::ofBool(false); return at + 1;
    case 'n': out = Cell(); return at + 1;
    // The scope word already tells where the list ends, so its items needn't report it.
    case '[': out = list(at, depth + 1); return afterScope(word);
    default: throw Retry{};  // a cell cannot hold an object
  }
}

Cell TapeTableBuilder::list(std::size_t at, int depth) {
  if (depth > kMaxTableListDepth) throw Retry{};
  // One scratch list per depth, kept from list to list.
  std::vector<Cell>& items = scratch_[static_cast<std::size_t>(depth - 1)];
  items.clear();
  const std::size_t end = afterScope(tape_[at]) - 1;
  for (std::size_t i = at + 1; i < end;) {
    Cell item;
    i = read(i, depth, item);
    items.push_back(item);
  }
  return Cell::ofRef(Cell::Kind::List, table_.addListItems(items), static_cast<std::uint32_t>(items.size()));
}

int TapeTableBuilder::column(std::string_view name) {
  const int c = table_.addColumn(name);
  // Keeps one probe per table column at the matching index, including columns the table already
  // had, so that missedColumn can index probes_ by column number.
  while (probes_.size() < table_.columnCount()) {
    const int next = static_cast<int>(probes_.size());
    probes_.emplace_back(table_.columns()[probes_.size()], next);
  }
  return c;
}

// Rows of one file mostly list their members in one order: the column the previous row had at
// this place is tried first.
inline int TapeTableBuilder::memberColumn(std::uint64_t keyWord, std::size_t place, int previous) {
  const std::uint8_t* key = strings_ + (keyWord & kPayload);
  if (place < slots_.size() && slots_[place].matches(key, table_.columns())) return slots_[place].column;
  return missedColumn(key, keyWord, place, previous);
}

// A row that lacks a member of the row before mostly goes on with the column after the one it
// just filled.
int TapeTableBuilder::missedColumn(const std::uint8_t* key, std::uint64_t keyWord, std::size_t place,
                                   int previous) {
  // Take rows a,b,c,d and then a,c,d: c misses its slot and also the guess b, and is found by
  // name; d misses its slot but matches the column after c. For a row's first member previous is
  // -1, so the guess is column 0.
  const auto next = static_cast<std::size_t>(previous + 1);
  const int c = next < probes_.size() && probes_[next].matches(key, table_.columns()) ? static_cast<int>(next)
                                                                                       : column(textOf(keyWord));
  // Taken only after column has run, since that call may grow probes_ and move its elements.
  const KeyProbe& probe = probes_[static_cast<std::size_t>(c)];
  if (place < slots_.size()) slots_[place] = probe;
  else slots_.push_back(probe);  // places are met in order, so this is the next one
  return c;
}

// Cells go straight into their columns (the row is never gathered aside).
std::size_t TapeTableBuilder::rowObject(std::size_t at, std::string_view outerKey) {
  const std::uint64_t* const tape = tape_;
  const std::uint64_t word = tape[at];
  if (typeOf(word) != '{') throw Retry{};  // a row must be an object
  const std::size_t end = afterScope(word) - 1;
  std::size_t place = 0;
  int c = -1;
  // Here i stands on a key and the value starts one word later. An integer takes two words, so the
  // step is 3; a text takes one, so the step is 2.
  for (std::size_t i = at + 1; i < end; ++place) {
    c = memberColumn(tape[i], place, c);
    const std::uint64_t value = tape[i + 1];
    switch (typeOf(value)) {  // the common kinds here, the others in read()
      case 'l': table_.put(c, Cell::Kind::Int, tape[i + 2]); i += 3; break;
      case '"': table_.put(c, text(textOf(value))); i += 2; break;
      default: {
        Cell cell;
        i = read(i + 1, 0, cell);
        table_.put(c, cell);
      }
    }
  }
  if (!outerKey.empty()) {
    if (configId_ < 0) configId_ = table_.columnIndex("config_id");
    // Comes after the members, so a config_id in the row itself wins over the outer key.
    if (!table_.putInRow(configId_)) {
      std::int64_t number = 0;
      auto [ptr, ec] = std::from_chars(outerKey.data(), outerKey.data() + outerKey.size(), number);
      const bool whole = ec == std::errc() && ptr == outerKey.data() + outerKey.size();
      // Creates the column when no row has brought it so far; the number is then remembered for
      // later rows.
      if (configId_ < 0) configId_ = column("config_id");
      table_.put(configId_, whole ? Cell::ofInt(number) : text(outerKey));
    }
  }
  table_.endRow();
  return end + 1;
}

void TapeTableBuilder::keyedRows(std::size_t at) {
  const std::uint64_t word = tape_[at];
  table_.reserveRows(countOf(word));
  const std::size_t end = afterScope(word) - 1;
  // The key is at i and its row object at i + 1; rowObject returns the index of the next key.
  for (std::size_t i = at + 1; i < end;) i = rowObject(i + 1, textOf(tape_[i]));
}

// {"columns": [...], "rows": [[...], ...]}: the columns first, each once, nothing else.
void TapeTableBuilder::sections(std::size_t at) {
  std::vector<int> columns;
  bool haveColumns = false;
  bool haveRows = false;
  const std::size_t end = afterScope(tape_[at]) - 1;
  for (std::size_t i = at + 1; i < end;) {
    const std::string_view key = textOf(tape_[i]);
    const std::size_t value = i + 1;
    const std::uint64_t word = tape_[value];
    // Anything out of order or repeated falls through to Retry, including "rows" before "columns".
    if (key == "columns" && !haveColumns && !haveRows) {
      haveColumns = true;
      if (typeOf(word) != '[') throw Retry{};
      // Each name takes exactly one word, which the type check ensures before the loop steps on by
      // 1.
      for (std::size_t n = value + 1; n < afterScope(word) - 1; ++n) {
        if (typeOf(tape_[n]) != '"') throw Retry{};
        const std::string_view name = textOf(tape_[n]);
        const auto& known = table_.columns();
        const std::size_t place = columns.size();
        columns.push_back(place < known.size() && known[place] == name ? static_cast<int>(place) : column(name));
      }
    } else if (key == "rows" && haveColumns && !haveRows) {
      haveRows = true;
      if (typeOf(word) != '[') throw Retry{};
      table_.reserveRows(countOf(word));
      rowArrays(value, columns);
    } else {
      throw Retry{};
    }
    i = afterScope(word);
  }
}

void TapeTableBuilder::rowArrays(std::size_t at, const std::vector<int>& columns) {
  const std::size_t end = afterScope(tape_[at]) - 1;
  for (std::size_t row = at + 1; row < end;) {
    const std::uint64_t word = tape_[row];
    if (typeOf(word) != '[') throw Retry{};
    const std::size_t rowEnd = afterScope(word) - 1;
    std::size_t place = 0;
    for (std::size_t i = row + 1; i < rowEnd; ++place) {
      // Extra values are refused before the columns list is indexed; a shorter row just ends
      // early.
      if (place >= columns.size()) throw Retry{};
      Cell cell;
      i = read(i, 0, cell);
      table_.put(columns[place], cell);
    }
    table_.endRow();
    row = rowEnd + 1;
  }
}

}  // namespace app
