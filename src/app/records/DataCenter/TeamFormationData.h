#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;
struct TreasureRecord;

// One occupied formation position: 1-6 the battle team, 7-14 reinforcements. The equipment
// belongs to the position, not to the pet standing there.
struct TFData : ProtoFormation {};

struct BattlePlaceChange {
  int battle_position = 0;
  int position = 0;
  bool operator==(const BattlePlaceChange&) const = default;
};

// The formation record, the selection cursors the growth screens work on, and the records of
// the power-gain toast and the enhance-master tip.
class TeamFormationData {
 public:
  static constexpr int kBattleSlots = 6;
  static constexpr int kAllSlots = 14;

  explicit TeamFormationData(DyDataManager& model) : model_(model) {}

  std::map<int, TFData> data;
  std::vector<BattlePlaceChange> ChangeFormationData;
  int ChangePet = 1;
  int nCurSelePet = 1;
  int nCurSeleTreasure = 1;
  int nCurSeleEquip = 1;
  std::int64_t upperPet_id = 0;
  Define::Master MasterType = Define::Master::NO;
  int curMasterLv = 0;
  double curPower = 0;

  bool operator==(const TeamFormationData& o) const {
    return data == o.data && ChangeFormationData == o.ChangeFormationData && ChangePet == o.ChangePet &&
           nCurSelePet == o.nCurSelePet && nCurSeleTreasure == o.nCurSeleTreasure &&
           nCurSeleEquip == o.nCurSeleEquip && upperPet_id == o.upperPet_id && MasterType == o.MasterType &&
           curMasterLv == o.curMasterLv && curPower == o.curPower;
  }

  // Back to the state before login, the cursors and the power and master records included.
  void reset();
  // The full formation answer: the slots are replaced and the cursors go back to 1.
  void setFormationList(const std::vector<ProtoFormation>& entries);
  void setTeamFormationData(const ProtoFormation& entry);
  // Equipment from a reply to the screen's own request: lands on the selected slot.
  void setNewEquipInfo(const EquipEntry& entry);
  // Equipment the server pushes for a position: lands on that position's slot.
  void setNewEquipInfoAt(int position, const EquipEntry& entry);
  void ClearChangeFormationData() { ChangeFormationData.clear(); }
  void OnSaveFormationData(const BattlePlaceChange& change) { ChangeFormationData.push_back(change); }
  void OnFormationSuccessful();

  const TFData* getData(int position) const;
  TFData* getData(int position);
  const TFData* getCurChangePet(int position) const { return getData(position); }
  const TFData* getSpecifiedPet(int position) const { return getData(position); }
  const TFData* getDataToPetId(std::int64_t uniqueId) const;
  const TFData* getCurSelePet() const;
  const EquipEntry* getCurSeleEquip() const;
  std::pair<const TreasureRecord*, std::int64_t> getCurSeleTreasure() const;
  const MorlballInfo* getCurSeleBall() const;
  std::pair<std::vector<int>, std::vector<int>> getCanUsePositionIndex() const;
  int getLeftPet(bool isball = false) const { return neighbour(-1, isball); }
  int getRightPet(bool isball = false) const { return neighbour(+1, isball); }
  bool isHavePetInTeam(std::int64_t staticId) const;
  bool isHavePetInBattle(std::int64_t staticId) const;
  bool isHavePet(std::int64_t uniqueId, std::optional<int> slot = std::nullopt) const;
  // Static id of a slot's pet; 0 without one.
  std::int64_t petStaticId(const TFData& slot) const;

 private:
  int neighbour(int step, bool isball) const;
  bool anySlotHolds(std::int64_t staticId, int lastPosition, std::optional<int> skip) const;

  DyDataManager& model_;
  mutable TFData jumpSlot_;
};

}  // namespace app
