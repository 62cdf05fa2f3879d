/*
 * Turns the JSON text of one table into a Table, trying two roads in turn. The first files cells
 * straight off the text through TextTableBuilder; when that gives up, the text is walked again
 * from the start with simdjson's on-demand reader into a new table, and that walk reports what is
 * wrong and where as a TableError. Validation runs the same walk without storing anything. The
 * simdjson parser and the padded copy are reused between calls, so one reader must not be used by
 * two threads at once.
 */
#include "app/records/DataCenter/TableReader.h"

#include "app/records/DataCenter/TextTableBuilder.h"
#include "engine/json/JsonError.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace app {

namespace {

namespace ondemand = simdjson::ondemand;

// One pass over the text with the on-demand reader. With kBuild false nothing is stored, so
// the same code measures the cost of parsing alone.
template <bool kBuild>
class Parser {
 public:
  // `name` and `text` are kept as views and have to outlive the parser. `table` may be null when
  // kBuild is false, as every use of it sits behind that flag.
  Parser(std::string_view name, std::string_view text, ondemand::document& document, Table* table)
      : name_(name), text_(text), document_(document), table_(table), scratch_(kMaxTableListDepth + 1) {}

  // The simdjson accessors throw on bad input anywhere in the walk, and this one handler turns
  // that into a TableError while the document still knows its place.
  void run() {
    try {
      ondemand::value root = document_.get_value();
      switch (root.type()) {
        case ondemand::json_type::array: rowList(root.get_array()); break;
        case ondemand::json_type::object: topObject(root.get_object()); break;
        default: fail("a table is a list or an object of rows");
      }
    } catch (const simdjson::simdjson_error& e) {
      throw TableError(prefix() + engine::json::describeError(text_, e.error(), location()));
    }
    // On-demand parsing stops with the root value, so a second value after it shows up only here,
    // as a location that is not yet the end.
    if (const char* rest = location()) failAt(rest, "text after the end of the table");
  }

 private:
  std::string prefix() const { return "table " + std::string(name_) + ": "; }

  // Where the reader stands; null at the end of the text.
  const char* location() {
    // At the end of the text simdjson answers with an error instead of a pointer; that becomes
    // null, which failAt reads as the end.
    const char* at = nullptr;
    return document_.current_location().get(at) ? nullptr : at;
  }

  [[noreturn]] void failAt(const char* at, std::string_view what) const {
    // The subtraction needs `text_` and the document to view the same bytes, which is why the
    // padded view and the text are always made from one buffer.
    const std::size_t offset = at ? static_cast<std::size_t>(at - text_.data()) : text_.size();
    throw TableError(prefix() + engine::json::describeAt(text_, offset, what));
  }
  // Reports the reader's current place, so call it before moving on from the bad spot.
  [[noreturn]] void fail(std::string_view what) { failAt(location(), what); }

  Cell text(ondemand::value value) {
    const std::string_view s = value.get_string();
    if constexpr (kBuild) {
      // The string view lies in the parser's own buffer, which the next document overwrites, so
      // the text is handed to the table now.
      return Cell::ofRef(Cell::Kind::String, table_->addText(s), static_cast<std::uint32_t>(s.size()));
    }
    return {};
  }

  Cell number(ondemand::value value) {
    ondemand::number n;
    if (!value.get_number().get(n)) {
      // 5 becomes an Int, 9223372036854775808 fits only the unsigned type, and 1.5 is a Double.
      switch (n.get_number_type()) {
        case ondemand::number_type::signed_integer: return Cell::ofInt(n.get_int64());
        case ondemand::number_type::unsigned_integer: return Cell::ofUInt(n.get_uint64());
        case ondemand::number_type::floating_point_number: {
          const double d = n.get_double();
          return Cell::ofDouble(d == 0 ? 0.0 : d);  // an underflow may come back as -0
        }
      }
    }
    // Integers past 64 bits: the nearest double. Anything else is refused here.
    double d = 0;
    if (value.get_double().get(d)) fail("bad number");
    return Cell::ofDouble(d);
  }

