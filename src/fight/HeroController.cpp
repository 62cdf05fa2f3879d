/*
 * Runs one fighter through a battle: its turn, skill choice, cooldowns, HP, anger, buffs and
 * death. Update is the turn: traits and carried buffs act first, then cooldowns drop, Attack casts
 * what GetSkill picks, and the buffs this fighter cast count down. Changes to HP and anger go to
 * the hero's attributes and are then reported as packs, so playback follows the calls. Buffs sit
 * in the target's BuffManager, while the caster keeps a second reference to count them down, which
 * is why a dead fighter still runs UpdateSelfCastBuff. Damage that takes the last HP normally ends
 * in RebornOrDie.
 */
#include "fight/HeroController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "fight/BattleController.h"
#include "fight/BattleDataError.h"
#include "fight/BattleTables.h"
#include "fight/Buff.h"
#include "fight/BuffManager.h"
#include "fight/FightLog.h"
#include "fight/FightPackManager.h"
#include "fight/RoleManager.h"
#include "fight/SkillController.h"
#include "fight/SpecialManager.h"
#include "fight/TargetType.h"
#include "fight/TriggerRecord.h"

namespace fight {

namespace {
constexpr std::string_view kPartnerActNotify = "EXTRA_NORMAL_SKILL_AFTERPARTNERACT";
}

HeroController::HeroController(RoleManager& role_manager, const HeroRecord& record, int camp)
    : _role_manager(&role_manager),
      _special_manager(*this, role_manager),
      _buff_manager(*this, role_manager.Memory()),
      _hero(record, *this),
      _skill_cd(role_manager.Memory()),
      _self_cast_buffs(role_manager.Memory()) {
  _hero.SetCamp(camp);
  // A fighter has three skills and carries and casts a few buffs at a time: room for them at
  // once spares the lists growing step by step in the battle's memory.
  _skill_cd.reserve(4);
  _self_cast_buffs.reserve(8);
  const std::pair<int, int> slots[] = {{SKILL_INDEX::NORMAL_SKILL, _hero.GetNormalSkill()},
                                       {SKILL_INDEX::ANGER_SKILL, _hero.GetAngerSkill()},
                                       {SKILL_INDEX::MORLBALL_SKILL, _hero.GetMorlballSkill()}};
  // Each known skill gets a cooldown entry of 0, so it starts out ready. GetSkill refuses a skill
  // that has no entry.
  for (const auto& [slot, skill_id] : slots) {
    if (skill_id > 0) {
      _skills[slot] = skill_id;
      AddSkillCD(skill_id, 0);
    }
  }
  static const std::vector<int> kNoTraits;
  _special_manager.Init(record.special ? *record.special : kNoTraits);
  // The traits are set up before the first buff, so they get the BEFORE_GET_BUFF and
  // AFTER_GET_BUFF triggers for the opening buffs too.
  if (record.begining_buffs) {
    for (int buff_id : *record.begining_buffs) AddBuff(this, buff_id);
  }
  if (record.extra_skills) {
    for (const SkillRef& carried : *record.extra_skills) TakeCarriedSkill(carried.skill_id);
  }
  if (GetCurrentHp() <= 0) Die();
  // Read last, so that it includes what the traits and opening buffs did to the anger. Refresh
  // goes back to this value.
  _default_anger = GetAnger();
}

HeroController::~HeroController() = default;

// No draw is made here: a battle without carried skills keeps its draw sequence untouched.
void HeroController::TakeCarriedSkill(int skill_id) {
  const SkillRow* row = _role_manager->Tables().FindSkill(skill_id);
  if (!row) throw BattleDataError("unknow skill id" + std::to_string(skill_id));
  for (std::size_t slot = 0; slot < row->buff_id.size(); ++slot) {
    // buff_target runs parallel to buff_id: slot 2 of one belongs to slot 2 of the other. Buffs
    // with another kind of target are skipped, and the skill itself is not put into a skill slot.
    if (row->buff_id[slot] > 0 && row->buff_target[slot] == TARGET_TYPE::FRIEND_CASTERSELF_SINGLE) {
      AddBuff(this, row->buff_id[slot]);
    }
  }
}

bool HeroController::IsSelf(const HeroController* other) const {
  // Compares id and camp instead of addresses, since an id names a fighter only together with its
  // camp. Null is never self.
  return other && other->GetId() == GetId() && other->GetCamp() == GetCamp();
}

// ---- turn ----

void HeroController::OnEnter() {
  _special_manager.Trigger(TriggerPoint::BEGIN);
  _special_manager.CheckNormalSkillAfterPartnerAct();
  _special_manager.TriggerArua();
}

void HeroController::Update() {
  if (IsDead()) {
    UpdateSelfCastBuff();
    return;
  }
  _special_manager.Trigger(TriggerPoint::BEFORE_ACT);
  _buff_manager.ActionBeginUpdate();
  // Asked again because the triggers and buff updates just above can kill the fighter.
  if (IsDead()) {
    UpdateSelfCastBuff();
    return;
  }
  // Cooldowns drop before the skill choice. A cooldown of 2 set during Attack becomes 1 next turn,
  // which GetSkill refuses, and 0 the turn after, when the skill is ready again.
  CheckSkillCD();
  Attack();
  UpdateSelfCastBuff();
  _special_manager.Trigger(TriggerPoint::ROUNDOVER);
  _first_act = false;
}

void HeroController::Attack() {
  // A fighter under DIZZ or PETRIFIED gains the round's anger but skips the cast, the AFTER_ACT
  // trigger and the partner notice. Update still goes on to the count-down and ROUNDOVER.
  if (GetDizz() || GetPetrified()) {
    AddAnger(ANGERTYPE::ADD_ANGER_PER_ROUND, true);
    return;
  }
  if (const auto skill_id = GetSkill()) {
    FIGHT_DEBUG("Start Cast Skill, id:%d, camp:%d, skill_id:%d", GetId(), GetCamp(), *skill_id);
    CastSkill(*skill_id);
    FIGHT_DEBUG("End Cast Skill, id:%d, camp:%d, skill_id:%d", GetId(), GetCamp(), *skill_id);
  }
  _special_manager.Trigger(TriggerPoint::AFTER_ACT);
  _role_manager->TriggerNotify(kPartnerActNotify, this);
}

void HeroController::UpdateOnDie() {
  FIGHT_DEBUG("Update when hero is dead, id:%d, camp:%d", GetId(), GetCamp());
  UpdateSelfCastBuff();
}

// ---- skill choice and cast ----

std::optional<int> HeroController::GetSkill() {
  auto ready = [this](int slot) {
    const int skill_id = _skills[slot];
    const auto cd = GetCD(skill_id);
    return skill_id > 0 && cd && *cd == 0;
  };
  // Silence or too little anger leaves only the normal skill. With full anger the MORLBALL skill
  // comes first, if its partner is alive in the same camp, then the anger skill; the normal skill
  // is the fallback when neither is ready.
  if (!GetSilence() && GetAnger() >= ANGERTYPE::FULLANGER) {
    const int partner = _hero.GetPartnerConfigId();
    if (ready(SKILL_INDEX::MORLBALL_SKILL) && partner > 0 && _role_manager->IsHeroAlive(partner, GetCamp())) {
      return _skills[SKILL_INDEX::MORLBALL_SKILL];
    }
    if (ready(SKILL_INDEX::ANGER_SKILL)) return _skills[SKILL_INDEX::ANGER_SKILL];
  }
  if (ready(SKILL_INDEX::NORMAL_SKILL)) return _skills[SKILL_INDEX::NORMAL_SKILL];
  return std::nullopt;
}

bool HeroController::CastSkill(int skill_id) { return SkillController::CastSkill(*this, skill_id); }

bool HeroController::CheckSkillCondition(int skill_id) {
  const SkillRow* row = _role_manager->Tables().FindSkill(skill_id);
  const int condition = row ? row->condition_arg : ConditionArg::NONE;
  // The limits include their edge: 750 of 1000 HP gives 0.75 and meets HP75, while 751 does not.
  const double hp_share = GetCurrentHp() / GetMaxHp();
  switch (condition) {
    case ConditionArg::NONE:
      return true;
    case ConditionArg::HP75:
      return hp_share <= 0.75;
    case ConditionArg::HP50:
      return hp_share <= 0.5;
    case ConditionArg::HP25:
      return hp_share <= 0.25;
    case ConditionArg::SERVANT1: {
      const auto& camp = _role_manager->GetRoles(GetCamp());
      return std::count_if(camp.begin() + 1, camp.end(), [](auto* f) { return f != nullptr; }) > 1;
    }
    case ConditionArg::ROUND3:
      return _role_manager->GetBattleController().GetRound() % 3 == 0;
    default:
      return false;
  }
}

// ---- cooldowns ----

void HeroController::CheckSkillCD() {
  for (auto& entry : _skill_cd) {
    if (entry.second > 0) entry.second -= 1;
  }
}

void HeroController::AddSkillCD(int skill_id, int cd) {
  FIGHT_DEBUG("Add Skill CD skill_id:%d, skill_cd:%d", skill_id, cd);
  // One entry per skill: a second call overwrites the running cooldown, up or down, instead of
  // adding an entry that GetCD would never reach.
  for (auto& entry : _skill_cd) {
    if (entry.first == skill_id) {
      entry.second = cd;
      return;
    }
  }
  _skill_cd.emplace_back(skill_id, cd);
}

std::optional<int> HeroController::GetCD(int skill_id) const {
  for (const auto& entry : _skill_cd) {
    if (entry.first == skill_id) return entry.second;
  }
  return std::nullopt;
}

void HeroController::ResetCD() {
  for (auto& entry : _skill_cd) {
    if (entry.second > 0) entry.second = 0;
  }
}

void HeroController::ReplaceSkill(int before_skill_id, int after_skill_id) {
  FIGHT_DEBUG("Hero ReplaceSkill, hero_id:%d, hero_camp:%d, before_skill:%d, after_skill:%d", GetId(), GetCamp(),
                  before_skill_id, after_skill_id);
  for (int slot = SKILL_INDEX::NORMAL_SKILL; slot <= SKILL_INDEX::MORLBALL_SKILL; ++slot) {
    if (_skills[slot] == before_skill_id) _skills[slot] = after_skill_id;
  }
  // The new skill is ready at once unless it already has an entry, whose cooldown then goes on.
  // The old skill's entry stays and keeps counting down, so swapping back does not clear its
  // cooldown.
  if (!GetCD(after_skill_id)) AddSkillCD(after_skill_id, 0);
}

// ---- buffs this fighter cast ----

void HeroController::SelfCastBuff(std::shared_ptr<Buff> buff) {
  if (buff) _self_cast_buffs.push_back(std::move(buff));
}

void HeroController::UpdateSelfCastBuff() {
  size_t i = 0;
  while (i < _self_cast_buffs.size()) {
    // A count-down touches its record, the holder's sums and the packs, never a buff list: the
    // record needs no holding while it runs.
    if (_self_cast_buffs[i]->Update()) {
      // True means the record is done, so the caster lets go of it. The next one slides into place
      // i, hence i does not advance.
      _self_cast_buffs.erase(_self_cast_buffs.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void HeroController::RemoveSelfCastBuff(const std::shared_ptr<Buff>& buff) {
  // Matches the very record, not its buff id, so another cast of the same buff stays in the list.
  // A record that is not there is ignored.
  auto it = std::find(_self_cast_buffs.begin(), _self_cast_buffs.end(), buff);
  if (it != _self_cast_buffs.end()) _self_cast_buffs.erase(it);
}

// ---- identity ----

int HeroController::GetPartnerId() const {
  // The hero data names the partner by config id; packs need the id it has in this battle. The
  // result 0 means no partner, which the callers test for.
  const int partner = _hero.GetPartnerConfigId();
  if (partner <= 0) return 0;
  return _role_manager->GetIDByHeroID(partner, GetCamp());
}

// ---- HP ----

double HeroController::GetCurrentHpPercent() { return _hero.Attrs().GetHpShare(); }

void HeroController::AddHp(double add_hp, const HealSource& source) {
  if (IsDead()) return;
  // A negative heal (a trait on a negative attack) would take HP without a death check.
  const double amount = std::ceil(add_hp < 0 ? 0 : add_hp);
  // amount is the heal as asked, rounded up (10.2 becomes 11). The pack and the heal record below
  // take this number and do not read back what the HP really gained.
  _hero.Attrs().AddHp(amount);
  FIGHT_DEBUG("Hero:%d, Camp:%d Add HP:%d, Current:%d", GetId(), GetCamp(), FightLog::Int(amount),
                  FightLog::Int(GetCurrentHp()));
  _role_manager->Packs().AddHp(GetId(), GetCamp(), amount, source.skill_or_buff, source.id, source.is_crit);
  _role_manager->RecordHeal(GetCamp(), amount);
}

void HeroController::SubHp(double sub_hp, bool is_crit, bool is_block, int hit_count, int effect_type,
                           int skill_or_buff, int skill_buff_id, int hero_id, int hero_camp) {
  const double rounded = std::ceil(sub_hp);
  // The shields take from the rounded-up damage: a hit of 10.2 counts as 11, and shields taking 4
  // leave 7 for the HP.
  const double rest = _buff_manager.SubShield(rounded);
  // The attacker's camp is credited with the raw damage, before rounding and shields. Damage
  // without a source or from the own camp is not recorded.
  if (hero_id > 0 && hero_camp != GetCamp()) _role_manager->RecordDamage(hero_camp, sub_hp);
  // Only a negative rest stops here; a rest of 0 still gives a SUBHP pack.
  if (rest < 0) return;
  const double hp_after = _hero.Attrs().SubHp(rest);
  FIGHT_DEBUG("Hero:%d, Camp:%d, Sub HP:%d, Current:%d, crit:%d, block:%d, skill_or_buff:%d, id:%d", GetId(),
                  GetCamp(), FightLog::Int(rest), FightLog::Int(hp_after), is_crit ? 1 : 0, is_block ? 1 : 0,
                  skill_or_buff, skill_buff_id);
  _role_manager->Packs().SubHp(GetId(), GetCamp(), rest, hp_after, is_crit, is_block, hit_count, effect_type,
                               skill_or_buff, skill_buff_id);
  // In these modes the PEER camp shares one HP pool: the loss is taken from it as well, and the
  // return keeps a fighter at 0 HP from dying on its own.
  if (IsSharedPoolMode(_role_manager->GetMode()) && GetCamp() == CAMPTYPE::PEER) {
    _role_manager->SubSharedHP(rest);
    return;
  }
  if (hp_after <= 0) RebornOrDie();
}

void HeroController::RebornOrDie() {
  // This call uses the reborn buff up, so ask it once per death. With 1001 max HP and a factor of
  // 30 the heal is 300.3, rounded up to 301.
  const auto [buff_id, factor] = _buff_manager.GetRebornHealFactor();
  if (factor > 0) {
    AddHp(std::ceil(GetMaxHp() * factor / 100),
          HealSource{SKILL_OR_BUFF::BUFF, buff_id, GetId(), GetCamp(), std::nullopt});
    return;
  }
  Die();
}

// ---- anger ----

void HeroController::AddAnger(double add_anger, bool force) {
  if (IsDead() || _buff_manager.HasLockAngerInc()) return;
  _hero.Attrs().AddAnger(add_anger, force);
  const double anger = GetAnger();
  FIGHT_DEBUG("Hero Add Anger:%d, Current:%d, id:%d, camp:%d", FightLog::Int(add_anger),
                  FightLog::Int(anger), GetId(), GetCamp());
  _role_manager->Packs().AddAnger(GetId(), GetCamp(), add_anger, anger);
  // State 1 goes out on each gain that ends at or above FULLANGER, not just on the one that
  // crosses it.
  if (anger >= ANGERTYPE::FULLANGER && _hero.GetMorlballSkill() > 0) {
    if (const int partner = GetPartnerId()) {
      FIGHT_DEBUG("Hero MorlballSkill State, id1:%d, id2:%d, camp:%d, state:%d", GetId(), partner, GetCamp(), 1);
      _role_manager->Packs().MorlballSkillState(GetId(), partner, GetCamp(), 1);
    }
  }
}

void HeroController::SubAnger(double sub_anger) {
  if (_buff_manager.HasLockAngerDec() || _special_manager.CheckImmuneLoseAnger()) return;
  const double anger = _hero.Attrs().SubAnger(sub_anger);
  FIGHT_DEBUG("Hero Sub Anger:%d, Current:%d, id:%d, camp:%d", FightLog::Int(sub_anger),
                  FightLog::Int(anger), GetId(), GetCamp());
  _role_manager->Packs().SubAnger(GetId(), GetCamp(), sub_anger, anger);
  if (anger < ANGERTYPE::FULLANGER && _hero.GetMorlballSkill() > 0) {
    if (const int partner = GetPartnerId()) {
      FIGHT_DEBUG("Hero MorlballSkill State, id1:%d, id2:%d, camp:%d, state:%d", GetId(), partner, GetCamp(), 0);
      _role_manager->Packs().MorlballSkillState(GetId(), partner, GetCamp(), 0);
    }
  }
}

// Works by difference, so the locks and packs of AddAnger and SubAnger apply: from 60 to 100 adds
// 40, from 100 to 60 takes 40, and an equal value does nothing. force matters only for a gain.
void HeroController::SetAnger(double anger, bool force) {
  const double current = GetAnger();
  if (anger > current) {
    AddAnger(anger - current, force);
  } else if (anger < current) {
    SubAnger(current - anger);
  }
}

// Nothing in a battle clears anger; the decrease lock refuses it, as it refuses every loss.
void HeroController::CleanAnger() {
  if (_buff_manager.HasLockAngerDec()) return;
  const double before = GetAnger();
  _hero.Attrs().CleanAnger();
  _role_manager->Packs().SubAnger(GetId(), GetCamp(), before, 0);
}

void HeroController::Transform() {
  if (_is_transform) return;
  FIGHT_DEBUG("Hero Transform, id:%d, camp:%d", GetId(), GetCamp());
  _role_manager->Packs().Transform(GetId(), GetCamp(), true);
  _is_transform = true;
  // A lock or an immune trait can refuse this loss; the fighter is then transformed and keeps its
  // anger.
  SubAnger(GetAnger());
}

// ---- buffs on this fighter ----

std::shared_ptr<Buff> HeroController::AddBuff(HeroController* caster, int buff_id, bool ignore_copy_buff) {
  if (IsDead()) return nullptr;
  TriggerRecord request;
  // Traits may refuse the buff by clearing this flag. It is the one field read back: the buff is
  // built from the arguments, not from the request.
  request.can_add_buff = true;
  request.caster = caster;
  request.buff_id = buff_id;
  request.ignore_copy_buff = ignore_copy_buff || IsSelf(caster);
  _special_manager.Trigger(TriggerPoint::BEFORE_GET_BUFF, &request);
  if (!request.can_add_buff) return nullptr;
  std::shared_ptr<Buff> buff = _buff_manager.AddBuff(caster, buff_id);
  // The caster, not the holder, counts the buff down; without a caster no count-down is registered
  // here.
  if (caster) caster->SelfCastBuff(buff);
  _special_manager.Trigger(TriggerPoint::AFTER_GET_BUFF, &request);
  return buff;
}

std::shared_ptr<Buff> HeroController::AddBuffByIdNum(HeroController* caster, int buff_id, double number,
                                                     bool ignore_copy_buff) {
  if (IsDead()) return nullptr;
  TriggerRecord request;
  request.can_add_buff = true;
  request.caster = caster;
  request.buff_id = buff_id;
  request.buff_num = number;
  request.ignore_copy_buff = ignore_copy_buff;
  _special_manager.Trigger(TriggerPoint::BEFORE_GET_BUFF, &request);
  if (!request.can_add_buff) return nullptr;
  std::shared_ptr<Buff> buff = _buff_manager.AddBuffByIdNum(caster, buff_id, number);
  if (caster) caster->SelfCastBuff(buff);
  _special_manager.Trigger(TriggerPoint::AFTER_GET_BUFF, &request);
  return buff;
}

bool HeroController::RemoveBuff(int buff_id) { return _buff_manager.RemoveBuff(buff_id); }
void HeroController::RemoveAllBuff() { _buff_manager.RemoveAllBuffs(); }
void HeroController::Refine() { _buff_manager.Refine(); }
void HeroController::Dispel() { _buff_manager.Dispel(); }
bool HeroController::GetSilence() { return _buff_manager.GetSilence(); }
bool HeroController::HasSneerBuff() { return _buff_manager.HasSneerBuff(); }
bool HeroController::GetDizz() { return _buff_manager.GetDizz(); }
bool HeroController::GetPetrified() { return _buff_manager.GetPetrified(); }
bool HeroController::IsGod() { return _buff_manager.IsGod(); }
bool HeroController::GetLockHeal() { return _buff_manager.GetLockHeal(); }
bool HeroController::GetImmuneBuff() { return _buff_manager.GetImmuneBuff(); }
bool HeroController::HasBuff() { return _buff_manager.HasBuff(); }
bool HeroController::HasDebuff() { return _buff_manager.HasDebuff(); }
int HeroController::GetBuffCountByEffect(int effect) { return _buff_manager.GetBuffCountByEffect(effect); }
void HeroController::CheckGetAngerBuff() { _buff_manager.CheckGetAngerBuff(); }
double HeroController::GetBuffHealByDamage(double damage) { return _buff_manager.GetBuffHealByDamage(damage); }
void HeroController::GetBoomDamage(int id, int camp) {
  if (!IsDead()) _buff_manager.GetBoomDamage(id, camp);
}
double HeroController::GetReflectBuffDamage(double damage) { return _buff_manager.GetReflectBuffDamage(damage); }
double HeroController::GetDoubleDamageBuffRate() { return _buff_manager.GetDoubleDamageBuffRate(); }
double HeroController::GetDeathKillBuffRate() { return _buff_manager.GetDeathKillBuffRate(); }
std::pair<double, int> HeroController::GetMissHealBuffFactor() { return _buff_manager.GetMissHealBuffFactor(); }

// ---- attributes ----

void HeroController::AddAttr(int attr_id, double attr_value) {
  FIGHT_DEBUG("Hero Add Attr hero_id:%d, hero_camp:%d, attr_id:%d, attr_value:%d", GetId(), GetCamp(), attr_id,
                  FightLog::Int(attr_value));
  _hero.Attrs().AddAttr(attr_id, attr_value);
}

void HeroController::SubAttr(int attr_id, double attr_value) {
  FIGHT_DEBUG("Hero Sub Attr hero_id:%d, hero_camp:%d, attr_id:%d, attr_value:%d", GetId(), GetCamp(), attr_id,
                  FightLog::Int(attr_value));
  _hero.Attrs().SubAttr(attr_id, attr_value);
  // Losing max HP can kill as damage does. The IsDead test keeps a fighter from dying twice.
  if (attr_id == HEROATTRTYPE::HP && !IsDead() && GetMaxHp() <= 0) RebornOrDie();
}

// ---- life ----

void HeroController::Die() {
  _buff_manager.RemoveAllBuffs();
  // State 0 is sent without looking at the anger, and before the DEATH pack, so playback sees it
  // ahead of the death.
  if (const int partner = GetPartnerId()) {
    FIGHT_DEBUG("Hero Die, MorlballSkill State, id1:%d, id2:%d, camp:%d, state:%d", GetId(), partner, GetCamp(),
                    0);
    _role_manager->Packs().MorlballSkillState(GetId(), partner, GetCamp(), 0);
  }
  _special_manager.CleanAruaOnDie();
  _hero.Die();
  _role_manager->HeroDie(GetId(), GetCamp());
  _role_manager->Packs().HeroDie(GetId(), GetCamp());
}

void HeroController::Refresh() {
  _first_act = true;
  // Buffs go first, so the max HP below is read once they are gone. On a dead fighter neither the
  // heal nor an anger gain takes effect.
  _buff_manager.RemoveAllBuffs();
  AddHp(GetMaxHp(), HealSource{0, 0, GetId(), GetCamp(), std::nullopt});
  if (_default_anger > 0) SetAnger(_default_anger, true);
}

}  // namespace fight
