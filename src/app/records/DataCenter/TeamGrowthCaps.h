#pragma once

#include <cstdint>
#include <utility>

namespace app {

class DyDataManager;
struct EquipEntry;

// How far each growth track goes, what the next step of the selected equipment brings, and
// which rank-up materials the battle team still needs.
class TeamGrowthCaps {
 public:
  static constexpr int kAbsoluteLevelCap = 200;
  static constexpr int kGradeCap = 17;
  static constexpr int kWakeupCap = 15;
  static constexpr int kPetLevelCap = 100;
  static constexpr int kBreakupCap = 12;
  static constexpr int kCultivateCap = 19;
  static constexpr int kBallWakeupCap = 5;
  static constexpr int kTreasureLevelCap = 85;
  static constexpr int kTreasureRefineCap = 20;

  // A previewed value and its attribute id (1 attack, 2 defence, 3 HP); 0 and 0 without a
  // selected equipment entry.
  struct Preview {
    double value = 0;
    int attrId = 0;
    bool operator==(const Preview&) const = default;
  };

  explicit TeamGrowthCaps(const DyDataManager& model) : model_(model) {}

  // The player-level cap first, then the absolute cap.
  std::pair<int, int> getStrengtheMAX() const;
  std::pair<int, int> getPetBallMAX() const { return getStrengtheMAX(); }
  static int getGradeMAX() { return kGradeCap; }
  static int getWakeupMAX() { return kWakeupCap; }
  static int getPetLVMAX() { return kPetLevelCap; }
  static int getBreakupMAX() { return kBreakupCap; }
  static int getCultivateMAX() { return kCultivateCap; }
  static int getWakeupBallMAX() { return kBallWakeupCap; }
  static int getBaoJuLVMAX() { return kTreasureLevelCap; }
  static int getBaoJuRefineMAX() { return kTreasureRefineCap; }

  Preview getEquipGradeAttr(int grade, int equipType, int level) const;
  Preview getCurEquipGradeAttr() const;
  Preview getNextEquipGradeAttr() const;
  Preview getFrontEquipGradeAttr() const;
  Preview getCurEquipQHAttr() const { return getCurEquipGradeAttr(); }
  Preview getNextEquipQHAttr() const;
  Preview getEquipWakeupAttr(int wakeupLevel, int equipType, int level) const;
  Preview getCurEquipWakeupAttr() const;
  Preview getNextEquipWakeupAttr() const;
  Preview getFrontEquipWakeupAttr() const;
  int getEquipType(std::int64_t itemId) const;
  bool isNeedMaterial(std::int64_t itemId) const;
  double NeedMaterialNumber(std::int64_t itemId) const;

 private:
  const EquipEntry* selected() const;
  int selectedType() const;
  // Walks the material columns of the next grade of every battle-team entry this material
  // serves; stops early when `visit` returns false.
  template <typename Visit>
  void forEachNeed(std::int64_t itemId, Visit visit) const;

  const DyDataManager& model_;
};

}  // namespace app
