/*
 * Declares yes-or-no checks over one DyDataManager, which they reach through a const reference.
 * The free-place checks for the bench and the battle line share a single range test and differ
 * just in the positions they pass.
 */
#pragma once

#include <cstdint>

namespace app {

// Forward declarations are enough here because these types appear only as references and pointers;
// code that looks inside them needs their full headers.
class DyDataManager;
struct EquipEntry;
struct MorlballInfo;
struct TreasureRecord;

// Red points of the lineup: whether one growth step could be paid for now with what the player
// holds. Every call recomputes from the records and changes nothing.
class TeamGrowthChecks {
 public:
  static constexpr int kRedPointLevel = 8;

  // Keeps a reference, not a copy, so the model must outlive this object.
  explicit TeamGrowthChecks(const DyDataManager& model) : model_(model) {}

  bool isCanPetLvUpEx(std::int64_t petId, double fodderExp) const;
  bool isCanPetLvUp() const;
  bool isCanPetTupoEx(std::int64_t petId) const;
  bool isCanPetTupo() const;
  bool isCanEquipQianghuaExOne(const EquipEntry& entry) const;
  bool isCanEquipShengjieExOne(const EquipEntry& entry) const;
  bool isCanEquipJueXingExOne(const EquipEntry& entry) const;
  bool isCanEquipQianghua() const;
  bool isCanEquipShengjie() const;
  bool isCanEquipJueXing() const;
  bool isCanBaojuLvUpExOne(const TreasureRecord& treasure, double fodderExp) const;
  bool isCanBaojuLvUpEx(std::int64_t treasureId, double fodderExp) const;
  bool isCanBaojuLvUp() const;
  bool isCanBaojuJingLianExOne(const TreasureRecord& treasure, std::int64_t treasureId) const;
  bool isCanBaojuJingLianEx(std::int64_t treasureId) const;
  bool isCanBaojuJingLian() const;
  bool isCanBallLvUpEx(const MorlballInfo& ball, double fodderExp) const;
  bool isCanBallLvUp() const;
  bool isCanBallJueXingEx(const MorlballInfo& ball) const;
  bool isCanBallJueXing() const;
  double BaojuLvUpAllExp() const;
  // Positions 7 to 14 are the backup places, directly after battle positions 1 to 6, so the two
  // ranges must not overlap.
  bool ishaveBackup() const { return freePosition(7, 14); }
  bool ishaveBattle() const { return freePosition(1, 6); }
  bool isHaveBaoju() const;
  bool isHaveBaojuEx(std::int64_t petId) const;
  bool isShowTeamRed() const;
  bool isShowPetRed(std::int64_t petId) const;
  bool isShowEquipRed(const EquipEntry* entry) const;

 private:
  bool gateOpen() const;
  bool freePosition(int first, int last) const;
  // As a template, its body must be visible wherever it is called with a new kind of test.
  template <typename Test>
  bool anyBattleSlot(Test test) const;

  const DyDataManager& model_;
};

}  // namespace app
