#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class DyDataManager;
struct EquipEntry;

// Ranking an equipment piece up one grade or awakening it one level: the table row of the level
// the step reaches prices it (gold and up to four, or two, materials), and a tap may send only
// below the cap, with a price above 0, enough gold and every material held.
class EquipStepRules {
 public:
  enum class Track { RankUp, Awaken };
  enum class Verdict { Allowed, AtCap, NothingToPay, GoldShort, MaterialShort };

  static constexpr int kGradeCap = 17;
  static constexpr int kWakeupCap = 15;
  // Awakening rows carry a percentage attribute from this level on.
  static constexpr int kPercentFromLevel = 4;

  struct Material {
    int place = 0;
    std::int64_t itemId = 0;
    std::int64_t need = 0;
    std::int64_t held = 0;
    bool operator==(const Material&) const = default;
  };
  struct Step {
    bool atCap = false;
    std::int64_t gold = 0;
    std::vector<Material> materials;  // the places naming a material, in place order
    bool materialsHeld() const;
  };
  // A per mille attribute of the awakening rows, now and after the step.
  struct Percent {
    int attrId = 0;
    double now = 0;
    double next = 0;
    bool operator==(const Percent&) const = default;
  };

  EquipStepRules(const DyDataManager& model, Track track) : model_(model), track_(track) {}

  int cap() const { return track_ == Track::RankUp ? kGradeCap : kWakeupCap; }
  int levelOf(const EquipEntry& entry) const;
  Step nextStep(const EquipEntry& entry) const;
  // Cap first, then a price of 0, then gold, then materials: a player short of both gold and
  // materials hears only about the gold.
  Verdict check(const EquipEntry& entry) const;
  static Verdict check(bool atCap, const Step& step, std::int64_t gold);

  // The awakening percentage line (place 2; place 3 for kind 1) shown from awakening level 4 on.
  std::optional<Percent> awakenPercent(const EquipEntry& entry) const;
  // The percentage attribute of the row at `level` itself (the cap view).
  Percent awakenPercentAt(const EquipEntry& entry, int level) const;
  // Kind 1 carries a talent damage (per mille) in place 1 of its awakening rows.
  double talentDamage(int equipType, int level) const;

 private:
  const DyDataManager& model_;
  Track track_;
};

}  // namespace app
