#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <tuple>
#include <vector>

#include "fight/BattleTables.h"
#include "fight/RoleList.h"
#include "fight/SpecialType.h"
#include "fight/TriggerRecord.h"

namespace fight {

struct AttrTable;
class HeroController;
class RoleManager;
class SkillCommand;

// A fighter's traits, filed by kind, offered to the battle at trigger points and consulted by
// queries during casts and attribute reads. Every walk visits kinds in ascending SPECIALTYPE
// value and, within a kind, the ids in the order of the fighter's list. The manager itself
// draws nothing; only effects that choose random targets and the chance queries do.
class SpecialManager {
 public:
  SpecialManager(HeroController& hero, RoleManager& role_mgr);

  void Init(const std::vector<int>& specials);
  // `killer` is the parameter of AFTER_DIE: the fighter whose hit left the holder dead.
  // Fired at every act, hit and buff grant; most fighters have no trait acting at a given point.
  void Trigger(TriggerPoint opportunity, TriggerRecord* result = nullptr, HeroController* killer = nullptr) {
    if (_acting_points & PointBit(opportunity)) RunTrigger(opportunity, result, killer);
  }

  // Own-state add-ons read by the attribute getters.
  double GetSpecialAddonIncDmg() const;
  double GetSpecialAddonDecDmg() const;
  // Read for every attribute of every hit; most fighters have no such trait.
  double GetUnderDebuffAttr(int attr_id) const {
    return HasBonusUnderDebuff() ? UnderDebuffAttr(attr_id) : 0;
  }
  bool HasBonusUnderDebuff() const { return Has(SPECIALTYPE::ADD_ATTR_UNDERDEBUFF); }
  // Bits by attribute id (1 to 63): the attributes those bonuses add to.
  std::uint64_t UnderDebuffAttrs() const { return _under_debuff_attrs; }

  // Adjustments of the chosen skill's command and attack-time modifiers of one hit.
  void CheckSkillSpecial(SkillCommand& skill_cmd) const;
  void GetFirstActAttr(AttrTable& attr_table) const;
  void GetTargetFirstActAttr(AttrTable& attr_table) const;
  void GetAttrByTargetAnger(AttrTable& attr_table, double target_anger) const;
  void GetAttrByTargetHpPercent(AttrTable& attr_table, double hp_percent) const;
  void GetAliveCountAttr(AttrTable& attr_table, int alive_count) const;
  double GetAttrByHpCompare(AttrTable& attr_table, double attacker_hp, double defender_hp) const;
  double CheckEnemyBuff(AttrTable& attr_table, HeroController& defender) const;
  void GetAttrByAttackerAnger(AttrTable& attr_table, double attacker_anger) const;
  void GetAttrByAttackerHpPercent(AttrTable& attr_table, double hp_percent) const;
  void CheckAttackerBuff(AttrTable& attr_table, HeroController& attacker) const;
  void CheckAttackerSkillEffect(AttrTable& attr_table, int effect_type) const;
  double GetMaxLoseHp(double damage, double max_hp) const;

  // Reactions after a hit.
  void CheckReflectDamage(HeroController& attacker, double damage);
  void CheckAttrAfterHurt(HeroController& attacker, int effect_type);
  bool CheckStrikeBack();
  void AddAttrByStuntAnger(int lose_anger);

  // Heals.
  void CheckHeal(AttrTable& attr_table, double target_hp_percent, int target_position) const;
  void CheckExcessiveHeal(HeroController& defender, double excessive_heal);

  bool CheckImmuneLoseAnger() const;
  std::tuple<bool, int, int, int> GetSpecialData(int special_type) const;

  // Around a cast.
  int GetSkillAfterAngerSkill() const;
  void CheckTargetBuffAfterAngerSkill();
  void CheckAttrAfterAngerSkill();
  void VampirismAfterAngerSkill();
  bool CheckDoubleNormalSkill(int release_num);
  bool CheckDoubleRelease();
  double GetRecoverHpByDamage(double total_damage) const;

  // Wave entry and death.
  void CheckNormalSkillAfterPartnerAct();
  void TriggerArua();
  void CleanAruaOnDie();

  static constexpr const char* kPartnerActNotify = "EXTRA_NORMAL_SKILL_AFTERPARTNERACT";

 private:
  using TraitList = std::span<const SpecialRow* const>;
  static constexpr std::uint32_t PointBit(TriggerPoint point) { return std::uint32_t{1} << static_cast<int>(point); }
  void RunTrigger(TriggerPoint opportunity, TriggerRecord* result, HeroController* killer);
  TraitList Of(int kind) const { return TraitList(_rows).subspan(_start[kind], _start[kind + 1] - _start[kind]); }
  bool Has(int kind) const { return (_kinds[static_cast<std::size_t>(kind) >> 6] >> (kind & 63)) & 1; }
  int Draw(int n) const;
  double UnderDebuffAttr(int attr_id) const;
  // The debug line of a trait that takes effect.
  static void Log(const SpecialRow& row);
  RoleList TargetsOf(int target_type);

  // Effects at trigger points.
  // True when the effect acted.
  bool RunEffect(int kind, const SpecialRow& row, TriggerRecord* result, HeroController* killer);
  bool BuffTheTargets(const SpecialRow& row);
  bool RaiseOwnAttr(const SpecialRow& row);
  bool HealByAttack(const SpecialRow& row, bool round_first);
  bool CleanDebuffRoundover(const SpecialRow& row);
  bool AddAngerAfterKill(const SpecialRow& row);
  bool CopyBuffToCaster(TriggerRecord& record);
  bool KillerAddBuff(const SpecialRow& row, HeroController* killer);
  static void PartnerActReaction(HeroController& self, HeroController* actor, const SpecialRow& row);

  HeroController& _hero;
  RoleManager& _role_mgr;
  // The rows of every kind in one list, kind after kind; kind k holds [_start[k], _start[k + 1]).
  std::pmr::vector<const SpecialRow*> _rows;
  std::array<std::uint32_t, SPECIALTYPE::COUNT + 2> _start{};
  // Bits by kind: the kinds with at least one row (the queries of every hit ask for several).
  std::array<std::uint64_t, (SPECIALTYPE::COUNT + 64) / 64> _kinds{};
  int _kill_add_anger_step = 0;
  std::uint64_t _under_debuff_attrs = 0;
  // Bits by TriggerPoint: the points at which a kind of this fighter's traits acts.
  std::uint32_t _acting_points = 0;
};

}  // namespace fight
