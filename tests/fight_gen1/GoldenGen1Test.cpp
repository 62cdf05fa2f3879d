/*
 * Replays two fixed battles and compares their full text with stored golden files, so that an
 * unintended change of the engine shows up. Each battle runs twice on the same tables, which also
 * reveals state carried over from one run to the next. An outcome passes through Golden, which
 * turns result, statistics, draws and packs into readable text. With PET_WRITE_GOLDEN set, the
 * file is written first and then compared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fight/gen1/BattleController.h"
#include "fight/gen1/TestDriver.h"
#include "fight/gen1/json/Gen1TablesJson.h"
#include "support/TestFolders.h"

namespace {

// A file that can't be opened reads as empty text, so an empty result alone doesn't prove that the
// file exists.
std::string Text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One pack a line, so that a change of the battle shows as a readable difference.
std::string Golden(const gen1::TestBattleOutcome& outcome) {
  std::string packs;
  // Only the start of a next pack matches, so lists of other objects inside a pack stay on its
  // line.
  const std::string separator = "},{\"cmd\"";
  std::size_t from = 0;
  for (std::size_t at = outcome.packs.find(separator); at != std::string::npos; at = outcome.packs.find(separator, from)) {
    // The cut falls after the comma: [{"cmd":1},{"cmd":2}] becomes [{"cmd":1}, and {"cmd":2}]. The
    // next search starts behind the cut and can't find the same place again.
    packs += outcome.packs.substr(from, at + 2 - from) + "\n";
    from = at + 2;
  }
  // Adds what follows the last separator, or the whole text when there is none.
  packs += outcome.packs.substr(from);
  return "result = " + std::to_string(outcome.result) + "\n" + outcome.stats + "draws " + outcome.draws + "\npacks\n" + packs + "\n";
}

// The fixed test battle is the contract of this engine: the golden file holds its result,
// statistics, draws and every pack. Set PET_WRITE_GOLDEN=1 to write it anew after a change that
// is meant to change the battle.
TEST(GoldenGen1Test, TestBattleReplaysExactlyAndTwiceAlike) {
  gen1::Tables tables = gen1::LoadTables(testsupport::sourceDir() + "/res/data/gen1");
  // The process id keeps test processes that run at the same time out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gen1-golden-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::path log_file = folder / "a.txt";
  // Old content has to be there, or the later check for an empty file could not show that it was
  // emptied.
  std::ofstream(log_file) << "left over";

  gen1::TestBattleOutcome first = gen1::RunTestBattle(tables, log_file.string());
  gen1::TestBattleOutcome second = gen1::RunTestBattle(tables, log_file.string());
  EXPECT_TRUE(first.log_file_opened);
  EXPECT_EQ(Text(log_file), "") << "the fight log file is emptied and nothing is written into it";
  EXPECT_EQ(Golden(first), Golden(second));
  // Golden leaves the log out, so it is compared separately.
  EXPECT_EQ(first.log, second.log);
  EXPECT_NE(first.log.find("ROUND 1, STEP 1\n"), std::string::npos);

  std::filesystem::path golden = std::filesystem::path(testsupport::sourceDir()) / "tests/fight_gen1/golden/test_battle_seed334.txt";
  // The temporary stream closes at the end of this statement, so the comparison below reads the
  // complete file.
  if (std::getenv("PET_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << Golden(first);
  EXPECT_EQ(Golden(first), Text(golden));
  std::filesystem::remove_all(folder);
}

gen1::HeroRecord Fighter(int id, int level, double hp, double speed, double wuli_atk, double mofa_atk) {
  gen1::HeroRecord record;
  record.id = id;
  record.level = level;
  record.career = 1 + id % 3;
  // Gives each kind a value of 1 before the special ones are set; moved further down, this loop
  // would overwrite them.
  for (int kind = gen1::ATTRTYPE::FIRST; kind <= gen1::ATTRTYPE::LAST; ++kind) record.attr[kind] = 1;
  record.attr[gen1::ATTRTYPE::PVP_HURTADDON] = 0;
  record.attr[gen1::ATTRTYPE::PVP_HURTREDUCE] = 0;
  record.attr[gen1::ATTRTYPE::SECOND_ACTION] = 0;
  record.attr[gen1::ATTRTYPE::SUPERSKILL_RATE] = 50;
  record.attr[gen1::ATTRTYPE::CUREUP] = 100;
  record.attr[gen1::ATTRTYPE::HP] = hp;
  record.attr[gen1::ATTRTYPE::SPEED] = speed;
  record.attr[gen1::ATTRTYPE::WULI_ATTACK] = wuli_atk;
  record.attr[gen1::ATTRTYPE::MOFA_ATTACK] = mofa_atk;
  record.attr[gen1::ATTRTYPE::WULI_DEFEND] = 15;
  record.attr[gen1::ATTRTYPE::MOFA_DEFEND] = 15;
  record.normal_skill = gen1::SkillRef{601201, 1};
  return record;
}

// A manual three-wave battle: our two fighters (one with an aura, a gift-giving start skill and a
// reaction to hits; one with a last-gasp skill who leaves in wave 2) and our master against
// waves that leave, enter and carry a boss; one recorded super-skill release.
gen1::TestBattleOutcome RunWaveBattle(const gen1::Tables& tables) {
  gen1::HeroRecord leader = Fighter(1, 10, 4000, 30, 150, 120);
  leader.attr[gen1::ATTRTYPE::SECOND_ACTION] = 1;
  leader.attr[gen1::ATTRTYPE::RECOVERY] = 200;
  leader.skills = {{602201, 1}, {602302, 1}, {602401, 1}};
  leader.s_skill = gen1::SkillRef{601304, 1};
  leader.f_skill = gen1::SkillRef{600501, 1};
  gen1::HeroRecord second = Fighter(2, 10, 3000, 22, 50, 70);
  second.attr[gen1::ATTRTYPE::RECOVERY] = 100;
  second.skills = {{602101, 1}, {602501, 1}};
  second.exeunt = gen1::HeroRecord::Exeunt{2, 2};
  gen1::MasterRecord master{1, gen1::SkillRef{601202, 1}, gen1::SkillRef{601201, 1}};

  std::vector<std::vector<gen1::HeroRecord>> waves(3);
  for (int id = 1; id <= 3; ++id) {
    // Speeds 19, 20 and 21 lie below our 22 and 30, so both our fighters act before this wave.
    gen1::HeroRecord foe = Fighter(id, 8, 1500, 18 + id, 40, 30);
    foe.skills = {{603103, 1}};
    if (id == 3) foe.exeunt = gen1::HeroRecord::Exeunt{1, 2};
    waves[0].push_back(foe);
  }
  gen1::HeroRecord boss = Fighter(1, 9, 900, 26, 45, 45);
  // Two strips in reserve make three bars of 900 HP, 2700 in all.
  boss.boss_hp_strip = 2;
  boss.s_skill = gen1::SkillRef{601304, 1};
  waves[1] = {boss, Fighter(4, 9, 2500, 12, 35, 35)};
  waves[2] = {Fighter(2, 12, 1600, 28, 70, 60), Fighter(5, 12, 1600, 16, 30, 80)};

  gen1::BattleController driver(tables);
  driver.InitBattle({leader, second}, master, waves[0], std::nullopt, gen1::FIGHTTYPE::MANUL, 334, gen1::FIGHTMODE::MODE1);
  // Set before the first Update so that the recorded release is known when the battle begins.
  driver.SetVerify(1, 1, gen1::CAMPTYPE::OUR, 6);
  std::size_t wave = 0;
  int result = gen1::FIGHTRESULT::PASS;
  while (true) {
    result = driver.Update();
    // The wave index moves on only after a win. The wins of waves 1 and 2 make it 1 and 2 and
    // start the next wave; the third makes it 3, so the code falls through to the break with WIN.
    // A loss or timeout leaves at once.
    if (result == gen1::FIGHTRESULT::WIN && ++wave < waves.size()) {
      driver.InitNextBattle(waves[wave], std::nullopt, gen1::FIGHTMODE::MODE1);
      continue;
    }
    if (result != gen1::FIGHTRESULT::PASS) break;
  }
  gen1::TestBattleOutcome outcome;
  outcome.result = result;
  // GetScene counts from 1, so it tells which wave the battle reached.
  outcome.stats = "waves " + std::to_string(driver.GetScene()) + "\n" + driver.PrintStatNum();
  outcome.packs = driver.GetFightPackMgr().Dump();
  outcome.draws = driver.GetRandomSequence();
  return outcome;
}

// Waves with heroes leaving and entering, recovery between waves and the driver's own packs.
TEST(GoldenGen1Test, WaveBattleReplaysExactlyAndTwiceAlike) {
  gen1::Tables tables = gen1::LoadTables(testsupport::sourceDir() + "/res/data/gen1");
  gen1::TestBattleOutcome first = RunWaveBattle(tables);
  EXPECT_EQ(Golden(first), Golden(RunWaveBattle(tables)));
  std::filesystem::path golden = std::filesystem::path(testsupport::sourceDir()) / "tests/fight_gen1/golden/wave_battle_seed334.txt";
  if (std::getenv("PET_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << Golden(first);
  EXPECT_EQ(Golden(first), Text(golden));
  // These pack kinds are the reason for the wave battle's setup. Checking them apart from the
  // golden file catches a rewritten file whose battle no longer reaches them.
  for (int cmd : {gen1::FIGHTCMD::EXEUNT, gen1::FIGHTCMD::DEBUTHERO, gen1::FIGHTCMD::AURASKILL, gen1::FIGHTCMD::PERKSSKILL,
                  gen1::FIGHTCMD::GROWUP, gen1::FIGHTCMD::HITCOUNTBREAK, gen1::FIGHTCMD::CANRELEASESSKILL}) {
    // The comma after the number keeps a short command number from matching the beginning of a
    // longer one.
    EXPECT_NE(first.packs.find("{\"cmd\":" + std::to_string(cmd) + ","), std::string::npos) << "the battle shows pack " << cmd;
  }
}

}  // namespace
