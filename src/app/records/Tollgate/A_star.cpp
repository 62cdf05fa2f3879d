/*
 * Finds a path by A* search over four-way steps of cost 1. findPath expands one cell at a time,
 * keeps reached cells in an open list, marks expanded ones as closed and then moves to the open
 * cell with the lowest f. Each node holds its father, so the finished path is read backwards from
 * the end and reversed.
 */
#include "app/records/Tollgate/A_star.h"

#include <algorithm>
#include <cstdlib>

namespace app {

std::shared_ptr<cellNode> cellNode::create(int x, int y, const WalkGrid& grid) {
  auto node = std::make_shared<cellNode>();
  node->x = x;
  node->y = y;
  node->state = A_star::getNodeState(x, y, grid);
  return node;
}

bool A_star::getNodeState(int x, int y, const WalkGrid& grid) {
  if (x < 0 || y < 0 || x > MapX || y > MapY) return false;
  // The grid handed in may be smaller than the map limits, so its real size is checked before
  // indexing. Negative values are already gone, which keeps the casts valid.
  if (static_cast<std::size_t>(x) >= grid.size() || static_cast<std::size_t>(y) >= grid[x].size()) return false;
  return grid[x][y] == 0;
}

// From (2,3) to (5,1) this gives 5. It never exceeds the real number of four-way steps, which is
// what keeps the found path shortest.
int A_star::calculateH(GridCell from, GridCell end) { return std::abs(end.x - from.x) + std::abs(end.y - from.y); }

std::optional<std::vector<GridCell>> A_star::findPath(GridCell start, GridCell end, const WalkGrid& grid) {
  if (!getNodeState(end.x, end.y, grid)) return std::nullopt;
  std::vector<std::shared_ptr<cellNode>> open;
  // The closed list is only ever asked "is this cell in it", so a mark per cell serves.
  std::vector<std::vector<bool>> closed(MapX + 1, std::vector<bool>(MapY + 1, false));
  const auto openAt = [&open](int x, int y) {
    return std::find_if(open.begin(), open.end(), [x, y](const auto& n) { return n->x == x && n->y == y; });
  };

  auto current = cellNode::create(start.x, start.y, grid);
  current->h = calculateH(start, end);
  current->f = current->h;
  while (!(current->x == end.x && current->y == end.y)) {
    const GridCell around[] = {{current->x, current->y - 1}, {current->x, current->y + 1},
                               {current->x - 1, current->y}, {current->x + 1, current->y}};
    for (const GridCell& next : around) {
      // The walkable test must come first, as it also keeps the index into `closed` in range.
      if (!getNodeState(next.x, next.y, grid) || closed[next.x][next.y]) continue;
      const int g = current->g + 1;
      const int h = calculateH(next, end);
      const auto known = openAt(next.x, next.y);
      if (known == open.end()) {
        auto node = cellNode::create(next.x, next.y, grid);
        node->g = g;
        node->h = h;
        node->f = g + h;
        node->father = current;
        open.push_back(std::move(node));
      } else if ((*known)->f > g + h) {
        (*known)->g = g;
        (*known)->h = h;
        (*known)->f = g + h;
        (*known)->father = current;
      }
    }
    // The start is not tested and may lie outside the grid, so its mark needs this range check.
    if (current->x >= 0 && current->x <= MapX && current->y >= 0 && current->y <= MapY) closed[current->x][current->y] = true;
    if (open.empty()) return std::nullopt;
    // min_element returns the first of equal cells and erase keeps the order of the rest, so the
    // oldest entry wins ties.
    const auto best = std::min_element(open.begin(), open.end(), [](const auto& a, const auto& b) { return a->f < b->f; });
    // The pointer is copied before the erase, which would otherwise invalidate `best` and could
    // free the node.
    current = *best;
    open.erase(best);
  }

  std::vector<GridCell> path;
  for (const cellNode* node = current.get(); node != nullptr; node = node->father.get()) path.push_back({node->x, node->y});
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace app
