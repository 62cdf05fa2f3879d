#pragma once

#include "app/records/DataCenter/TableIndex.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Reads one data file by its path relative to the data folders ("st_hero.json", or
// "dataEX/st_hero.json" on the alternative layout); nothing when the file is missing. The
// client plugs in its file utilities with their search paths, so a downloaded copy shadows the
// packaged one.
using TableSource = std::function<std::optional<std::string>(const std::string& path)>;

// One index to build: the field it is stored in, the data file it is built from, and its key.
struct IndexPlan {
  std::string_view field;
  std::string_view file;
  TableIndex::Kind kind;
  std::string_view column;
  std::string_view second;
};

// What loading a list of plans gave: every table and index, or the first error.
struct LoadedTables {
  std::string error;  // empty on success; names the table and what went wrong
  std::string refusedPath;  // the data file whose text was refused (the error's), as the source was asked
  std::map<std::string, TableIndex, std::less<>> indexes;
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables;
  std::vector<std::string> warnings;  // duplicate keys, in plan order
};

// Loads the data files a list of plans names, each once, and builds the plans' indexes.
//
// The source is called on the calling thread only, once per distinct file in plan order, up to
// the first missing file. Parsing and indexing run on `workers` threads (the calling thread is
// one of them; 1 runs everything on it), each with its own reader; a text is released once
// parsed. The outcome does not depend on the worker count or on timing: the same tables,
// indexes and warnings in plan order, and on failure the error of the first file in plan order
// that is missing or cannot be read, exactly as loading the files one after another reports it.
// An exception while parsing or indexing comes back as that file's error; one thrown by the
// source is passed on once every worker has stopped.
LoadedTables loadTables(const std::vector<IndexPlan>& plans, const TableSource& source, std::string_view pathPrefix,
                        unsigned workers);

// The worker count loadTables is given when none is set: the cores, at most 6.
unsigned defaultTableWorkers();

}  // namespace app
