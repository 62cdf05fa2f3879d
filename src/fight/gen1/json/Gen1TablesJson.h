#pragma once

#include <string>

#include "fight/gen1/Gen1Tables.h"

namespace gen1 {

// Reads the first-generation skill and buff tables: `st_skill.json` and `st_buff.json` in
// `folder`, each a JSON array of row objects (absent columns take the row's defaults). Throws
// fight::BattleDataError naming the file and row for an unreadable file, a malformed row or a
// column of the wrong type.
Tables LoadTables(const std::string& folder);
Tables ParseTables(const std::string& skill_json, const std::string& buff_json);

}  // namespace gen1
