/*
 * Decides what one hero does on its turn and how it reacts to a hit, to its death and to the start
 * of a wave. Construction sorts the hero's skills into lists by class; a turn in AIRun then ticks
 * the buffs, chooses a skill, casts it and drops expired buffs, while SSKillRun casts a super
 * skill outside that cycle. Anger ties the two together: GetSkill adds to it or spends it, and a
 * full bar opens the super skill. What happens is reported to the battle driver as packs, whose
 * order follows the order of the calls here.
 */
#include "fight/gen1/AISystem.h"

#include "fight/gen1/BattleController.h"
#include "fight/gen1/Hero.h"

namespace gen1 {

namespace {

bool BigSkill(const Skill& skill) {
  return skill.GetSkillType() == SKILLTYPE::BIG || skill.GetSkillType() == SKILLTYPE::SUPERBIG;
}

}  // namespace

// InitSkills reads the hero's battle_logic and camp, so the hero must have both set before this
// constructor runs.
AISystem::AISystem(const HeroRecord& record, Hero& hero) : buffmanager(hero), _hero(hero) { InitSkills(record); }

// A missing row is traced and gives null instead of an error, so callers must be ready for a skill
// that does not exist.
std::unique_ptr<Skill> AISystem::Build(const SkillRef& ref) {
  const SkillRow* row = _hero.battle_logic.tables().Skill(ref.skill_id);
  if (row == nullptr) {
    _hero.battle_logic.Trace("no skill row " + std::to_string(ref.skill_id));
    return nullptr;
  }
  return std::make_unique<Skill>(*row, _hero, ref.skill_level);
}

// The class string of a skill picks its list; a skill of a class not named here is destroyed at
// the end of its pass.
void AISystem::InitSkills(const HeroRecord& record) {
  if (record.normal_skill) normal_skill = Build(*record.normal_skill);
  for (const SkillRef& ref : record.skills) {
    std::unique_ptr<Skill> skill = Build(ref);
    if (!skill) continue;
    const std::string& kind = skill->GetSkillClass();
    if (kind == "Normal") {
      skills.push_back(std::move(skill));
    } else if (kind == "AURA") {
      // The driver is handed the skill object itself. Moving the unique_ptr into auraskills does
      // not move that object, so it stays at the same address.
      _hero.battle_logic.AddAura(*skill, _hero.GetCamp());
      auraskills.push_back(std::move(skill));
    } else if (kind == "Last") {
      deathskills.push_back(std::move(skill));
    } else if (kind == "OnAttack") {
      hitskills.push_back(std::move(skill));
    } else if (kind == "Start") {
      _hero.battle_logic.Trace("start skill " + std::to_string(skill->GetId()));
      startskills.push_back(std::move(skill));
    }
  }
  if (record.s_skill) s_skill = Build(*record.s_skill);
  if (record.f_skill) f_skill = Build(*record.f_skill);
  // Must come after the lists are filled, so that the skills start the battle ready for use.
  ZeroCoolCD();
}

bool AISystem::IsFullAnger() const { return _hero.GetAnger() >= ANGERTYPE::FULLANGER; }

// List order decides between several ready skills of one type. CanConditionArg is asked last, just
// for a skill that passed the other two tests.
Skill* AISystem::ReadyMiddle(int skill_type) {
  for (auto& skill : skills) {
    if (skill->GetCoolCD() == 0 && skill->GetSkillType() == skill_type && skill->CanConditionArg()) return skill.get();
  }
  return nullptr;
}

// Order of choice: super skill, then MIDHIGHTER, then MIDLOWER, then the normal skill. The choice
// itself changes anger, so call it once per act.
Skill* AISystem::GetSkill() {
  int fight_type = _hero.battle_logic.GetFightType();
  bool silenced = buffmanager.GetSilence();
  bool stunned = buffmanager.GetDizz();
  // Stun is tested here because the anger is spent below, before AIRun makes its own stun test;
  // otherwise a stunned hero would lose a full bar without casting.
  bool super_ready = IsFullAnger() && !silenced && s_skill != nullptr && !stunned;
  // In other fight types our own heroes keep their full anger and go on with lesser skills; their
  // super skill then comes through SSKillRun.
  if (super_ready && (fight_type == FIGHTTYPE::AUTO || fight_type == FIGHTTYPE::PVP || _hero.GetCamp() == CAMPTYPE::PEER)) {
    _hero.CleanAnger();
    return GetSSkill();
  }
  if (!silenced) {
    for (int type : {SKILLTYPE::MIDHIGHTER, SKILLTYPE::MIDLOWER}) {
      if (Skill* middle = ReadyMiddle(type)) {
        _hero.AddAnger(250, true);
        return middle;
      }
    }
  }
  if (normal_skill != nullptr && normal_skill->GetCoolCD() == 0) {
    _hero.AddAnger(250, true);
    return normal_skill.get();
  }
  _hero.battle_logic.Trace("hero " + std::to_string(_hero.GetId()) + " has no skill ready");
  return nullptr;
}

Skill* AISystem::GetSSkill() {
  // Drawn even when there is no f_skill, so the position in the random sequence does not depend on
  // the hero having one.
  int draw = _hero.battle_logic.random(100);
  if (f_skill != nullptr && _hero.GetSSkillRate() >= draw) return f_skill.get();
  return s_skill.get();
}

void AISystem::CheckSSkillBuff(const Skill& skill) {
  if (BigSkill(skill) && _hero.battle_logic.GetFightType() != FIGHTTYPE::AUTO) buffmanager.RunSub50RateHp();
}

void AISystem::CheckNormalBuff(const Skill& skill) {
  if (skill.GetSkillType() == SKILLTYPE::NORMAL) buffmanager.RunSub50RateHpNormal();
}

// The caller runs HasRelease once before this. For an UNLOCK skill it runs again after each
// release, the last included: with GetReleaseNum 3 that makes three more calls.
void AISystem::Cast(Skill& skill) {
  BattleController& driver = _hero.battle_logic;
  driver.SetFightData(Pack{FIGHTCMD::SKILLBEGIN, _hero.GetId(), _hero.GetCamp(), "", {}});
  for (int n = 1; n <= skill.GetReleaseNum(); ++n) {
    skill.CreateReleasePack(false, n);
    skill.RunSkill(n);
    if (skill.IsLock() == LOCKTARGET::UNLOCK) skill.HasRelease();
  }
}

void AISystem::AIRun() {
  BattleController& driver = _hero.battle_logic;
  driver.SetFightData(Pack{FIGHTCMD::BUFFBEGIN, _hero.GetId(), _hero.GetCamp(), "", {}});
  if (double gift = buffmanager.HasCasterGift(); gift > 0) _hero.AddAnger(gift, true);
  // The buffs tick before the death test below, because a tick can kill the hero, who must then
  // not act.
  BuffRun();
  // IsStep may use up a seal, so it stands second: a dead hero does not reach it.
  if (!_hero.IsDeath() && !_hero.IsStep()) {
    Skill* skill = GetSkill();
    if (skill != nullptr && !buffmanager.GetDizz()) {
      skill->HasRelease();
      CheckSSkillBuff(*skill);
      CheckNormalBuff(*skill);
      skill->BuffSelfEffect(_hero);
      Cast(*skill);
      // The hit and target records of the skill are cleared after the cast, so that its next use
      // starts without them.
      skill->ClearHurtHero();
      skill->ReSetCD();
      skill->ClearLastHits();
      _hero.ReSetHitCount();
      if (BigSkill(*skill)) {
        buffmanager.ReSetThiredHurt();
        if (skill->HasTargetLife()) buffmanager.SurviveLife();
      }
      skill->ClearCountHitTarget();
    }
  }
  SubSkillBuff();
}

// Neither BuffRun nor SubSkillBuff is called, so an ordered release does not tick or expire buffs.
// Callers check CanReleaseSSkill first; here just stun and a missing skill are tested again.
void AISystem::SSKillRun() {
  BattleController& driver = _hero.battle_logic;
  driver.SetFightData(Pack{FIGHTCMD::BUFFBEGIN, _hero.GetId(), _hero.GetCamp(), "", {}});
  if (buffmanager.GetDizz()) return;
  Skill* skill = GetSSkill();
  if (skill == nullptr) return;
  _hero.CleanAnger();
  skill->HasRelease();
  CheckSSkillBuff(*skill);
  CheckNormalBuff(*skill);
  skill->BuffSelfEffect(_hero);
  Cast(*skill);
  skill->ClearHurtHero();
  skill->ClearLastHits();
  buffmanager.ReSetThiredHurt();
  if (skill->HasTargetLife()) buffmanager.SurviveLife();
  skill->ClearCountHitTarget();
}

CanRelease AISystem::CanReleaseSSkill() {
  // Tested first, so a stunned hero without full anger reports FORBIDDEN, not DISSATISFY.
  if (buffmanager.GetDizz() || _hero.IsStep() || buffmanager.GetSilence()) return CanRelease::FORBIDDEN;
  if (_hero.IsDeath() || s_skill == nullptr || !IsFullAnger()) return CanRelease::DISSATISFY;
  return CanRelease::CAN;
}

CanRelease AISystem::SSkillState() const {
  if (buffmanager.GetDizz() || _hero.StepsLeft() > 0 || buffmanager.GetSilence()) return CanRelease::FORBIDDEN;
  if (_hero.IsDeath() || s_skill == nullptr || !IsFullAnger()) return CanRelease::DISSATISFY;
  return CanRelease::CAN;
}

// Returns null when the hero already holds a buff of this config_id: that one is renewed, and no
// second copy joins the list. Otherwise the result points into the list, which owns the buff, and
// is valid until the buff is erased. The pack is sent in both cases.
Buff* AISystem::AddBuff(const BuffRow& row, Skill* source) {
  BattleController& driver = _hero.battle_logic;
  driver.Trace("add buff " + std::to_string(row.config_id));
  auto added = [&](int id) {
    Pack pack{FIGHTCMD::ADDBUFF, _hero.GetId(), _hero.GetCamp(), "AddBuff", {}};
    pack.Add("buff_id", static_cast<double>(id));
    driver.SetFightData(std::move(pack));
  };
  if (Buff* held = buffmanager.Find(row.config_id)) {
    held->ReSetBuffCount(source);
    added(row.config_id);
    return nullptr;
  }
  auto buff = std::make_unique<Buff>(row, _hero, source);
  Buff* raw = buff.get();
  added(raw->GetId());
  auto& list = buffmanager.buffs();
  // A BOUTSHIELD goes to the front, so BuffRun reaches it before the buffs already held.
  if (raw->GetEffect() == BUFFTYPE::BOUTSHIELD && !list.empty()) {
    list.insert(list.begin(), std::move(buff));
  } else {
    list.push_back(std::move(buff));
  }
  return raw;
}

void AISystem::BuffRun() {
  // By index: a tick may add or drop other buffs of the list (a revive used up by a poison).
  auto& list = buffmanager.buffs();
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->RunBuff();
}

void AISystem::SubSkillBuff() {
  // A dead hero keeps its expired buffs in the list.
  if (_hero.IsDeath()) return;
  auto& list = buffmanager.buffs();
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->GetBuffTime() <= 0) {
      (*it)->RemoveBuff();
      // erase returns the element after the removed one, so the iterator moves on just in the
      // other branch.
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

void AISystem::CleanBuffs() {
  auto& list = buffmanager.buffs();
  for (auto& buff : list) buff->RemoveBuff();
  list.clear();
}

void AISystem::SubSkillCoolCD() {
  for (auto& skill : skills) skill->SubCoolCD();
  if (normal_skill) normal_skill->SubCoolCD();
  for (auto& skill : hitskills) skill->SubCoolCD();
}

void AISystem::ResetAllSkill() {
  if (normal_skill) normal_skill->ReSetCD();
  for (auto& skill : skills) skill->ReSetCD();
}

// Unlike ResetAllSkill, this also covers hitskills.
void AISystem::ZeroCoolCD() {
  for (auto& skill : skills) skill->ZeroCoolCD();
  if (normal_skill) normal_skill->ZeroCoolCD();
  for (auto& skill : hitskills) skill->ZeroCoolCD();
}

void AISystem::DeathEvent() {
  for (auto& skill : deathskills) {
    // Silence is read again for each skill, since an earlier death skill may have changed it.
    if (buffmanager.GetSilence() || !skill->CanConditionArg()) continue;
    _hero.battle_logic.ReportPerk(_hero, *skill);
    skill->HasRelease();
    for (int n = 1; n <= skill->GetReleaseNum(); ++n) {
      skill->RunSkill(n);
      if (skill->IsLock() == LOCKTARGET::UNLOCK) skill->HasRelease();
    }
  }
}

void AISystem::HitEvent() {
  _hero.battle_logic.Trace("hero " + std::to_string(_hero.GetId()) + " of camp " + std::to_string(_hero.GetCamp()) + " is hit");
  for (auto& skill : hitskills) {
    // A skipped hit skill keeps its cooldown as it is; ReSetCD below runs just for one that took
    // effect.
    if (skill->GetCoolCD() != 0 || !skill->CanConditionArg() || buffmanager.GetSilence()) continue;
    _hero.battle_logic.ReportPerk(_hero, *skill);
    skill->BuffSelfEffect(_hero);
    skill->ReSetCD();
  }
}

void AISystem::StartEvent() {
  for (auto& skill : startskills) {
    _hero.battle_logic.Trace("start buffs of skill " + std::to_string(skill->GetId()));
    _hero.battle_logic.ReportPerk(_hero, *skill);
    skill->CreateTarget();
    skill->StartBuff();
  }
}

}  // namespace gen1
