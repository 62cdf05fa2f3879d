#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace app {

// The free-walking map's grid: 192 columns by 33 rows, column 0 at the left and row 0 at the
// top; 0 is free, anything else blocked. Indexed [column][row].
using WalkGrid = std::vector<std::vector<int>>;

struct GridCell {
  int x = 0;
  int y = 0;
  bool operator==(const GridCell&) const = default;
};

// One look at a cell during a search: its costs and the cell it was reached from.
struct cellNode {
  int x = 0;
  int y = 0;
  int g = 0;  // steps from the start
  int h = 0;  // Manhattan distance to the end
  int f = 0;  // g + h
  bool state = false;  // walkable: inside the grid and free
  std::shared_ptr<cellNode> father;

  static std::shared_ptr<cellNode> create(int x, int y, const WalkGrid& grid);
};

// Shortest four-way paths on the walk grid. The search visits neighbours up, down, left, right
// and, among open cells of equal cost, takes the one opened first, so the path it picks among
// equally short ones is fixed.
class A_star {
 public:
  static constexpr int MapX = 191;  // largest column
  static constexpr int MapY = 32;   // largest row
  static constexpr float m_nMoveSpeed = 0.3f;    // seconds per cell
  static constexpr float m_nMoveSpeedX2 = 0.1f;  // seconds per cell with a VIP level

  // Every cell from start to end inclusive; the one cell when they are the same; nothing when
  // the end is blocked, outside the grid or cannot be reached. The start itself is not tested.
  static std::optional<std::vector<GridCell>> findPath(GridCell start, GridCell end, const WalkGrid& grid);

  static bool getNodeState(int x, int y, const WalkGrid& grid);
  static int calculateH(GridCell from, GridCell end);
  // Seconds per one-cell step: quicker for a player with a VIP level.
  static float getMoveSpeed(int vipLevel) { return vipLevel > 0 ? m_nMoveSpeedX2 : m_nMoveSpeed; }
};

}  // namespace app
