#pragma once

#include <vector>

#include "fight/AttrManager.h"
#include "fight/HeroRecord.h"

namespace fight {

class HeroController;

// The identity of a fighter taken from its record, its dead flag and camp, and its attribute
// manager: the fighter's only way to its numbers.
class HeroModel {
 public:
  HeroModel(const HeroRecord& record, HeroController& owner);

  int GetId() const { return _id; }
  int GetConfigId() const { return _hero_id; }
  int GetPartnerConfigId() const { return _partner_id; }
  int GetMorlballSkill() const { return _morlball_skill; }
  int GetNormalSkill() const { return _normal_skill; }
  int GetAngerSkill() const { return _anger_skill; }
  double GetLevel() const { return _level; }
  int GetCareer() const { return _career; }
  void SetCamp(int camp) { _camp = camp; }
  int GetCamp() const { return _camp; }
  void Die() { _dead = true; }
  bool IsDead() const { return _dead; }

  double GetMaxHp() { return _attrs.GetMaxHp(); }
  double GetCurrentHp() { return _attrs.GetCurrentHp(); }
  double GetAnger() { return _attrs.GetAnger(); }
  AttrManager& Attrs() { return _attrs; }

 private:
  int _hero_id = 0;
  int _id = 0;
  double _level = 0;
  int _career = 0;
  int _partner_id = 0;
  int _morlball_skill = 0;
  int _anger_skill = 0;
  int _normal_skill = 0;
  bool _dead = false;
  int _camp = 0;
  AttrManager _attrs;
};

}  // namespace fight
