/*
 * Builds two hard-coded sides, plays them against each other through BattleController and gathers
 * the controller's reports. RunTestBattle takes fresh sides from MakeTestBattleSides, which makes
 * the fighters from one shared template and then overrides single fields. The controller lives for
 * one run, so its statistics, packs, draws and log are stored in the outcome before it goes.
 */
#include "fight/gen1/TestDriver.h"

#include "fight/gen1/BattleController.h"

namespace gen1 {

namespace {

// The parameters are the values that differ between fighters; the rest is fixed here. `hp` sets
// the HP attribute, while cur_hp is a separate field.
HeroRecord Fighter(int id, int level, double hp, double speed, double second_action, double anger, double wuli_atk,
                   double mofa_atk, double wuli_def, double mofa_def) {
  HeroRecord record;
  record.id = id;
  record.level = level;
  record.career = 1;
  record.cur_hp = 10000;
  record.cur_anger = 100;
  for (int kind : {ATTRTYPE::VIOLEVEL, ATTRTYPE::BAOJI_LEVEL, ATTRTYPE::BAOJIHURT_ADDON_RATE, ATTRTYPE::MINGZHONG_LEVEL,
                   ATTRTYPE::SHANGBI_LEVEL, ATTRTYPE::GEDANG_LEVEL, ATTRTYPE::RANGXING_RATE, ATTRTYPE::HURT_ADDON_RATE,
                   ATTRTYPE::HURT_REDUCE_RATE, ATTRTYPE::RECOVERY}) {
    record.attr[kind] = 1;
  }
  record.attr[ATTRTYPE::PVP_HURTADDON] = 0;
  record.attr[ATTRTYPE::PVP_HURTREDUCE] = 0;
  record.attr[ATTRTYPE::SUPERSKILL_RATE] = 50;
  record.attr[ATTRTYPE::CUREUP] = 100;
  record.attr[ATTRTYPE::HP] = hp;
  record.attr[ATTRTYPE::SPEED] = speed;
  record.attr[ATTRTYPE::SECOND_ACTION] = second_action;
  record.attr[ATTRTYPE::ANGER] = anger;
  record.attr[ATTRTYPE::WULI_ATTACK] = wuli_atk;
  record.attr[ATTRTYPE::MOFA_ATTACK] = mofa_atk;
  record.attr[ATTRTYPE::WULI_DEFEND] = wuli_def;
  record.attr[ATTRTYPE::MOFA_DEFEND] = mofa_def;
  record.normal_skill = SkillRef{601201, 1};
  record.s_skill = SkillRef{601304, 1};
  record.f_skill = SkillRef{600501, 1};
  return record;
}

// Goes through Fighter with level 10, HP 10000 and anger 1 fixed, then adds a skills list, which a
// record straight from Fighter does not get.
HeroRecord Opponent(int id, double speed, double second_action, double wuli_atk, double mofa_atk, double wuli_def,
                    double mofa_def) {
  HeroRecord record = Fighter(id, 10, 10000, speed, second_action, 1, wuli_atk, mofa_atk, wuli_def, mofa_def);
  record.skills = {{603103, 1}, {603103, 1}};
  return record;
}

}  // namespace

TestBattleSides MakeTestBattleSides() {
  TestBattleSides sides;
  sides.ours.push_back(Fighter(1, 6, 3000, 25, 1, 1, 40, 30, 10, 40));
  sides.our_master = MasterRecord{5, SkillRef{601202, 1}, SkillRef{601201, 1}};

  // Built with Fighter and not Opponent, so it gets no skills list here; its f_skill is replaced
  // by 603103 instead. Its id 1 is also that of our fighter: ids repeat across the two sides.
  HeroRecord first = Fighter(1, 10, 10000, 20, 0, 8, 30, 1000, 20, 18);
  first.static_id = 1001;
  first.exeunt = HeroRecord::Exeunt{1, 3};
  first.f_skill = SkillRef{603103, 1};
  sides.theirs.push_back(first);
  sides.theirs.push_back(Opponent(2, 18, 0, 41, 26, 5, 41));
  sides.theirs.push_back(Opponent(3, 25, 1, 42, 22, 15, 42));
  sides.theirs.push_back(Opponent(4, 18, 0, 43, 20, 18, 49));
  sides.theirs.push_back(Opponent(5, 25, 1, 44, 17, 20, 48));
  HeroRecord boss = Opponent(6, 18, 0, 45, 19, 23, 47);
  boss.attr[ATTRTYPE::HP] = 500;
  boss.cur_anger = 500;
  boss.boss_hp_strip = 30;
  sides.theirs.push_back(boss);
  return sides;
}

TestBattleOutcome RunTestBattle(const Tables& tables, const std::string& log_file) {
  TestBattleSides sides = MakeTestBattleSides();
  BattleController driver(tables);
  TestBattleOutcome outcome;
  outcome.log_file_opened = driver.LogSwitch("", log_file);
  driver.InitBattle(sides.ours, sides.our_master, sides.theirs, std::nullopt, FIGHTTYPE::AUTO, 334, FIGHTMODE::MODE1);
  // Starting from PASS makes the loop call Update at least once; the first other value ends the
  // battle and becomes the result.
  int result = FIGHTRESULT::PASS;
  while (result == FIGHTRESULT::PASS) result = driver.Update();
  outcome.result = result;
  outcome.stats = driver.PrintStatNum();
  outcome.packs = driver.GetFightPackMgr().Dump();
  outcome.draws = driver.GetRandomSequence();
  outcome.log = driver.GetAllLog();
  return outcome;
}

}  // namespace gen1
