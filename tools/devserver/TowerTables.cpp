/*
 * Checks the rows of both tower tables and stops at the first bad one, leaving a message in
 * `error`. The folder overload reads the two tables and hands them to the row overload, which
 * looks for empty tables first, then at the trial rows, then at the chapter's monster floors.
 * Column limits sit in the range arrays, so a new column to check is one more entry there. `error`
 * must point to a string; it is written only on failure.
 */
#include "TowerTables.h"

#include "TableRows.h"

#include <cstdint>
#include <iterator>

namespace devserver {

namespace {
// Both ends belong to the range: {"sweep_bonus_places", 1, 12} takes 1 and 12 and refuses 0 and
// 13.
struct TowerColumnRange {
  const char* column;
  std::int64_t least, most;
};
constexpr int kTowerMonsterFloor = 1;

// The gold and stones a trial-tower floor pays for a place, a box and a sweep (12 places a floor).
constexpr TowerColumnRange kTrialTowerPay[] = {{"place_gold", 0, 1000000},   {"box_gold", 0, 10000000},
                                               {"sweep_stones", 0, 1000},     {"sweep_bonus_places", 1, 12},
                                               {"sweep_bonus_stones", 0, 1000}, {"box_stones", 0, 1000}};
// The monster group a chapter-tower monster floor is fought against and its recommended powers.
constexpr TowerColumnRange kTowerMonsterFloorColumns[] = {
    {"value_1", 1, 999999999}, {"power_1", 1, 1000000000}, {"power_2", 1, 1000000000}, {"power_3", 1, 1000000000}};

std::string towerRowName(const char* table, const nlohmann::json& row) {
  return std::string(table) + " row " + std::to_string(number(row, "config_id"));
}

template <std::size_t N>
bool inRanges(const char* table, const nlohmann::json& row, const TowerColumnRange (&ranges)[N], std::string* error) {
  for (const TowerColumnRange& range : ranges) {
    const auto cell = row.find(range.column);
    // A fraction fails even when its value is whole, so 5.0 is refused where 5 passes. The end()
    // test comes first because a missing cell must not be read.
    const bool whole = cell != row.end() && (cell->is_number_integer() || cell->is_number_unsigned());
    if (!whole || *cell < range.least || *cell > range.most) {
      *error = towerRowName(table, row) + ": " + range.column + " is " + (cell == row.end() ? "missing" : cell->dump()) +
               ", not a whole number from " + std::to_string(range.least) + " to " + std::to_string(range.most);
      return false;
    }
  }
  return true;
}

bool towerMonsterFloorFits(const nlohmann::json& row, std::string* error) {
  if (!inRanges("st_tower", row, kTowerMonsterFloorColumns, error)) return false;
  // The range check above has already shown the three powers to be whole numbers. Equal neighbours
  // pass: 100, 100, 200 is accepted, 100, 300, 200 is not.
  if (number(row, "power_1") > number(row, "power_2") || number(row, "power_2") > number(row, "power_3")) {
    *error = towerRowName("st_tower", row) + ": power_1 to power_3 do not rise with the difficulty";
    return false;
  }
  const auto name = row.find("monster_name");
  if (name == row.end() || !name->is_string() || name->get<std::string>().empty()) {
    *error = towerRowName("st_tower", row) + ": monster_name is missing or empty";
    return false;
  }
  return true;
}
}  // namespace

bool checkTowerTables(const nlohmann::json& trial, const nlohmann::json& chapter, std::string* error) {
  for (const auto& [table, rows] : {std::pair{"st_trial_tower", &trial}, std::pair{"st_tower", &chapter}}) {
    // Without this test an empty table would pass, since the row loops below would find nothing to
    // refuse.
    if (rows->empty()) {
      *error = std::string(table) + ": no rows";
      return false;
    }
  }
  for (const auto& row : trial)
    if (!inRanges("st_trial_tower", row, kTrialTowerPay, error)) return false;
  for (const auto& row : chapter)
    if (number(row, "type") == kTowerMonsterFloor && !towerMonsterFloorFits(row, error)) return false;
  return true;
}

bool checkTowerTables(const std::string& tablesFolder, std::string* error) {
  return checkTowerTables(readTable(tablesFolder, "st_trial_tower"), readTable(tablesFolder, "st_tower"), error);
}

}  // namespace devserver
