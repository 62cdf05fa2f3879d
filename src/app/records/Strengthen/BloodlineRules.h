#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

class DyDataManager;
class HeroData;

// Bloodline training of a pet: the bonus totals (attack, defence and HP bonus, per mille) summed
// over the table's levels, the next level's material, the hint of the progress and whether an
// attempt may go out. Only the main pet and pets of quality 4 or more train; 19 is the cap.
class BloodlineRules {
 public:
  static constexpr int kCap = 19;
  static constexpr int kLowestQuality = 4;
  // The three bonus kinds of the table rows: attack, defence, HP.
  static constexpr std::array<int, 3> kBonusKinds{4, 5, 6};

  enum class Verdict { Allowed, NotTrainable, AtCap, MaterialShort };

  struct Next {
    int level = 0;
    std::int64_t need = 0;      // progress to reach it
    std::int64_t materialId = 0;
    std::int64_t cost = 0;      // items one attempt takes
    std::int64_t held = 0;
    bool materialHeld() const { return held >= cost; }
  };

  explicit BloodlineRules(const DyDataManager& model) : model_(model) {}

  static int levelOf(const HeroData& pet);
  static std::int64_t progressOf(const HeroData& pet);
  // The total of one bonus kind over the rows 1 to `level`.
  double bonusTotal(int kind, int level) const;
  Next next(const HeroData& pet) const;
  Verdict check(const HeroData& pet) const;
  bool isMainPet(const HeroData& pet) const;

  // The hint key for a progress of `percent` (0 to 100) and the quality colour it is drawn in.
  struct Hint {
    const char* key;
    int quality;
  };
  static Hint hintFor(double percent);
  // A per mille total as the tab writes it: 35 -> "3.5%", 30 -> "3%".
  static std::string percentText(double perMille);

 private:
  const DyDataManager& model_;
};

}  // namespace app
