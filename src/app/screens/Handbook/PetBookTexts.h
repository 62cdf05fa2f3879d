#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// The texts and bond groups both pet description popups (the handbook's details page and the
// pet details popup) build from the static tables of one kind of pet.
struct BondEntry {
  int type = 0;
  std::int64_t icon = 0;
  int number = 0;  // rows of the group sharing this type and icon
};

// One entry per distinct (type, icon), in the order first met.
std::vector<BondEntry> groupBonds(const std::vector<Row>& rows);

// Where a breakthrough line takes its name from: the special's own row, or the talent row's
// name column of the same place.
enum class TalentNames { Special, Talent };

// One line per breakthrough level 1 to 12 whose special is set: name, ":", the special's text
// and the level note. Empty for a pet without talent row.
std::string talentLines(const ConfigData& config, std::int64_t talentId, TalentNames names);
// One line per ball awakening level 1 to 5 whose special is set.
std::string ballLines(const ConfigData& config, std::int64_t ballId);

// A two-column grid of cells: the content height for n entries (never below the view) and the
// bottom-left corner of entry i (from 1), x shifted by `left`.
struct BondGrid {
  float cellWidth = 0;
  float cellHeight = 0;
  float left = 0;

  float contentHeight(int entries, float viewHeight) const;
  float x(int i) const;
  float y(int i, float contentHeight) const;
};

}  // namespace app
