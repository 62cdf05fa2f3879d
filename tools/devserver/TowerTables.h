#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

// The numbers the two towers pay and fight by, checked once when the server starts: every
// st_trial_tower row's gold and stone columns, and every monster floor of st_tower (type 1) its
// monster group, its three recommended powers (rising with the difficulty) and the name its
// sweep list shows, each present and within the range declared for it. False, with the table,
// the row and the column in `error`, for the first that is not.
bool checkTowerTables(const nlohmann::json& trialTowerRows, const nlohmann::json& towerRows, std::string* error);
// The same for the two tables as a folder holds them.
bool checkTowerTables(const std::string& tablesFolder, std::string* error);

}  // namespace devserver
