#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class ConfigData;

// The pool browse list: the pets of some qualities, one career per tab, five to a row, each
// quality starting a new row.
namespace pool_browse {

inline constexpr int kColumns = 5;
inline constexpr float kRowHeight = 100;

struct Cell {
  std::int64_t iconId = 0;
  int column = 0;  // 0 to 4
  int row = 0;     // 0 from the top
};
struct Layout {
  std::vector<Cell> cells;
  int rows = 1;  // an empty list keeps one row of height
};

// The career a tab lists: 1 → 3, 2 → 1, 3 → 2, 4 → 4.
int careerOfTab(int tab);
// The tab pressed on opening: 1, 2 or 3 as asked, anything else tab 1.
int openingTab(std::optional<int> index);
// Every pet row of `career` whose quality is in `qualities`, highest quality first.
Layout layout(const ConfigData& config, int career, const std::vector<int>& qualities);

}  // namespace pool_browse
}  // namespace app
