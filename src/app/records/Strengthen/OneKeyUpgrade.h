#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;

// The one-key level-up of a pet, a treasure or a ball: the fodder it takes by itself in a fixed
// order, the smallest count that brings the subject to its level cap, and the preview of any
// count (experience, gold, levels gained). The figures are fixed when it is made.
class OneKeyUpgrade {
 public:
  // The navigation ids the level-up tabs open the popup with.
  enum class Variant { Treasure = 10, Pet = 13, Ball = 16 };

  // One piece of fodder: the pet or treasure (unique id) or one unit of a ball exp item (item id).
  struct Fodder {
    std::int64_t id = 0;
    std::int64_t configId = 0;  // what the request counts by: the static id, or the item id
    double exp = 0;
    bool operator==(const Fodder&) const = default;
  };
  struct Subject {
    Variant variant = Variant::Pet;
    std::int64_t id = 0;        // the pet, the treasure, or the pet carrying the ball
    std::int64_t staticId = 0;  // what its head cell shows
    int level = 0;
    double exp = 0;
    int cap = 0;
    double goldPerExp = 1;
    std::function<double(int level)> need;  // experience from `level` to the next
    std::vector<Fodder> fodder;             // in the order it is taken
  };

  static constexpr double kBallGoldPerExp = 3;

  explicit OneKeyUpgrade(Subject subject);

  // The subject of each variant in the data model; none without a subject.
  static std::optional<Subject> forPet(const DyDataManager& model);
  static std::optional<Subject> forTreasure(const DyDataManager& model);
  static std::optional<Subject> forBall(const DyDataManager& model);
  static std::optional<Subject> forVariant(const DyDataManager& model, Variant variant);

  const Subject& subject() const { return subject_; }
  double expToCap() const;
  int maxCount() const { return max_; }
  double expOf(int count) const;
  std::int64_t goldOf(int count) const;
  int levelsGained(int count) const;
  // The first `count` pieces counted per config id, in the order first taken.
  std::vector<std::pair<std::int64_t, std::int64_t>> countsOf(int count) const;
  // The number control: +-1 and +-10 stay within 1 and the maximum; nothing moves at a maximum of 0.
  static int stepped(int count, int delta, int max);

 private:
  Subject subject_;
  int max_ = 0;
};

}  // namespace app
