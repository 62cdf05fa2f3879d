// Table data files: any text either reads as a table whose every cell can be read back, or is
// refused with a table error.
#include "app/records/DataCenter/TableIndex.h"
#include "app/records/DataCenter/TableReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void readCell(const app::Value& value, int depth) {
  (void)value.text();
  (void)value.number();
  (void)value.integer();
  (void)value.truthy();
  (void)value.textView();
  if (depth > 8) return;
  for (std::size_t i = 0; i < value.size(); ++i) readCell(value.at(i), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<app::Table> table;
  try {
    table = app::TableReader::read("st_fuzz", text);
  } catch (const app::TableError&) {
    return 0;
  }
  for (std::size_t r = 0; r < table->rowCount(); ++r) {
    const app::Row row = table->row(r);
    for (const std::string& column : table->columns()) readCell(row[column], 0);
    (void)row["not a column"].text();
  }
  // The indexes the data holder builds over every table.
  std::vector<std::string> warnings;
  auto byId = app::TableIndex::byColumn(table, "config_id", app::TableIndex::Kind::ByColumn, &warnings);
  auto lists = app::TableIndex::listPerKey(table, "type");
  auto pairs = app::TableIndex::doubleKey(table, "type", "config_id", &warnings);
  (void)byId.find(1);
  (void)byId.size();
  (void)lists.list(1);
  (void)pairs.findDouble(1, 1);
  return 0;
}
