#pragma once

#include "app/records/DataCenter/TableLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A source reading plain files below one folder.
TableSource folderSource(std::string folder);
// A source trying each source in turn, the first that has the file wins.
TableSource layeredSource(std::vector<TableSource> sources);

struct LoadResult {
  bool ok = true;
  std::string error;  // names the table and what went wrong
  std::string refusedPath;  // the data file whose text was refused, as the source was asked; empty when one is missing
};

// The holder of every static table. init() loads each data file once and builds the indexes
// the readers use; afterwards the tables are read-only. A failed init keeps what was loaded
// before and reports the first bad table in plan order.
class ConfigData {
 public:
  using IndexPlan = app::IndexPlan;
  // The indexes init builds, in plan order.
  static const std::vector<IndexPlan>& indexPlan();

  // Reads the files through `source` on the calling thread and parses and indexes them on the
  // load workers (see loadTables); the outcome is the same for every worker count.
  LoadResult init(const TableSource& source, bool alternativeLayout = false);
  // How many threads init parses on, the calling thread included; 1 keeps init on the calling
  // thread, 0 (the default) takes defaultTableWorkers().
  void setLoadWorkers(unsigned workers) { loadWorkers_ = workers; }
  bool initData() const { return initData_; }

  // The index stored in a field ("st_hero", "st_static_shopArray", ...); an empty index for a
  // field init never fills, so every lookup there finds nothing.
  const TableIndex& index(std::string_view field) const;
  // The loaded table of a data file, shared by every index built from it.
  std::shared_ptr<const Table> load(std::string_view file) const;

  Row row(std::string_view field, std::int64_t key) const { return index(field).find(key); }
  Row row(std::string_view field, std::string_view key) const { return index(field).find(key); }
  std::vector<Row> list(std::string_view field, std::int64_t key) const { return index(field).list(key); }
  std::vector<Row> typeList(std::string_view field, std::int64_t type, std::int64_t id) const {
    return index(field).list(TableKey::of(type), TableKey::of(id));
  }
  // The row of a double-keyed table for first value a and second value b.
  Row GetDoubleArray(std::string_view field, std::int64_t a, std::int64_t b) const;

  // Named constants of st_const_data by key.
  Row constRow(std::string_view key) const { return row("st_const_data", key); }
  double constNumber(std::string_view key) const { return constRow(key).num("value"); }
  std::string constText(std::string_view key) const { return constRow(key).text("value"); }

  // Duplicate keys met while indexing (the later row wins).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::map<std::string, TableIndex, std::less<>> indexes_;
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables_;
  std::vector<std::string> warnings_;
  bool initData_ = false;
  unsigned loadWorkers_ = 0;
};

}  // namespace app
