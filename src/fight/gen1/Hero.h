/*
 * Keeps the state of one hero and answers the Combatant interface from it. Plain getters read the
 * fields, the HP, anger and step operations change them, and skills, buffs and hit events are
 * handed on to aisystem. The order in which the fields are declared matters, because the
 * constructor computes some of them from earlier ones.
 */
#pragma once

#include <array>
#include <optional>

#include "fight/gen1/AISystem.h"
#include "fight/gen1/Combatant.h"
#include "fight/gen1/Gen1Records.h"

namespace gen1 {

// One fighting pet of the first-generation engine. Its attributes keep a flat value and a
// percentage rate per kind (the value in force is flat x (1 + rate / 100)); HP, anger and seals
// change through the operations below, each reported as packs through the driver.
class Hero : public Combatant {
 public:
  // Throws fight::BattleDataError for a malformed record (see ValidateSide).
  Hero(const HeroRecord& record, int camp, BattleController& driver);

  int GetId() const override { return _id; }
  int GetCamp() const override { return _camp; }
  bool IsMaster() const override { return false; }
  bool IsBoss() const override { return _is_boss; }
  bool IsDeath() const override { return _death; }
  bool CanRunAI() const override { return true; }
  int GetLevel() const override { return _level; }
  int GetCareer() const override { return _career; }
  int GetStaticId() const { return _static_id; }
  double GetHp() const override { return _cur_hp; }
  // Follows the attribute in force, so it can change during the battle.
  double GetBaseHp() const override { return Attr(ATTRTYPE::HP); }
  int GetBossHp() const override { return _boss_hp; }
  int GetHpStripStatic() const override { return _boss_hp_static; }
  const std::optional<HeroRecord::Exeunt>& GetExeunt() const { return _exeunt; }
  double Attr(int kind) const override;
  void AddAttr(int kind, double amount, bool flat) override;
  void SubAttr(int kind, double amount, bool flat) override;
  void SetAttr(int kind, double value) override;
  double GetShangBi(double hit_level) const override;

  void SubHp(double amount, const HitInfo& hit) override;
  // SubHp calls this after shields are settled, and it does the statistics and death check itself.
  void SubBossHp(double amount, const HitInfo& hit);
  void AddHp(double amount, const HealInfo& heal) override;
  // Sends no pack; SubBossHp reports the refilled bar afterwards.
  void ReSetHp() { _cur_hp = GetBaseHp(); }
  double GetAnger() const override { return _anger; }
  void AddAnger(double amount, bool forced) override;
  void SubAnger(double amount, bool forced) override;
  void CleanAnger() override;

  void SetStep(int count) override;
  bool IsStep() override;
  int StepsLeft() const { return _step; }
  void RunAI(bool super_skill) override;
  void RunAura() { aisystem.RunAura(); }

  BuffManager& buffmanager() override { return aisystem.buffmanager; }
  Buff* AddBuff(const BuffRow& row, Skill* source) override { return aisystem.AddBuff(row, source); }
  void HitEvent() override { aisystem.HitEvent(); }

 private:
  void ChangeFullHp(double before);
  void Die();
  void Emit(Pack pack);
  // Guards the array accesses below and above; slot 0 belongs to no kind.
  static bool ValidKind(int kind) { return kind >= ATTRTYPE::FIRST && kind <= ATTRTYPE::LAST; }

  int _id;
  int _camp;
  bool _death = false;
  bool _is_boss = false;
  // Strips still in reserve behind the bar in use.
  int _boss_hp = 0;
  // Starting number of bars, the first one included: 2 strips give 3. It is 0 for a hero that is
  // no boss.
  int _boss_hp_static = 0;
  int _career = 0;
  // Indexed by kind, hence LAST + 1 slots. The ANGER slot keeps the starting value, while _anger
  // holds the current one.
  std::array<double, ATTRTYPE::LAST + 1> _flat{};
  std::array<double, ATTRTYPE::LAST + 1> _rate{};
  double _cur_hp = 0;
  double _anger = 0;

 public:
  // Built after the fields above and before those below, so its constructor may read HP, anger and
  // attributes through the hero, but not yet the level, exeunt, steps or static id.
  AISystem aisystem;

 private:
  int _level = 1;
  std::optional<HeroRecord::Exeunt> _exeunt;
  int _step = 0;
  int _static_id = 0;
};

}  // namespace gen1
