/*
 * Holds the tables and the controller of one trial battle. A test adds its skill and buff rows,
 * calls Start, then acts on fighters through Our and Peer and reads what happened from TakePacks
 * and Draws. Rows belong before Start, which hands the tables to a new controller.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fight/gen1/BattleController.h"

// A small battle to try one rule on: plain fighters (no crit, block or dodge chance, so a hit
// draws crit, block and dodge and none of them succeeds) and hand-made skill rows.
struct Gen1Arena {
  gen1::Tables tables;
  // Null until Start, so the methods that reach into the battle need Start first.
  std::unique_ptr<gen1::BattleController> driver;

  // The id is also the position in the camp, so it must be unique among a camp's fighters. No
  // skill is set.
  static gen1::HeroRecord Plain(int id, double hp = 1000, double atk = 100) {
    gen1::HeroRecord record;
    record.id = id;
    record.level = 10;
    record.attr[gen1::ATTRTYPE::HP] = hp;
    record.attr[gen1::ATTRTYPE::WULI_ATTACK] = atk;
    record.attr[gen1::ATTRTYPE::MOFA_ATTACK] = atk;
    record.attr[gen1::ATTRTYPE::SPEED] = 10;
    return record;
  }
  static gen1::SkillRow Row(int id, int main_target = gen1::MAINGOALTYPE::FRONTROWHURT,
                            int other_target = gen1::ORDERGOALTYPE::NONE) {
    gen1::SkillRow row;
    row.config_id = id;
    row.main_target = main_target;
    row.other_target = other_target;
    return row;
  }
  // Filed under its own config_id, as the controller demands; a repeated id replaces the earlier
  // row.
  void AddSkill(const gen1::SkillRow& row) { tables.skills[row.config_id] = row; }
  void AddBuff(int id, int effect, double param = 0, int time = 2, int is_remove = 1, int is_clean = 1) {
    gen1::BuffRow row;
    row.config_id = id;
    row.effect = effect;
    row.param = param;
    row.buff_time = time;
    row.is_remove = is_remove;
    row.is_clean = is_clean;
    tables.buffs[id] = row;
  }

  void Start(const std::vector<gen1::HeroRecord>& ours, const std::vector<gen1::HeroRecord>& theirs,
             int type = gen1::FIGHTTYPE::AUTO, int mode = gen1::FIGHTMODE::MODE2,
             std::optional<gen1::MasterRecord> our_master = std::nullopt) {
    // Each Start replaces the controller, so references taken from an earlier battle are no longer
    // valid.
    driver = std::make_unique<gen1::BattleController>(tables);
    // The fixed seed 334 makes the draws repeat from run to run. The peers get no master.
    driver->InitBattle(ours, our_master, theirs, std::nullopt, type, 334, mode);
    // Drops the opening packs, so a test sees just those it causes.
    driver->GetFightPackMgr().ClearAllData();
  }
  gen1::Combatant& Our(int id) { return *driver->GetHeroData(id, gen1::CAMPTYPE::OUR); }
  gen1::Combatant& Peer(int id) { return *driver->GetHeroData(id, gen1::CAMPTYPE::PEER); }
  // The cast is unchecked and right only for a fighter that really is a Hero.
  gen1::Hero& OurHero(int id) { return static_cast<gen1::Hero&>(Our(id)); }
  gen1::Hero& PeerHero(int id) { return static_cast<gen1::Hero&>(Peer(id)); }

  std::vector<gen1::Pack> TakePacks() {
    // Copied before the driver's list is cleared, so the caller keeps the packs.
    std::vector<gen1::Pack> packs = driver->GetFightPackMgr().GetFightDatas();
    driver->GetFightPackMgr().ClearAllData();
    return packs;
  }
  static std::vector<gen1::Pack> OfCmd(const std::vector<gen1::Pack>& packs, int cmd) {
    std::vector<gen1::Pack> found;
    std::copy_if(packs.begin(), packs.end(), std::back_inserter(found), [cmd](const auto& p) { return p.cmd == cmd; });
    return found;
  }
  static std::vector<int> Cmds(const std::vector<gen1::Pack>& packs) {
    std::vector<int> cmds;
    for (const auto& pack : packs) cmds.push_back(pack.cmd);
    return cmds;
  }
  // Counts from the start of the battle; TakePacks does not reset it.
  int Draws() const { return static_cast<int>(driver->RandomSequence().size()); }
  // A skill of `caster` built from the row `id` of the arena's table.
  std::unique_ptr<gen1::Skill> SkillOf(gen1::Combatant& caster, int id, int level = 1) {
    return std::make_unique<gen1::Skill>(*driver->tables().Skill(id), caster, level);
  }
};
