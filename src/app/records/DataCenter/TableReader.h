#pragma once

#include "app/records/DataCenter/Table.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A data file that cannot be read as a table; the message names the table and the place.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a table data file (JSON) into a row store: the cells are filed while the text is read,
// in one pass (TextTableBuilder); a text that pass does not take is read again with simdjson's
// on-demand reader, which places every error (and reads integers past 64 bits). Accepted shapes: a
// list of row objects; an object of row objects keyed by `config_id` (the key fills
// `config_id` where the row lacks it); or
// {"columns": [names], "rows": [[values], ...]}. Cells hold numbers, texts, flags, null and
// lists of those; a nested object in a cell is an error. The text must be valid UTF-8;
// integers keep their exact value up to 2^64-1 (larger ones read as the nearest double), and
// a number too small for a double reads as 0.
//
// One reader keeps its parser's buffers from file to file; the static calls use a fresh one.
class TableReader {
 public:
  TableReader();
  ~TableReader();

  std::shared_ptr<Table> parse(std::string name, std::string_view json);
  // The same; a text with room for simdjson's padding past its end is read where it lies,
  // without a copy.
  std::shared_ptr<Table> parse(std::string name, const std::string& json);
  // Room past the end of a text that lets parse() read it in place.
  static std::size_t padding();

  static std::shared_ptr<Table> read(std::string name, std::string_view json);
  // Checks the text as read() does, storing nothing: the cost of parsing alone.
  static void validate(std::string_view name, std::string_view json);

 private:
  struct Buffers;  // the parser and the padded copy of the text (kept out of this header)
  std::shared_ptr<Table> parsePadded(std::string name, std::string_view text, std::size_t room);
  std::unique_ptr<Buffers> buffers_;
};

}  // namespace app
