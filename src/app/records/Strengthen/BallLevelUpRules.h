#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;
struct MorlballInfo;

// The figures of feeding ball exp items to a ball. The units held form one list (every unit of
// the first item id, then the second, then the third); a selection is five slots, each empty (0)
// or a 1-based position in that list, a position standing in at most one slot. Every call reads
// the data model and changes nothing but the selection it is given.
class BallLevelUpRules {
 public:
  static constexpr int kSlots = 5;
  static constexpr double kGoldPerExp = 3;
  using Selection = std::array<int, kSlots>;

  explicit BallLevelUpRules(const DyDataManager& model) : model_(model) {}

  // The unit list: one entry (the item id) per unit held.
  std::vector<std::int64_t> units() const;
  // The level the ball may reach now: twice the player's level, never above 200.
  int cap() const;
  // Experience needed after `level`: that of level min(level + 1, cap).
  double requirementAfter(const MorlballInfo& ball, int level) const;
  double selectionExp(const std::vector<std::int64_t>& units, const Selection& selection) const;
  // Levels the ball's own exp plus `addExp` pays for; may run past the cap.
  int gain(const MorlballInfo& ball, double addExp) const;
  // The gain shown: level + gain kept within the cap.
  int shownGain(const MorlballInfo& ball, double addExp) const;
  // Three gold per point of the selected units' exp, counted whether or not the cap lets it all count.
  double cost(const std::vector<std::int64_t>& units, const Selection& selection) const;
  // Fills the empty slots in order with the first free positions, leaving a slot empty once the
  // selection reaches the cap (the unit that reaches it stays). False when no free position was left.
  bool autoAdd(const MorlballInfo& ball, const std::vector<std::int64_t>& units, Selection& selection) const;
  // The request's material list: per item id, in id order, the units selected (ids with none left out).
  static std::vector<std::pair<std::int64_t, std::int64_t>> counts(const std::vector<std::int64_t>& units, const Selection& selection);

 private:
  double needOf(const MorlballInfo& ball, int level) const;

  const DyDataManager& model_;
};

}  // namespace app
