#pragma once

#include "app/records/DataCenter/Define.h"

#include <cstdint>

namespace app {

class DyDataManager;

// Pet and team power, base attributes at a level and breakthrough step, ball attributes, and
// the enhance-master levels of the selected formation slot, with the records of the power-gain
// toast and the master tip (kept in the formation record).
class TeamPower {
 public:
  explicit TeamPower(DyDataManager& model) : model_(model) {}

  double getPetAttr(std::int64_t petId, int level, int breakupLevel, int index) const;
  double getBallAttr(std::int64_t ballId, int level, int index) const;
  double getPetPower(std::int64_t petId) const;
  double getTeamPower() const;
  void recordPower();
  double getAscensionPower();

  int getCurSeleEquipMinLv(Define::streng_type type) const;
  int getCurSeleBallMinLv(Define::streng_type type) const;
  int getCurSeleEquipMaxLv(Define::streng_type type) const;
  int getCurSeleBallMaxLv(Define::streng_type type) const;
  int getMasterLv(Define::Master kind) const;
  void setMasterData(Define::Master kind);
  void resetMasterData();
  // Whether the master tip opens after an upgrade: the joint level rose above the record.
  bool masterLevelRose() const;

 private:
  DyDataManager& model_;
};

}  // namespace app
