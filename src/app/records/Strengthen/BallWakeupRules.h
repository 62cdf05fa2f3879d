#pragma once

#include "app/records/DataCenter/Define.h"

#include <cstdint>

namespace app {

class DyDataManager;
struct MorlballInfo;

// Awakening a ball one level: the row of the level reached asks gold, an item and spare balls of
// the kind its ball row names; a tap sends only below the cap, with the gold and both materials.
class BallWakeupRules {
 public:
  static constexpr int kCap = 5;
  enum class Verdict { Allowed, AtCap, GoldShort, MaterialShort };

  struct Material {
    std::int64_t id = 0;
    Define::Item_Type type = Define::Item_Type::ITEM;
    std::int64_t need = 0;
    std::int64_t held = 0;
    bool met() const { return held >= need; }
    bool operator==(const Material&) const = default;
  };
  struct Step {
    bool atCap = false;
    std::int64_t gold = 0;
    Material item;   // material 1, an item
    Material balls;  // material 2, spare balls
    bool materialsMet() const { return item.met() && balls.met(); }
  };

  explicit BallWakeupRules(const DyDataManager& model) : model_(model) {}

  Step nextStep(const MorlballInfo& ball) const;
  // Cap first, then gold, then materials: a player short of both gold and materials hears only
  // about the gold.
  static Verdict check(const Step& step, std::int64_t gold);

 private:
  const DyDataManager& model_;
};

}  // namespace app