  Cell value(ondemand::value value, int depth) {
    switch (value.type()) {
      case ondemand::json_type::string: return text(value);
      case ondemand::json_type::number: return number(value);
      case ondemand::json_type::boolean: return Cell::ofBool(value.get_bool());
      case ondemand::json_type::null: {
        // The type is judged from the first character alone, so a misspelt `nul` gets this far;
        // is_null checks the whole word. The default Cell stands for null.
        bool null = false;
        if (value.is_null().get(null) || !null) fail("bad value");
        return {};
      }
      // A cell starts at depth 0, so its outermost list has depth 1.
      case ondemand::json_type::array: return list(value.get_array(), depth + 1);
      case ondemand::json_type::object: fail("a cell cannot hold an object");
    }
    fail("bad value");
  }

  Cell list(ondemand::array array, int depth) {
    // This check must come before the scratch lookup, which it keeps in range.
    if (depth > kMaxTableListDepth) fail("lists nested too deeply");
    // One scratch list per depth, kept from list to list.
    std::vector<Cell>& items = scratch_[static_cast<std::size_t>(depth - 1)];
    items.clear();
    for (ondemand::value item : array) items.push_back(value(item, depth));
    if constexpr (kBuild) {
      // Inner lists are filed before the list around them: for [[1,2],3] the items 1 and 2 go in
      // first, then the outer pair of a list reference and 3.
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
    return 0;
  }

  // The column of a row object's member. Rows of one file mostly list their members in one
  // order, so the column the previous row had at this place is tried first, on the raw key.
  int memberColumn(ondemand::field& field, std::size_t position) {
    if constexpr (kBuild) {
      // After a row with members id and name in columns 0 and 1, the next row written the same way
      // matches at both places without unescaping a key. This comparison has to come before
      // unescaped_key, which consumes the key.
      if (position < order_.size()) {
        const int guess = order_[position];
        // The raw comparison sees the bytes as written in the file, so it is tried only for names
        // free of quotes and backslashes. A key written with escapes fails to match and takes the
        // slower way below.
        if (plain_[static_cast<std::size_t>(guess)] &&
            field.key().unsafe_is_equal(table_->columns()[static_cast<std::size_t>(guess)])) {
          return guess;
        }
      }
      const std::string_view key = field.unescaped_key();
      const int c = column(key, position);
      // Catches up with every column added since the last time. It runs before the column is
      // recorded in `order_`, so each guess has its flag.
      while (plain_.size() < table_->columnCount()) {
        const std::string& name = table_->columns()[plain_.size()];
        plain_.push_back(name.find_first_of("\\\"") == std::string::npos);
      }
      if (order_.size() <= position) order_.resize(position + 1);
      order_[position] = c;
      return c;
    } else {
      static_cast<void>(std::string_view(field.unescaped_key()));  // checked, not stored
      return 0;
    }
  }

  // A negative index, for a column the table does not have, matches no entry.
  bool hasMember(int column) const {
    return std::any_of(row_.begin(), row_.end(), [&](const auto& entry) { return entry.first == column; });
  }

  ondemand::object rowOf(ondemand::value value) {
    if (value.type() != ondemand::json_type::object) fail("a row must be an object");
    return value.get_object();
  }

  // `outerKey` fills `config_id` when the row lacks it.
  void rowObject(ondemand::object object, std::string_view outerKey) {
    row_.clear();
    for (auto member : object) {
      ondemand::field field;
      if (auto error = std::move(member).get(field)) throw simdjson::simdjson_error(error);
      // The key must be read before the value, as the on-demand reader only moves forward. The
      // number of cells so far is the member's place in the row.
      const int c = memberColumn(field, row_.size());
      row_.emplace_back(c, value(field.value(), 0));
    }
    if constexpr (kBuild) {
      // Decided only after all members are read, since config_id may stand anywhere in the row.
      // {"101": {"name": "x"}} gains config_id 101 as an Int, while the outer key "a1" or "12a" is
      // stored as a string. An empty key adds nothing, which is what rows of a plain list pass.
      if (!outerKey.empty() && !hasMember(table_->columnIndex("config_id"))) {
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

  void rowList(ondemand::array rows) {
    for (ondemand::value row : rows) rowObject(rowOf(row), {});
  }

  void topObject(ondemand::object object) {
    bool first = true;
    Sections sections;
    for (auto field : object) {
      const std::string_view key = field.unescaped_key();
      // The first member settles the layout for the whole object. If it is neither of these names,
      // every member is a row, even a later one called "rows".
      if (first && (key == "columns" || key == "rows")) sections.active = true;
      first = false;
      if (sections.active) {
        section(sections, key, field.value());
      } else {
        rowObject(rowOf(field.value()), key);
      }
    }
  }

  // {"columns": [...], "rows": [[...], ...]}: the columns come first.
  struct Sections {
    bool active = false;
    bool haveColumns = false;
    bool haveRows = false;
    // The table column for each place in a row array.
    std::vector<int> columns;
  };

  void section(Sections& sections, std::string_view key, ondemand::value value) {
    // A repeated section fails its flag test and ends in the "unexpected member" error.
    if (key == "columns" && !sections.haveColumns) {
      if (sections.haveRows) fail("\"columns\" must come before \"rows\"");
      sections.haveColumns = true;
      for (ondemand::value name : value.get_array()) {
        sections.columns.push_back(column(name.get_string(), sections.columns.size()));
      }
    } else if (key == "rows" && !sections.haveRows) {
      if (!sections.haveColumns) fail("\"columns\" must come before \"rows\"");
      sections.haveRows = true;
      rowArrays(value.get_array(), sections.columns);
    } else {
      fail("unexpected member \"" + std::string(key) + "\"");
    }
  }

  void rowArrays(ondemand::array rows, const std::vector<int>& columns) {
    for (ondemand::value row : rows) {
      row_.clear();
      for (ondemand::value cell : row.get_array()) {
        // Checked before the cell is read, which also keeps `columns[place]` in range. A shorter
        // row is accepted and simply has no entries for the remaining columns.
        if (row_.size() >= columns.size()) fail("row has more values than columns");
        const std::size_t place = row_.size();
        row_.emplace_back(kBuild ? columns[place] : 0, value(cell, 0));
      }
      if constexpr (kBuild) table_->appendRow(row_);
    }
  }

  std::string_view name_;
  std::string_view text_;
  ondemand::document& document_;
  // Null when nothing is built.
  Table* table_;
  std::vector<std::vector<Cell>> scratch_;
  // The row being read, as (column, cell) entries; cleared for each row so that its memory is
  // reused.
  std::vector<std::pair<int, Cell>> row_;
  std::vector<int> order_;   // the columns of the previous row object, by place
  std::vector<char> plain_;  // per column: the name has no quote or backslash
};

// The text without its byte-order mark, if it has one.
std::string_view withoutMark(std::string_view text) {
  // Offsets in error messages are counted from after the mark, since it is removed before any
  // parsing.
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  return text;
}

// Copies `json` into the reader's padded buffer, since simdjson reads a few bytes past the end;
// gives back the text and its padded view.
std::pair<std::string_view, simdjson::padded_string_view> padded(std::string_view json, simdjson::padded_string& buffer) {
  // A buffer is kept while it is big enough and not far too big: a text of 1000 bytes reuses one
  // of up to 8096 bytes. The upper bound lets go of the memory of one huge file once smaller ones
  // follow.
  if (!buffer.data() || buffer.size() < json.size() || buffer.size() > 4 * json.size() + 4096) {
    buffer = simdjson::padded_string(json.size());
  }
  std::memcpy(buffer.data(), json.data(), json.size());
  // Blanks out what a longer earlier text may have left behind the end of this one.
  std::memset(buffer.data() + json.size(), ' ', simdjson::SIMDJSON_PADDING);
  return {std::string_view(buffer.data(), json.size()),
          simdjson::padded_string_view(buffer.data(), json.size(), buffer.size() + simdjson::SIMDJSON_PADDING)};
}

// Runs the on-demand parser over a padded text.
template <bool kBuild>
void runParser(std::string_view name, std::string_view text, simdjson::padded_string_view view,
               ondemand::parser& parser, Table* table) {
  ondemand::document document;
  // Errors found while preparing the document come before any walk, so there is no location to
  // pass on.
  if (auto error = parser.iterate(view).get(document)) {
    throw TableError("table " + std::string(name) + ": " + engine::json::describeError(text, error, nullptr));
  }
  Parser<kBuild>(name, text, document, table).run();
}

}  // namespace

// Kept from one parse to the next to save allocations; a document being walked depends on both.
struct TableReader::Buffers {
  ondemand::parser parser;
  simdjson::padded_string padded;
};

TableReader::TableReader() : buffers_(std::make_unique<Buffers>()) {}
// Defined here because deleting the buffers needs their complete type.
TableReader::~TableReader() = default;

namespace {

std::shared_ptr<Table> freshTable(const std::string& name, std::string_view text) {
  auto table = std::make_shared<Table>(name);
  // A starting size only: a text of 4000 bytes reserves 1000.
  table->reserveText(text.size() / 4);
  return table;
}

// The table filed straight off the text; null when the text needs the road that places errors.
std::shared_ptr<Table> built(const std::string& name, std::string_view text) {
  // Text that is not valid UTF-8 goes to the other road, which can report the error.
  if (!simdjson::validate_utf8(text.data(), text.size())) return nullptr;
  auto table = freshTable(name, text);
  try {
    TextTableBuilder(*table, text).run();
  } catch (const TextTableBuilder::Retry&) {
    // The partly filled table is dropped here, and the second road starts with a fresh one, so no
    // row is stored twice.
    return nullptr;
  }
  table->finish();
  return table;
}

}  // namespace

std::shared_ptr<Table> TableReader::parse(std::string name, std::string_view json) {
  json = withoutMark(json);
  if (auto table = built(name, json)) return table;
  // The copy is made only after the first road has failed; a text it accepts is never copied into
  // the padded buffer.
  const auto input = padded(json, buffers_->padded);
  return parsePadded(std::move(name), input.first, input.second.capacity());
}

std::shared_ptr<Table> TableReader::parse(std::string name, const std::string& json) {
  // With enough spare capacity behind the text, the string itself serves as the padded input and
  // no copy is needed. The explicit view selects the other overload.
  if (json.capacity() - json.size() < simdjson::SIMDJSON_PADDING) return parse(std::move(name), std::string_view(json));
  const std::string_view text = withoutMark(json);
  if (auto table = built(name, text)) return table;
  // Removing a mark moves the start by three bytes but leaves the spare room at the end unchanged,
  // so the capacity is counted again from the new start.
  return parsePadded(std::move(name), text, text.size() + (json.capacity() - json.size()));
}

// The spare capacity a string needs for parse to work on it in place.
std::size_t TableReader::padding() { return simdjson::SIMDJSON_PADDING; }

// The on-demand walk, which places every error; `text` may be read up to `capacity` bytes from
// its start.
std::shared_ptr<Table> TableReader::parsePadded(std::string name, std::string_view text, std::size_t capacity) {
  auto table = freshTable(name, text);
  runParser<true>(name, text, simdjson::padded_string_view(text.data(), text.size(), capacity), buffers_->parser,
                  table.get());
  table->finish();
  return table;
}

// Makes a reader for this one call; for many files, keeping a reader and calling parse reuses its
// buffers.
std::shared_ptr<Table> TableReader::read(std::string name, std::string_view json) {
  return TableReader().parse(std::move(name), json);
}

// Goes straight to the on-demand walk without trying TextTableBuilder, so errors carry their place
// at once. The null table is never touched, because kBuild is false.
void TableReader::validate(std::string_view name, std::string_view json) {
  TableReader reader;
  const auto input = padded(withoutMark(json), reader.buffers_->padded);
  runParser<false>(name, input.first, input.second, reader.buffers_->parser, nullptr);
}

}  // namespace app
