#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

// The strengthen-master levels of the selected lineup slot, per kind: 1 enhance, 2 rank-up,
// 3 awaken (the four equipment pieces), 4 treasure level, 5 treasure refine (both treasures).
// A slot without its pieces (or without both treasures) counts as lowest value 0: master
// level 0, never the cap.
class MasterRules {
 public:
  struct Summary {
    int lowest = 0;       // L: the lowest value over the pieces
    int level = 0;        // M
    int requirement = 0;  // T: what master level M + 1 asks of every piece
    int cap = 0;          // C: the cap of L
    bool atCap = false;
    int limit() const { return atCap ? cap : requirement; }
  };
  struct Bonus {
    double value = 0;
    bool rate = false;  // a per-mille rate, already divided by 10
  };

  explicit MasterRules(const DyDataManager& model) : model_(model) {}

  // Each piece's progress value as the cells show it; empty when the slot lacks the pieces.
  std::vector<int> values(int kind) const;
  Summary summary(int kind) const;
  // Bonus row r (1 to 3) at a master level: the sum of that place over levels 1 to `level`.
  Bonus bonus(int level, int kind, int row) const;
  // A bonus as its row prints it: the value without trailing zeros, followed by "%" on every
  // row but the flat defence row of the treasure kinds (4 and 5), whatever the attribute.
  static std::string bonusText(const Bonus& bonus, int kind, int row);
  // The navigation id a piece's tap jumps to; 0 for no jump.
  static int gotoType(int kind);

 private:
  std::optional<std::vector<int>> rawValues(int kind) const;

  const DyDataManager& model_;
};

}  // namespace app
