#pragma once

#include <array>
#include <memory>
#include <memory_resource>
#include <optional>
#include <utility>
#include <vector>

#include "fight/AttrTable.h"
#include "fight/BuffManager.h"
#include "fight/HealSource.h"
#include "fight/HeroModel.h"
#include "fight/HeroRecord.h"
#include "fight/SpecialManager.h"

namespace fight {

class Buff;
class RoleManager;

// One combatant at a position 1 to 6 of its camp: its skills and cooldowns, the buffs it cast,
// its trait manager, its buff manager and its model with the attributes, HP and anger.
// The skill, buff and trait code works on fighters only through these operations.
class HeroController {
 public:
  HeroController(RoleManager& role_manager, const HeroRecord& record, int camp);
  ~HeroController();
  HeroController(const HeroController&) = delete;
  HeroController& operator=(const HeroController&) = delete;

  // Turn, called by the camp manager.
  void OnEnter();
  void Update();
  void UpdateOnDie();

  // Skill choice and cast.
  std::optional<int> GetSkill();
  bool CastSkill(int skill_id);
  bool CheckSkillCondition(int skill_id);

  // Cooldowns and slots.
  void CheckSkillCD();
  void AddSkillCD(int skill_id, int cd);
  std::optional<int> GetCD(int skill_id) const;
  void ResetCD();
  void ReplaceSkill(int before_skill_id, int after_skill_id);
  int GetSkillIdInSlot(int slot) const { return _skills[slot]; }  // 0: empty slot
  int GetNormalSkillID() const { return _skills[SKILL_INDEX::NORMAL_SKILL]; }

  // Buffs this fighter cast.
  void SelfCastBuff(std::shared_ptr<Buff> buff);
  void UpdateSelfCastBuff();
  void RemoveSelfCastBuff(const std::shared_ptr<Buff>& buff);
  const std::pmr::vector<std::shared_ptr<Buff>>& GetSelfCastBuffs() const { return _self_cast_buffs; }

  // Identity.
  int GetId() const { return _hero.GetId(); }
  int GetCamp() const { return _hero.GetCamp(); }
  int GetConfigId() const { return _hero.GetConfigId(); }
  int GetPartnerConfigId() const { return _hero.GetPartnerConfigId(); }
  int GetPartnerId() const;  // position of the living partner, 0 when none
  bool IsFirstAct() const { return _first_act; }
  bool IsMaster() const { return false; }
  bool IsBoss() const { return false; }
  int GetElementType() const { return 1; }
  double GetLevel() const { return _hero.GetLevel(); }
  int GetCareer() const { return _hero.GetCareer(); }
  SpecialManager& GetSpecialMgr() { return _special_manager; }
  BuffManager& GetBuffMgr() { return _buff_manager; }
  RoleManager& GetRoleMgr() { return *_role_manager; }
  HeroModel& GetModel() { return _hero; }

  // HP.
  double GetMaxHp() { return _hero.GetMaxHp(); }
  double GetCurrentHp() { return _hero.GetCurrentHp(); }
  double GetCurrentHpPercent();
  void AddHp(double add_hp, const HealSource& source);
  void SubHp(double sub_hp, bool is_crit, bool is_block, int hit_count, int effect_type, int skill_or_buff,
             int skill_buff_id, int hero_id, int hero_camp);

  // Anger.
  double GetAnger() { return _hero.GetAnger(); }
  void AddAnger(double add_anger, bool force);
  void SubAnger(double sub_anger);
  void SetAnger(double anger, bool force);
  void CleanAnger();
  void Transform();

  // Buffs on this fighter, through its buff manager.
  std::shared_ptr<Buff> AddBuff(HeroController* caster, int buff_id, bool ignore_copy_buff = false);
  std::shared_ptr<Buff> AddBuffByIdNum(HeroController* caster, int buff_id, double number,
                                       bool ignore_copy_buff = false);
  bool RemoveBuff(int buff_id);
  void RemoveAllBuff();
  void Refine();
  void Dispel();
  bool GetSilence();
  bool HasSneerBuff();
  bool GetDizz();
  bool GetPetrified();
  bool IsGod();
  bool GetLockHeal();
  bool GetImmuneBuff();
  bool HasBuff();
  bool HasDebuff();
  int GetBuffCountByEffect(int effect);
  void CheckGetAngerBuff();
  double GetBuffHealByDamage(double damage);
  void GetBoomDamage(int id, int camp);
  double GetReflectBuffDamage(double damage);
  double GetDoubleDamageBuffRate();
  double GetDeathKillBuffRate();
  std::pair<double, int> GetMissHealBuffFactor();

  // Attributes.
  double GetATK() { return _hero.Attrs().GetAtk(); }
  double GetCritRate() { return _hero.Attrs().GetCritRate(); }
  double GetCritDmg() { return _hero.Attrs().GetCritDamageRate(); }
  double GetDecCritRate() { return _hero.Attrs().GetDecCritRate(); }
  double GetHitRate() { return _hero.Attrs().GetHitRate(); }
  double GetMissRate() { return _hero.Attrs().GetMissRate(); }
  double GetBlockRate() { return _hero.Attrs().GetBlockRate(); }
  double GetDisBlockRate() { return _hero.Attrs().GetDisBlockRate(); }
  AttrTable GetAttrTable() { return _hero.Attrs().GetAttrTable(); }
  void AddAttr(int attr_id, double attr_value);
  void SubAttr(int attr_id, double attr_value);

  // Life.
  void Die();
  bool IsDead() const { return _hero.IsDead(); }
  void Refresh();

 private:
  bool IsSelf(const HeroController* other) const;
  void RebornOrDie();
  void Attack();
  // Puts the self-aimed buffs of a carried skill on this fighter; throws for an unknown skill.
  void TakeCarriedSkill(int skill_id);

  bool _is_transform = false;
  RoleManager* _role_manager;
  SpecialManager _special_manager;
  BuffManager _buff_manager;
  HeroModel _hero;
  std::array<int, 4> _skills{};                  // slot -> skill id, 0 = empty
  std::pmr::vector<std::pair<int, int>> _skill_cd;  // skill id -> remaining cooldown
  std::pmr::vector<std::shared_ptr<Buff>> _self_cast_buffs;
  bool _first_act = true;
  double _default_anger = 0;
};

}  // namespace fight
