/*
 * Runs a camp's master in battle: it ticks the master's buffs, casts the normal skill when ready,
 * releases the curse on request and forwards stat changes to the linked hero. RunAI picks one of
 * the two turn paths, and both cast through Releases, which announces each release before the
 * skill acts. The skills are built with the master as caster, so what they change on their caster
 * passes on to the link. Seal steps and the released flag are kept by the master itself.
 */
#include "fight/gen1/Master.h"

#include <algorithm>
#include <cstdio>

#include "fight/gen1/BattleController.h"

namespace gen1 {

// A skill missing from the record or the tables leaves its pointer null, and the methods below
// test for that before casting.
MasterAISystem::MasterAISystem(Master& master, const MasterRecord& record) : buffmanager(master), hero(master) {
  const Tables& tables = master.battle_logic.tables();
  if (record.normal_skill) {
    if (const SkillRow* row = tables.Skill(record.normal_skill->skill_id)) {
      normal_skill = std::make_unique<Skill>(*row, master, record.normal_skill->skill_level);
    }
  }
  if (record.curse) {
    if (const SkillRow* row = tables.Skill(record.curse->skill_id)) {
      s_skill = std::make_unique<Skill>(*row, master, record.curse->skill_level);
    }
  }
  // A new Skill starts with its full cooldown, so without this the normal skill would have to wait
  // before its first cast.
  ZeroCoolCD();
}

bool MasterAISystem::CanReleaseSSkill() const {
  return hero.GetLinkHero() != nullptr && s_skill != nullptr && !hero.GetHasReleaseSSkill();
}

void MasterAISystem::Releases(Skill& skill, bool heal_link) {
  for (int n = 1; n <= skill.GetReleaseNum(); ++n) {
    skill.CreateReleasePack(true, n);
    if (heal_link) {
      // The cure is computed with apply false and then added here, so the heal carries the
      // master's id 0 as its source.
      if (Combatant* link = hero.GetLinkHero()) {
        double amount = skill.CureCalc(*link, false);
        link->AddHp(amount, {SKILL_OR_BUFF::SKILL, skill.GetId(), PackTarget{0, hero.GetCamp()}});
        skill.BuffSelfEffect(*link);
      }
      buffmanager.Refine();
    }
    skill.RunSkill(n);
    // An unlocked skill chooses new targets for the next release. This also runs after the last
    // one, so a random target rule draws once more.
    if (skill.IsLock() == LOCKTARGET::UNLOCK) skill.HasRelease();
  }
}

void MasterAISystem::AIRun() {
  BattleController& driver = hero.battle_logic;
  driver.SetFightData(Pack{FIGHTCMD::BUFFBEGIN, 0, hero.GetCamp(), "", {}});
  auto& list = buffmanager.buffs();
  // Indexing stays valid if a buff adds another one to this list while it runs; an iterator might
  // not.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->RunBuff();
  driver.SetFightData(Pack{FIGHTCMD::SKILLBEGIN, 0, hero.GetCamp(), "", {}});
  Skill* skill = GetSkill();
  // IsStep must stay last, because it uses up a seal step. With 2 steps left and the skill still
  // cooling down, the count remains 2.
  if (skill != nullptr && !buffmanager.GetDizz() && !hero.IsStep()) {
    driver.Trace("master of camp " + std::to_string(hero.GetCamp()) + " casts " + std::to_string(skill->GetId()));
    skill->HasRelease();
    Releases(*skill, false);
    skill->ReSetCD();
    skill->ClearLastHits();
  }
  // Expired buffs go last, so they still count in the dizzy check and the cast above.
  SubSkillBuff();
}

void MasterAISystem::SSkillRun() {
  if (!s_skill) return;
  BattleController& driver = hero.battle_logic;
  driver.SetPeerStep(hero.GetCamp(), 4);
  s_skill->HasRelease();
  driver.SetFightData(Pack{FIGHTCMD::BUFFBEGIN, hero.GetId(), hero.GetCamp(), "", {}});
  if (Combatant* link = hero.GetLinkHero()) link->buffmanager().Refine();
  driver.SetFightData(Pack{FIGHTCMD::SKILLBEGIN, hero.GetId(), hero.GetCamp(), "", {}});
  Releases(*s_skill, true);
  s_skill->ClearLastHits();
  driver.Trace("master of camp " + std::to_string(hero.GetCamp()) + " released its curse");
}

void MasterAISystem::SubSkillBuff() {
  auto& list = buffmanager.buffs();
  for (auto it = list.begin(); it != list.end();) {
    // Only a time of exactly 0 removes a buff. RemoveBuff has to come before erase, which destroys
    // the object.
    if ((*it)->GetBuffTime() == 0) {
      (*it)->RemoveBuff();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

// Holds one buff per config_id. A repeat restarts the held buff's count and returns null;
// otherwise the returned pointer is owned by the list and dies when SubSkillBuff erases it.
Buff* MasterAISystem::AddBuff(const BuffRow& row) {
  if (Buff* held = buffmanager.Find(row.config_id)) {
    held->ReSetBuffCount(nullptr);
    return nullptr;
  }
  auto buff = std::make_unique<Buff>(row, hero, nullptr);
  Buff* raw = buff.get();
  buffmanager.buffs().push_back(std::move(buff));
  Pack pack{FIGHTCMD::ADDBUFF, 0, hero.GetCamp(), "AddBuff", {}};
  pack.Add("buff_id", static_cast<double>(row.config_id));
  hero.battle_logic.SetFightData(std::move(pack));
  return raw;
}

Master::Master(const MasterRecord& record, BattleController& driver, int camp)
    : Combatant(driver), _link(record.link), _camp(camp) {
  ValidateMaster(record, "master");
  // Built in the body, after the record has passed validation and the link and camp are set.
  aisystem = std::make_unique<MasterAISystem>(*this, record);
}

Combatant* Master::GetLinkHero() const { return battle_logic.GetHeroData(_link, _camp); }

// Changes go through this check, while the getters use GetLinkHero directly and so still report
// the values of a dead hero.
Combatant* Master::LivingLink() const {
  Combatant* link = GetLinkHero();
  return link != nullptr && !link->IsDeath() ? link : nullptr;
}

int Master::GetLevel() const {
  Combatant* link = GetLinkHero();
  return link ? link->GetLevel() : 0;
}

int Master::GetCareer() const {
  Combatant* link = GetLinkHero();
  return link ? link->GetCareer() : 0;
}

double Master::GetHp() const {
  Combatant* link = GetLinkHero();
  return link ? link->GetHp() : 0;
}

double Master::GetBaseHp() const {
  Combatant* link = GetLinkHero();
  return link ? link->GetBaseHp() : 0;
}

double Master::Attr(int kind) const {
  Combatant* link = GetLinkHero();
  return link ? link->Attr(kind) : 0;
}

double Master::GetAnger() const {
  Combatant* link = GetLinkHero();
  return link ? link->GetAnger() : 0;
}

// Takes the link's level above hit_level, floored at 0, per hero level: 150 against 50 at level 20
// gives 5. The level test also prevents a division by zero.
double Master::GetShangBi(double hit_level) const {
  Combatant* link = GetLinkHero();
  if (link == nullptr || link->GetLevel() == 0) return 0;
  return std::max(link->GetShangBiLevel() - hit_level, 0.0) / link->GetLevel();
}

void Master::AddAttr(int kind, double amount, bool flat) {
  if (kind == ATTRTYPE::CUREUP) return;
  if (Combatant* link = LivingLink()) link->AddAttr(kind, amount, flat);
}

void Master::SubAttr(int kind, double amount, bool flat) {
  if (kind == ATTRTYPE::CUREUP) return;
  if (Combatant* link = LivingLink()) link->SubAttr(kind, amount, flat);
}

void Master::SetAttr(int kind, double value) {
  // Only the two attack kinds can be overwritten through a master; other kinds are ignored.
  if (kind != ATTRTYPE::WULI_ATTACK && kind != ATTRTYPE::MOFA_ATTACK) return;
  if (Combatant* link = LivingLink()) link->SetAttr(kind, value);
}

void Master::SubHp(double amount, const HitInfo& hit) {
  Combatant* link = LivingLink();
  if (link == nullptr) return;
  HitInfo passed = hit;
  // The link takes the hit with no source attached, while the copy keeps the remaining details of
  // the hit.
  passed.source.reset();
  passed.passed_on = false;
  link->SubHp(amount, passed);
}

void Master::AddHp(double amount, const HealInfo& heal) {
  Combatant* link = LivingLink();
  if (link == nullptr) return;
  link->AddHp(amount, {heal.skill_or_buff, heal.id, std::nullopt});
}

void Master::AddAnger(double amount, bool forced) {
  if (Combatant* link = LivingLink()) link->AddAnger(amount, forced);
}

void Master::SubAnger(double amount, bool forced) {
  if (Combatant* link = LivingLink()) link->SubAnger(amount, forced);
}

void Master::CleanAnger() {
  if (Combatant* link = LivingLink()) link->CleanAnger();
}

void Master::SetStep(int count) {
  // Seals have no effect on a master in this mode. In other modes the new count replaces the old
  // one instead of adding to it.
  if (battle_logic.GetMode() == FIGHTMODE::MODE1) return;
  _step = count;
  Pack pack{FIGHTCMD::STEP, _link, _camp, "Step", {}};
  pack.Add("num", static_cast<double>(count));
  battle_logic.SetFightData(std::move(pack));
}

// Not a plain query: each true result spends one step and reports the rest. From 2 it returns true
// twice, reporting 1 and then 0, and after that returns false without a pack.
bool Master::IsStep() {
  if (_step <= 0) return false;
  _step -= 1;
  Pack pack{FIGHTCMD::STEP, _link, _camp, "Step", {}};
  pack.Add("num", static_cast<double>(_step));
  battle_logic.SetFightData(std::move(pack));
  return true;
}

void Master::RunAI(bool super_skill) {
  if (!super_skill) {
    aisystem->AIRun();
    return;
  }
  aisystem->SSkillRun();
  // Set after the run, so the flag still reads false while the curse is acting. CanReleaseSSkill
  // stays false from here until ResetReleaseSSkill.
  _has_release_sskill = true;
}

CreatureController::CreatureController(const void* target_manager, const void* data) {
  (void)target_manager;
  (void)data;
  std::puts("CreatureController");
}

void CreatureController::Update() { std::puts("CreatureController:Update()"); }

MasterController::MasterController(const void* target_manager, const void* master_data, int camp)
    : CreatureController(target_manager, master_data), _model(this, master_data) {
  (void)camp;
}

}  // namespace gen1
