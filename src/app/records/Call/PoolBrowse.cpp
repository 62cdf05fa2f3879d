/*
 * Maps tabs to careers and lays out the pets of one career as a grid. The layout filters the hero
 * table, sorts by quality and then hands out running places, from which column and row follow.
 */
#include "app/records/Call/PoolBrowse.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>

namespace app::pool_browse {

int careerOfTab(int tab) {
  switch (tab) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 4;
  }
}

int openingTab(std::optional<int> index) { return index && *index >= 1 && *index <= 3 ? *index : 1; }

Layout layout(const ConfigData& config, int career, const std::vector<int>& qualities) {
  struct Pet {
    std::int64_t quality, iconId;
  };
  std::vector<Pet> pets;
  if (const Table* heroes = config.index("st_hero").table()) {
    for (std::size_t i = 0; i < heroes->rowCount(); ++i) {
      const Row row = heroes->row(i);
      const auto quality = row.integer("quality");
      if (row.integer("career") != career || row.integer("is_pet") != 1) continue;
      if (std::find(qualities.begin(), qualities.end(), quality) == qualities.end()) continue;
      pets.push_back({quality, row.integer("icon_id")});
    }
  }
  // Stable, so pets of equal quality keep the table's order.
  std::stable_sort(pets.begin(), pets.end(), [](const Pet& a, const Pet& b) { return a.quality > b.quality; });
  Layout out;
  int place = 0;
  for (std::size_t i = 0; i < pets.size(); ++i) {
    // A new quality skips the rest of a started row: after seven pets place is 7, so 3 is added
    // and the next pet opens row 2 at place 10. A row that is exactly full needs no skip.
    if (i > 0 && pets[i].quality != pets[i - 1].quality && place % kColumns != 0) place += kColumns - place % kColumns;
    out.cells.push_back({pets[i].iconId, place % kColumns, place / kColumns});
    ++place;
  }
  out.rows = std::max(1, (place + kColumns - 1) / kColumns);
  return out;
}

}  // namespace app::pool_browse
