#pragma once

#include <array>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "fight/Buff.h"

namespace fight {

class HeroController;

// The buffs a fighter carries, in the order they were first attached, with the sums of their
// attribute contributions. Durations are counted down by the casters, not here. Every walk goes
// by position from the first record; a record taken out closes its gap at once.
class BuffManager {
 public:
  // Buff records and the list are placed in `memory`.
  BuffManager(HeroController& hero, std::pmr::memory_resource* memory) : _hero(hero), _buffs(memory) {
    _buffs.reserve(8);  // a fighter carries a few buffs at a time
  }

  std::shared_ptr<Buff> CreateBuff(HeroController* caster, int buff_id, double number) const;
  bool AttachBuff(const std::shared_ptr<Buff>& buff);
  std::shared_ptr<Buff> AddBuff(HeroController* caster, int buff_id);
  std::shared_ptr<Buff> AddBuffByIdNum(HeroController* caster, int buff_id, double number);
  bool RemoveBuff(int buff_id);
  void RemoveAllBuffs();
  void Refine();
  void Dispel();

  void ActionBeginUpdate();
  // Takes what the shields absorb; gives back the damage left for the HP.
  double SubShield(double damage);
  // (buff id, percent of max HP) of the first active reborn, used up; (0, 0) without one.
  std::pair<int, int> GetRebornHealFactor();
  void GetBoomDamage(int id, int camp);
  void CheckGetAngerBuff();

  void AddBuffAttr(const AttrContribution& contribution);
  void RemoveBuffAttr(const AttrContribution& contribution);
  // Read for every attribute of every hit: kept inline.
  double GetAddAttrValue(int attr) const {
    return attr < 0 || attr >= static_cast<int>(_buff_attrs.size()) ? 0 : _buff_attrs[attr];
  }

  bool GetDizz() const { return AnyActive(BUFFTYPE::DIZZ); }
  bool GetPetrified() const { return AnyActive(BUFFTYPE::PETRIFIED); }
  bool GetSilence() const { return AnyActive(BUFFTYPE::SILENCE); }
  bool HasSneerBuff() const { return AnyActive(BUFFTYPE::SNEER); }
  bool IsGod() const { return AnyActive(BUFFTYPE::GOD); }
  bool GetImmuneBuff() const { return AnyActive(BUFFTYPE::IMMUNE); }
  bool GetLockHeal() const { return AnyActive(BUFFTYPE::LOCK_HEAL); }
  bool HasLockAngerInc() const { return AnyActive(BUFFTYPE::LOCK_ANGER_INC); }
  bool HasLockAngerDec() const { return AnyActive(BUFFTYPE::LOCK_ANGER_DEC); }
  double GetReflectBuffDamage(double damage) const;
  int GetDoubleDamageBuffRate() const;
  int GetDeathKillBuffRate() const;
  // (highest rate, id of the first record giving it), else (0, 0).
  std::pair<int, int> GetMissHealBuffFactor() const;
  double GetBuffHealByDamage(double damage) const;
  double GetDecDmgByEffect() const;
  // These count expired records too: they stay in the list until a removal takes them out.
  bool HasBuff() const;
  bool HasDebuff() const;
  int GetBuffCountByEffect(int effect) const;

  const std::pmr::vector<std::shared_ptr<Buff>>& Buffs() const { return _buffs; }

 private:
  bool AnyActive(int effect) const {
    if (effect >= 0 && effect < kCountedEffects && _records_of[effect] == 0) return false;  // the common answer
    for (const auto& buff : _buffs) {
      if (buff->IsActiveKind(effect)) return true;
    }
    return false;
  }
  void RemoveAt(size_t index);
  // `change`: 1 when `buff` joined the list, -1 when it left.
  void ListChanged(const Buff& buff, int change);
  template <class Pred>
  void RemoveWhere(Pred pred);

  HeroController& _hero;
  std::pmr::vector<std::shared_ptr<Buff>> _buffs;
  std::array<double, 35> _buff_attrs{};  // indexed by HEROATTRTYPE
  // The records in the list by effect, for the effects below kCountedEffects: the queries run on
  // every hit and every choice of targets, and mostly find no record of their effect.
  static constexpr int kCountedEffects = 64;
  std::array<int, kCountedEffects> _records_of{};
};

}  // namespace fight
