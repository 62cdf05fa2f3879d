#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fight/gen1/Combatant.h"
#include "fight/gen1/Gen1Tables.h"

namespace gen1 {

// A buff held by one combatant: built from its table row, the holder and the skill that gave
// it. It lasts `buff_time` acts of the holder; a refresh starts the count again.
class Buff {
 public:
  Buff(const BuffRow& row, Combatant& holder, Skill* source);

  int GetId() const { return _row.config_id; }
  int GetEffect() const { return _row.effect; }
  double GetParam() const { return _row.param; }
  const BuffRow& Row() const { return _row; }
  int GetBuffTime() const { return _time; }
  void ReSetBuffCount(Skill* source);
  // One tick: a poison hurts its holder by its parameter, then one act of the time is used.
  void RunBuff();
  // Emits REMOVEBUFF; the caller takes the buff out of the list.
  void RemoveBuff();
  // What is left of a shield after it absorbs up to `amount`; answers the part absorbed.
  double Absorb(double amount);

 private:
  BuffRow _row;
  Combatant& _holder;
  std::optional<PackTarget> _caster;
  int _time;
  double _shield_left;
};

// The buffs of one combatant, in order, and the queries skills and AIs make of them. Effects
// this engine's buff table does not give answer neutrally (no attachment, 0 percent).
class BuffManager {
 public:
  explicit BuffManager(Combatant& holder) : _holder(holder) {}

  std::vector<std::unique_ptr<Buff>>& buffs() { return _buffs; }
  Buff* Find(int buff_id);

  // Shields absorb in list order; one ABSORB pack with the total; answers the rest, rounded up.
  double SubShield(double hp);
  bool GetDizz() const { return Holds(BUFFTYPE::DIZZ); }
  bool GetSilence() const { return Holds(BUFFTYPE::SILENCE); }
  bool GetGod() const { return Holds(BUFFTYPE::GOD); }
  bool HasLockAnger() const { return Holds(BUFFTYPE::LOCKANGER); }
  void Dispel();   // removes every buff that may be dispelled, one REMOVEBUFF each
  void Refine();   // removes every buff that may be cleaned, one REMOVEBUFF each
  void RemoveBuffById(int buff_id);  // nothing for 0

  // Damage taken that a later super skill adds to its own: the held THIREDHURT buffs keep their
  // parameter per cent of every amount.
  void AddThiredHurt(double amount);
  double GetThiredHurt() const { return _thired_hurt; }
  void ReSetThiredHurt() { _thired_hurt = 0; }
  // The revive buff: restores its parameter per cent of full HP (at least 1 HP).
  Buff* HasChunGe();
  void ChunGeEffect(Buff& revive);
  void RemoveChunGe();
  double GetWeaken() const { return Sum(BUFFTYPE::WEAKEN); }
  double GetSubHurt() const { return Sum(BUFFTYPE::SUBHURT); }

  // The anger the held gift buffs give at the start of an act (0 for none); each gift that gives
  // reports itself with a GROWUP pack.
  double HasCasterGift();
  void RunSub50RateHp() {}
  void RunSub50RateHpNormal() {}
  void SurviveLife() {}
  void HasLancerGift(double, double) {}
  Combatant* GetAttchHero() const { return nullptr; }
  bool HasBerserkerGift() const { return false; }
  double HasSaberGift() const { return 0; }
  double HasArcherGift() const { return 0; }
  double RiderBuff(const Combatant&) const { return 0; }
  std::pair<double, double> HasJudderBuff() const { return {0, 0}; }
  void RunBoomAttchHero(int, int) {}

 private:
  bool Holds(int effect) const;
  double Sum(int effect) const;
  template <typename Pred>
  void RemoveWhere(Pred pred);

  Combatant& _holder;
  std::vector<std::unique_ptr<Buff>> _buffs;
  double _thired_hurt = 0;
};

}  // namespace gen1
