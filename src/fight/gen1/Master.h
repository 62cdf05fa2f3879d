#pragma once

#include <memory>

#include "fight/gen1/BuffManager.h"
#include "fight/gen1/Combatant.h"
#include "fight/gen1/Gen1Records.h"
#include "fight/gen1/Skill.h"

namespace gen1 {

class Master;

// The decisions of a master: its normal skill, its curse, and its own buffs.
class MasterAISystem {
 public:
  MasterAISystem(Master& master, const MasterRecord& record);

  void AIRun();
  void SSkillRun();
  Skill* GetSkill() { return normal_skill && normal_skill->GetCoolCD() == 0 ? normal_skill.get() : nullptr; }
  bool CanReleaseSSkill() const;
  Skill* HasSSkill() const { return s_skill.get(); }
  bool HasSSkillRelease() { return s_skill && s_skill->HasRelease(); }
  void ZeroCoolCD() {
    if (normal_skill) normal_skill->ZeroCoolCD();
  }
  void SubSkillCoolCD() {
    if (normal_skill) normal_skill->SubCoolCD();
  }
  void SubSkillBuff();
  Buff* AddBuff(const BuffRow& row);

  std::unique_ptr<Skill> normal_skill;
  std::unique_ptr<Skill> s_skill;  // the curse
  BuffManager buffmanager;

 private:
  void Releases(Skill& skill, bool heal_link);
  Master& hero;
};

// A camp's master: no HP or attributes of its own; it answers with its linked hero (looked up
// anew on every call) and passes every change on to that hero while it lives. Its own act packs
// carry id 0; its seals and curse openers carry the linked position.
class Master : public Combatant {
 public:
  // Throws fight::BattleDataError for a link outside 0-6.
  Master(const MasterRecord& record, BattleController& driver, int camp);

  int GetId() const override { return _link; }
  int GetLinkId() const { return _link; }
  int GetCamp() const override { return _camp; }
  bool IsMaster() const override { return true; }
  bool IsBoss() const override { return false; }
  bool IsDeath() const override { return false; }
  bool CanRunAI() const override { return GetLinkHero() != nullptr; }
  Combatant* GetLinkHero() const override;
  int GetLevel() const override;
  int GetCareer() const override;
  double GetHp() const override;
  double GetBaseHp() const override;
  int GetBossHp() const override { return 0; }
  int GetHpStripStatic() const override { return 0; }
  double Attr(int kind) const override;
  void AddAttr(int kind, double amount, bool flat) override;
  void SubAttr(int kind, double amount, bool flat) override;
  void SetAttr(int kind, double value) override;
  double GetShangBi(double hit_level) const override;

  void SubHp(double amount, const HitInfo& hit) override;
  void AddHp(double amount, const HealInfo& heal) override;
  double GetAnger() const override;
  void AddAnger(double amount, bool forced) override;
  void SubAnger(double amount, bool forced) override;
  void CleanAnger() override;

  void SetStep(int count) override;
  bool IsStep() override;
  void RunAI(bool super_skill) override;
  bool CanReleaseSSkill() const { return aisystem->CanReleaseSSkill(); }
  bool GetHasReleaseSSkill() const { return _has_release_sskill; }
  int StepsLeft() const { return _step; }
  void ResetReleaseSSkill() { _has_release_sskill = false; }

  BuffManager& buffmanager() override { return aisystem->buffmanager; }
  Buff* AddBuff(const BuffRow& row, Skill*) override { return aisystem->AddBuff(row); }
  int BuffPackId() const override { return 0; }

  std::unique_ptr<MasterAISystem> aisystem;

 private:
  Combatant* LivingLink() const;

  int _link;
  int _camp;
  bool _has_release_sskill = false;
  int _step = 0;
};

// The live design's master place in a turn: id 0 and speed 100. Nothing creates these; they
// are kept for callers of that design.
class CreatureController {
 public:
  CreatureController(const void* target_manager, const void* data);
  virtual ~CreatureController() = default;
  virtual void Update();
};

class MasterModel {
 public:
  MasterModel(const void* controller, const void* master_data) {
    (void)controller;
    (void)master_data;
  }
  int GetId() const { return 0; }
};

class MasterController : public CreatureController {
 public:
  MasterController(const void* target_manager, const void* master_data, int camp);
  void Update() override {}
  int GetId() const { return _model.GetId(); }
  int GetSpeed() const { return 100; }
  bool IsMaster() const { return true; }

 private:
  MasterModel _model;
};

}  // namespace gen1
