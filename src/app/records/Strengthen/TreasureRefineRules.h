#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <vector>

namespace app {

class ConfigData;
class DyDataManager;
struct TreasureRecord;

// Refining a treasure one level: the row of the level reached asks gold, a prop and unimproved
// idle copies of the same treasure; the refine attributes follow the treasure's row. Also the
// bonds that ask for the treasure to be worn.
class TreasureRefineRules {
 public:
  static constexpr int kCap = 20;
  enum class Verdict { Allowed, AtCap, NothingToPay, GoldShort, MaterialShort };

  struct Material {
    std::int64_t id = 0;
    std::int64_t need = 0;
    std::int64_t held = 0;
    // A material needed 0 times is not shown and never blocks.
    bool met() const { return held >= need; }
    bool operator==(const Material&) const = default;
  };
  struct Step {
    bool atCap = false;
    std::int64_t gold = 0;
    Material prop;
    Material copies;
    bool materialsMet() const { return prop.met() && copies.met(); }
  };

  explicit TreasureRefineRules(const DyDataManager& model) : model_(model) {}

  Step nextStep(const TreasureRecord& treasure, std::int64_t uniqueId) const;
  // Refine attribute 1 or 2 (per mille) at a refine level: floor(value + growth x (level - 1)).
  double attrAt(const TreasureRecord& treasure, int index, int refineLevel) const;
  // Cap first, then a price of 0 (nothing to send), gold, then materials.
  static Verdict check(const Step& step, std::int64_t gold);

  // The bonds of pets (static ids above 6000) that ask for this treasure, in the table's order.
  static std::vector<Row> bondRows(const ConfigData& config, std::int64_t treasureId);

 private:
  const DyDataManager& model_;
};

}  // namespace app
