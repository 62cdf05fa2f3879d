#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;
struct TreasureRecord;

// The figures of feeding treasures to a treasure: the levels the fodder in five places brings
// (one gold per point of fodder exp), which treasures auto-add and the picker offer and in what
// order, and the automatic fill of the places. Places hold treasure unique ids, 0 for empty.
class TreasureLevelUpRules {
 public:
  static constexpr int kCap = 85;
  static constexpr int kPlaces = 5;
  using Places = std::array<std::int64_t, kPlaces>;

  explicit TreasureLevelUpRules(const DyDataManager& model) : model_(model) {}

  // Experience from `level` to the next at the treasure's quality; a level past the cap reads the cap's row.
  double nextNeedExp(const TreasureRecord& treasure, int level) const;
  // Levels the treasure's own exp plus `fodderExp` pays for; callers keep level + gain within the cap.
  int addLevels(const TreasureRecord& treasure, double fodderExp) const;
  int shownGain(const TreasureRecord& treasure, double fodderExp) const;
  // The fodder exp of the treasures in the places (its base, its own exp and its levels' exp).
  double fodderExp(const Places& places) const;

  // Idle, unrefined treasures other than the subject, exp treasures or of quality up to 3 (up to
  // 4 from the purple-treasure level on); the best quality first, then the lower type, then the
  // lower static id.
  std::vector<std::int64_t> autoAddCandidates(std::int64_t subjectId) const;
  // Idle, unrefined treasures other than the subject of any kind, by their table rank.
  std::vector<std::int64_t> pickerCandidates(std::int64_t subjectId) const;
  // Fills the empty places in order with candidates not yet placed, leaving a place empty once the
  // fodder so far reaches the cap. False when no candidate outside the places was left.
  bool autoAdd(std::int64_t subjectId, Places& places) const;

 private:
  const DyDataManager& model_;
};

}  // namespace app
