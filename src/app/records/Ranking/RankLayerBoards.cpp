/*
 * Supplies the rank window with its tabs, their looks, the tower score split and the tab column's
 * scroll offset. The tabs come from st_rank, while lookOf is a fixed mapping in code. A class
 * added to the table alone therefore gets a tab but the empty default look, without picture or
 * score, until it has a case there as well.
 */
#include "app/records/Ranking/RankLayerBoards.h"

#include "app/base/RankTypes.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Table.h"
#include "app/records/DataCenter/TableIndex.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace app::rank_layer_boards {

Look lookOf(int board) {
  namespace T = RankTypes;
  switch (board) {
    case T::TYPE_ROLE_LEVEL: return {4, 0, Score::None, false};
    case T::TYPE_POWER: return {3, 1, Score::Power, true};
    case T::TYPE_PVP_DAY: return {1, 2, Score::Score, true};
    case T::TYPE_TOWER: return {2, 3, Score::TowerPosition, false};
    case T::TYPE_ASSAULT_SIGLE_HARM: return {5, 4, Score::Score, false};
    case T::TYPE_ASSAULT_TOTAL_HARM: return {6, 5, Score::Score, false};
    case T::TYPE_HERO_FIGHTING: return {7, 1, Score::Power, false};
    case T::TYPE_GUIDE: return {8, 6, Score::Members, false};
    case T::TYPE_WORLDBOSS_SIGLE_HARM: return {9, 4, Score::Score, false};
    case T::TYPE_WORLDBOSS_TOTAL_HARM: return {10, 5, Score::Score, false};
    case T::TYPE_SPACE_CRACK_SCORE: return {11, 2, Score::Score, false};
    case T::TYPE_PVP_WEEK: return {1, 2, Score::Score, true};
    default: return {};
  }
}

std::vector<Board> boardList(const ConfigData& config) {
  const Table* table = config.index("st_rank").table();
  if (table == nullptr) return {};
  // The first row of each class in the table's order decides; the map keeps the classes sorted.
  std::map<std::int64_t, Row> first;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    // emplace leaves an existing key untouched, which is what lets the first row win; plain
    // assignment would keep the last.
    first.emplace(row.integer("RankClass"), row);
  }
  std::vector<Board> boards;
  // IsShow is read from the deciding row only, so a 1 in a later row of the class does not bring
  // its tab back.
  for (const auto& [type, row] : first)
    if (row.integer("IsShow") == 1)
      boards.push_back({static_cast<int>(type), row.text("RankName"), row.integer("RewardMax") != 0});
  return boards;
}

TowerPosition towerPosition(int hisLayer) {
  if (hisLayer <= 0) return {};
  // Both parts count from 1: position 12 is floor 1, gate 12, and position 13 is floor 2, gate 1.
  return {(hisLayer + 11) / 12, (hisLayer - 1) % 12 + 1};
}

float columnOffset(float columnHeight, float contentHeight, int selected, float tabHeight) {
  const float lowest = columnHeight - contentHeight;
  // With a column of 600, content of 1000 and tabs of 100, the lowest offset is -400. Tab 5 gives
  // -200, tab 1 is held at -400 and tab 10 at 0.
  const float offset = lowest + (static_cast<float>(selected) * tabHeight - columnHeight / 2);
  // Content shorter than the column makes lowest positive; the min keeps the lower bound from
  // passing the upper one, which std::clamp requires.
  return std::clamp(offset, std::min(lowest, 0.f), 0.f);
}

}  // namespace app::rank_layer_boards
