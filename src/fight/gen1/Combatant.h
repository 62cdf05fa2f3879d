#pragma once

#include <optional>

#include "fight/gen1/Gen1Enums.h"
#include "fight/gen1/Gen1Pack.h"

namespace gen1 {

class BattleController;
class BuffManager;
class Buff;
class Skill;
struct BuffRow;

// What a hit tells its defender besides the amount.
struct HitInfo {
  bool is_crit = false;
  bool is_block = false;
  int hit_count = 0;
  int effect_type = 0;
  int skill_or_buff = SKILL_OR_BUFF::SKILL;
  int id = 0;                         // skill or buff id
  std::optional<PackTarget> source;   // absent: no source (damage passed on through a master)
  bool passed_on = false;             // a camp member passes the damage on to its boss
};

struct HealInfo {
  int skill_or_buff = SKILL_OR_BUFF::SKILL;
  int id = 0;
  std::optional<PackTarget> source;
};

// A fighter as skills, buffs and the driver see it: a hero, or a master that answers with its
// linked hero. Every change is reported as packs through the driver the combatant holds.
class Combatant {
 public:
  explicit Combatant(BattleController& driver) : battle_logic(driver) {}
  virtual ~Combatant() = default;
  Combatant(const Combatant&) = delete;
  Combatant& operator=(const Combatant&) = delete;

  virtual int GetId() const = 0;
  virtual int GetCamp() const = 0;
  virtual bool IsMaster() const = 0;
  virtual bool IsBoss() const = 0;
  virtual bool IsDeath() const = 0;
  bool IsDead() const { return IsDeath(); }
  virtual bool CanRunAI() const = 0;
  virtual int GetLevel() const = 0;
  virtual int GetCareer() const = 0;
  virtual double GetHp() const = 0;
  virtual double GetBaseHp() const = 0;  // HP of one strip
  virtual int GetBossHp() const = 0;     // strips left besides the current one
  virtual int GetHpStripStatic() const = 0;
  // The value in force of an attribute kind (1-22).
  virtual double Attr(int kind) const = 0;
  // (amount, flag): flag true changes the flat value, false the percentage rate.
  virtual void AddAttr(int kind, double amount, bool flat) = 0;
  virtual void SubAttr(int kind, double amount, bool flat) = 0;
  virtual void SetAttr(int kind, double value) = 0;
  // Dodge level left after the attacker's hit level.
  virtual double GetShangBi(double hit_level) const = 0;

  virtual void SubHp(double amount, const HitInfo& hit) = 0;
  virtual void AddHp(double amount, const HealInfo& heal) = 0;
  virtual double GetAnger() const = 0;
  virtual void AddAnger(double amount, bool forced) = 0;
  virtual void SubAnger(double amount, bool forced) = 0;
  virtual void CleanAnger() = 0;

  virtual void SetStep(int count) = 0;
  virtual bool IsStep() = 0;
  // false: the ordinary act; true: the super-skill (or curse) release.
  virtual void RunAI(bool super_skill) = 0;

  // The buffs held and their queries.
  virtual BuffManager& buffmanager() = 0;
  // Adds or refreshes a buff; answers the new buff or nothing.
  virtual Buff* AddBuff(const BuffRow& row, Skill* source) = 0;
  // The id that the packs of the combatant's own buffs carry (0 for a master).
  virtual int BuffPackId() const { return GetId(); }
  virtual Combatant* GetLinkHero() const { return nullptr; }
  virtual void HitEvent() {}
  int GetHitCount() const;
  void DouHitCount();
  void ReSetHitCount();

  double GetWuLiAtk() const { return Attr(ATTRTYPE::WULI_ATTACK); }
  double GetMoFaAtk() const { return Attr(ATTRTYPE::MOFA_ATTACK); }
  double GetWuLiDef() const { return Attr(ATTRTYPE::WULI_DEFEND); }
  double GetMoFaDef() const { return Attr(ATTRTYPE::MOFA_DEFEND); }
  double GetAjility() const { return Attr(ATTRTYPE::SPEED); }
  double GetBaoJiLevel() const { return Attr(ATTRTYPE::BAOJI_LEVEL); }
  double GetBaojiHurtAddonRate() const { return Attr(ATTRTYPE::BAOJIHURT_ADDON_RATE); }
  double GetMingZhongLevel() const { return Attr(ATTRTYPE::MINGZHONG_LEVEL); }
  double GetShangBiLevel() const { return Attr(ATTRTYPE::SHANGBI_LEVEL); }
  double GetGeDangLevel() const { return Attr(ATTRTYPE::GEDANG_LEVEL); }
  double GetRangXingRate() const { return Attr(ATTRTYPE::RANGXING_RATE); }
  double GetHurtAddonRate() const { return Attr(ATTRTYPE::HURT_ADDON_RATE); }
  double GetHurtReduceRate() const { return Attr(ATTRTYPE::HURT_REDUCE_RATE); }
  double IsSecoundAction() const { return Attr(ATTRTYPE::SECOND_ACTION); }
  double GetRecove() const { return Attr(ATTRTYPE::RECOVERY); }
  double GetPVPHurtAddon() const { return Attr(ATTRTYPE::PVP_HURTADDON); }
  double GetPVPHurtReduce() const { return Attr(ATTRTYPE::PVP_HURTREDUCE); }
  double GetSSkillRate() const { return Attr(ATTRTYPE::SUPERSKILL_RATE); }
  double GetVioLevel() const { return Attr(ATTRTYPE::VIOLEVEL); }
  double GetCureUp() const { return Attr(ATTRTYPE::CUREUP); }
  void SetWuLiAtk(double value) { SetAttr(ATTRTYPE::WULI_ATTACK, value); }
  void SetMoFaAtk(double value) { SetAttr(ATTRTYPE::MOFA_ATTACK, value); }
  void AddBaseHp(double amount, bool flat) { AddAttr(ATTRTYPE::HP, amount, flat); }
  void SubBaseHp(double amount, bool flat) { SubAttr(ATTRTYPE::HP, amount, flat); }
  // Current HP over the HP of one strip; for a boss the remaining strips count too.
  double HpShare() const;
  // Current HP over the HP of one strip (0 for a combatant without HP).
  double HpRatio() const;
  PackTarget Ref() const { return {GetId(), GetCamp()}; }

  BattleController& battle_logic;
};

}  // namespace gen1
