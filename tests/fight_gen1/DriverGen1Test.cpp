/*
 * Plays small battles on Gen1Arena and checks what the controller decides itself: who acts when,
 * at which round a mode ends, how waves follow each other and which data it refuses. The usual
 * path is to build hero records, start the arena, step it with Update and read the outcome from
 * packs or getters. Packs pile up in the driver until TakePacks empties them. The refusal test
 * builds BattleController directly, because bad tables throw from its constructor and bad heroes
 * or masters from InitBattle.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"
#include "fight/BattleDataError.h"
#include "fight/gen1/json/Gen1TablesJson.h"

#include <limits>
#include <string>

using namespace gen1;

namespace {

// The 100000 HP keep a fighter standing through hits of Plain's 100 attack, so a test sees turn
// order or rounds and no early death. A second_action above 0 grants a further act in the same
// round.
HeroRecord Fast(int id, double speed, double second_action = 0) {
  HeroRecord record = Gen1Arena::Plain(id, 100000);
  record.attr[ATTRTYPE::SPEED] = speed;
  record.attr[ATTRTYPE::SECOND_ACTION] = second_action;
  return record;
}

TEST(DriverGen1Test, TurnOrderByAgilityWithSecondActions) {
  Gen1Arena arena;
  arena.Start({Fast(1, 10), Fast(2, 30, 1)}, {Fast(1, 30), Fast(2, 15)});
  std::vector<PackTarget> actors;
  int result = FIGHTRESULT::PASS;
  // The round is read before each Update, so the loop stops once the call with the last act of
  // round 1 has moved the battle on. Four fighters and one second action give five acts.
  while (arena.driver->GetRound() == 1 && result == FIGHTRESULT::PASS) {
    result = arena.driver->Update();
    // A BUFFBEGIN pack marks the start of an act and names its fighter. Taking the packs after
    // each Update keeps an act from being counted twice.
    for (const Pack& pack : Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::BUFFBEGIN)) actors.push_back({pack.id, pack.camp});
  }
  // 30: OUR 2 before PEER 1 (the attacker first); 15: PEER 2's act before OUR 2's second one; 10.
  EXPECT_EQ(actors, (std::vector<PackTarget>{{2, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}));
}

TEST(DriverGen1Test, RoundCaps) {
  struct Case {
    int mode;
    int result;
    int last_round;
  };
  const Case cases[] = {{FIGHTMODE::MODE1, FIGHTRESULT::TIMEOUT, 20},
                        {FIGHTMODE::MODE2, FIGHTRESULT::TIMEOUT, 20},
                        {FIGHTMODE::MODE4, FIGHTRESULT::LOSE, 10},
                        {FIGHTMODE::MODE5, FIGHTRESULT::LOSE, 5},
                        {FIGHTMODE::MODE6, FIGHTRESULT::TIMEOUT, 20}};
  for (const Case& c : cases) {
    Gen1Arena arena;  // fighters without skills: nobody falls
    arena.Start({Fast(1, 10)}, {Fast(1, 10)}, FIGHTTYPE::AUTO, c.mode);
    int calls = 0;
    int result = FIGHTRESULT::PASS;
    // The limit of 1000 ends the loop should a cap fail; the longest case here needs 40 calls.
    while (result == FIGHTRESULT::PASS && calls < 1000) {
      result = arena.driver->Update();
      ++calls;
    }
    EXPECT_EQ(result, c.result) << c.mode;
    // Each fighter's act takes one Update, so two fighters make two calls a round: MODE5 with its
    // 5 rounds ends on call 10, MODE1 with 20 on call 40.
    EXPECT_EQ(calls, 2 * c.last_round) << "the call that ends the round decides, mode " << c.mode;
    EXPECT_EQ(arena.driver->Update(), c.result) << "later calls answer the same";
  }
}

TEST(DriverGen1Test, WinWavesAndOlderOperations) {
  Gen1Arena arena;
  SkillRow smash = Gen1Arena::Row(990);
  // The hit comes to 100 attack + 5000 addon = 5100, enough to fell the 3000 HP peer in one blow.
  // Speed 50 against 10 lets the striker act first, so one Update wins the wave.
  smash.addon_hurt = 5000;
  arena.AddSkill(smash);
  HeroRecord striker = Fast(1, 50);
  striker.normal_skill = SkillRef{990, 1};
  arena.Start({striker, Fast(2, 1)}, {Gen1Arena::Plain(3, 3000)}, FIGHTTYPE::AUTO, FIGHTMODE::MODE2);
  EXPECT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
  EXPECT_EQ(arena.driver->GetOurNum(), 2);
  auto peer = arena.driver->GetPeerHp();
  ASSERT_EQ(peer.size(), 1u);
  // A fallen peer is still listed, with 0 HP, until the next wave is set up.
  EXPECT_EQ(peer[0].cur_hp, 0);
  auto stats = arena.driver->GetPeerStatNum();
  ASSERT_EQ(stats.size(), 1u);
  // Damage borne counts the whole hit of 5100, not just the 3000 HP that were there to lose.
  EXPECT_EQ(stats[0].second.bear, 5100);

  HeroRecord boss = Gen1Arena::Plain(2, 3000);
  // One strip in reserve means two bars of 3000 HP. The same hit of 5100 empties the first and
  // takes 2100 from the second, so the reserve drops to 0 and the boss lives.
  boss.boss_hp_strip = 1;
  arena.driver->InitNextBattle({boss}, std::nullopt, FIGHTMODE::MODE5);
  EXPECT_EQ(arena.driver->GetScene(), 2);
  EXPECT_EQ(arena.driver->Update(), FIGHTRESULT::PASS) << "the boss keeps its second strip";
  EXPECT_EQ(arena.driver->GetPeerHp()[0].cur_strip, 0);
  EXPECT_EQ(arena.driver->GetOurEndHpAnger().size(), 2u);
  EXPECT_EQ(arena.driver->GetMode(), FIGHTMODE::MODE2) << "a later wave keeps the battle's mode";
}

TEST(DriverGen1Test, OrderedSuperSkillInAManualFight) {
  Gen1Arena arena;
  SkillRow super = Gen1Arena::Row(991);
  super.skill_type = SKILLTYPE::BIG;
  arena.AddSkill(super);
  HeroRecord hero = Fast(1, 10);
  hero.attr[ATTRTYPE::ANGER] = 4;
  hero.s_skill = SkillRef{991, 1};
  arena.Start({hero}, {Fast(1, 5)}, FIGHTTYPE::MANUL);
  // The order has to be in before Update, since the faster hero (10 against 5) acts in that very
  // call.
  arena.driver->ReleaseSSkill({1, 1, CAMPTYPE::OUR, 0});
  arena.driver->Update();
  auto releases = Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::RELEASESKILL);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].Num("skill_id"), 991);
  ASSERT_EQ(arena.driver->GetReleaseSSkillVec().size(), 1u);
  EXPECT_EQ(arena.driver->GetReleaseSSkillVec()[0].step, 1);
}

TEST(DriverGen1Test, EveryBattleStartsItsOwnPackListAndSequence) {
  Gen1Arena arena;
  arena.Start({Fast(1, 10)}, {Fast(1, 10)});
  arena.driver->Update();
  arena.driver->random(100);
  EXPECT_FALSE(arena.driver->GetFightPackMgr().GetFightDatas().empty());
  // InitBattle is called on the same driver because arena.Start would build a new controller and
  // clear the packs itself, which would hide whether InitBattle resets them.
  arena.driver->InitBattle({Fast(1, 10)}, std::nullopt, {Fast(1, 10)}, std::nullopt, FIGHTTYPE::AUTO, 334, FIGHTMODE::MODE1);
  EXPECT_TRUE(arena.driver->GetFightPackMgr().GetFightDatas().empty());
  // An empty list also shows that setting up a battle makes no draw.
  EXPECT_EQ(arena.driver->GetRandomSequence(), "[]");
  for (int i = 0; i < 3; ++i) arena.driver->random(100);
  std::string sequence = arena.driver->GetRandomSequence();
  EXPECT_EQ(sequence.front(), '[');
  // Three draws print as one list with two commas between them.
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), ','), 2);
  for (int draw : arena.driver->RandomSequence()) EXPECT_TRUE(draw >= 1 && draw <= 100);

  // This controller never had InitBattle called. Its 0 lies outside the 1 to 100 of a real draw,
  // so the two can't be confused.
  BattleController fresh(Tables{});
  EXPECT_EQ(fresh.random(100), 0) << "no draws before a battle";
}

TEST(DriverGen1Test, BadBattleDataRaisesAClearError) {
  HeroRecord outside = Fast(7, 10);
  HeroRecord negative = Fast(1, 10);
  negative.level = -10;
  HeroRecord kind = Fast(1, 10);
  kind.attr[40] = 1;
  HeroRecord strips = Fast(1, 10);
  strips.boss_hp_strip = -1;
  HeroRecord highest = Fast(1, 10);
  highest.level = std::numeric_limits<int>::max();
  HeroRecord endless = Fast(1, 10);
  endless.boss_hp_strip = std::numeric_limits<int>::max();
  // Skill levels scale by level - 1: each slot of a hero and of the master is bounded.
  const auto withSkillLevel = [](int slot, int level) {
    HeroRecord record = Fast(1, 10);
    const SkillRef skill{5, level};
    if (slot == 0) record.normal_skill = skill;
    // The valid skill stands first so that the bad level is the second entry; a check that looked
    // at the first skill alone would miss it.
    if (slot == 1) record.skills = {SkillRef{5, 1}, skill};
    if (slot == 2) record.s_skill = skill;
    if (slot == 3) record.f_skill = skill;
    return record;
  };
  const auto masterWith = [](bool curse, int level) {
    MasterRecord master{0, std::nullopt, std::nullopt};
    (curse ? master.curse : master.normal_skill) = SkillRef{5, level};
    return master;
  };
  // For the lowest int, level - 1 overflows, which is undefined behaviour in C++, so such a level
  // must be refused before any scaling.
  constexpr int kLowest = std::numeric_limits<int>::min();
  struct Case {
    const char* expected;
    std::vector<HeroRecord> ours;
    std::optional<MasterRecord> master;
  };
  // Each text is a part of the message expected from InitBattle, so a case passes only when its
  // own rule refuses the data and not some other one.
  const Case cases[] = {
      {"position 7", {outside}, std::nullopt},
      {"two heroes at position 1", {Fast(1, 10), Fast(1, 20)}, std::nullopt},
      {"negative level", {negative}, std::nullopt},
      {"attribute kind 40", {kind}, std::nullopt},
      {"negative strip count", {strips}, std::nullopt},
      {"level above", {highest}, std::nullopt},
      {"more than 1000000 strips", {endless}, std::nullopt},
      {"linked to position 9", {Fast(1, 10)}, MasterRecord{9, std::nullopt, std::nullopt}},
      {"normal_skill level -2147483648", {withSkillLevel(0, kLowest)}, std::nullopt},
      {"skills level -1", {withSkillLevel(1, -1)}, std::nullopt},
      {"s_skill level 1000001", {withSkillLevel(2, gen1::kMaxLevel + 1)}, std::nullopt},
      {"f_skill level -2147483648", {withSkillLevel(3, kLowest)}, std::nullopt},
      {"master has normal_skill level -2147483648", {Fast(1, 10)}, masterWith(false, kLowest)},
      {"master has curse level 2147483647", {Fast(1, 10)}, masterWith(true, std::numeric_limits<int>::max())},
  };
  for (const Case& c : cases) {
    BattleController driver(Tables{});
    // A plain EXPECT_THROW could not look at the message, so the error is caught here; ADD_FAILURE
    // is reached only when InitBattle accepts the data.
    try {
      driver.InitBattle(c.ours, c.master, {Fast(1, 10)}, std::nullopt, FIGHTTYPE::AUTO, 1, FIGHTMODE::MODE1);
      ADD_FAILURE() << c.expected << ": accepted";
    } catch (const fight::BattleDataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
  Tables bad;
  // The row is filed under its own config_id, because a mismatch is refused too and would hide the
  // release_num rule.
  bad.skills[5] = Gen1Arena::Row(5);
  bad.skills[5].release_num = -1;
  EXPECT_THROW(BattleController{bad}, fight::BattleDataError);
  bad.skills[5].release_num = 1000000;  // each release a step: seconds and much memory per cast
  EXPECT_THROW(BattleController{bad}, fight::BattleDataError);
  bad.skills[5].release_num = gen1::kMaxReleases;
  EXPECT_NO_THROW(BattleController{bad}) << "the bound itself is allowed";
  // A buff's time counts down to 0 each act of its holder: 0 is the bound, below it is refused.
  for (const auto& [time, refused] : {std::pair{0, false}, std::pair{-1, true}, std::pair{std::numeric_limits<int>::min(), true}}) {
    Tables buffs;
    buffs.buffs[7].config_id = 7;
    buffs.buffs[7].buff_time = time;
    if (refused) EXPECT_THROW(BattleController{buffs}, fight::BattleDataError) << time;
    else EXPECT_NO_THROW(BattleController{buffs}) << time;
  }
  // A table's whole number is checked against its field before it is cast.
  for (const char* release : {"1e10", "-3e9", "2.5e9", "4294967296", "18446744073709551615"}) {
    const std::string skills = std::string(R"([{"config_id": 5, "release_num": )") + release + "}]";
    EXPECT_THROW(ParseTables(skills, "[]"), fight::BattleDataError) << release;
  }
  EXPECT_EQ(ParseTables(R"([{"config_id": 5, "release_num": 3}])", "[]").skills.at(5).release_num, 3);
  // The buff id of a self-dispel is cast to a whole number when the skill is released.
  for (const double id : {1e10, -1e10, 2147483648.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()}) {
    // The rule holds for both stunt slots, each with its own parameter. NaN is in the list because
    // it compares false with any bound, so a test for "too small or too large" alone lets it pass.
    for (const bool second : {false, true}) {
      Tables dispel;
      dispel.skills[5] = Gen1Arena::Row(5);
      (second ? dispel.skills[5].stunt_id2 : dispel.skills[5].stunt_id1) = gen1::STUNTTYPE::SELFDISPEL;
      (second ? dispel.skills[5].param2 : dispel.skills[5].param1) = id;
      EXPECT_THROW(BattleController{dispel}, fight::BattleDataError) << id << " " << second;
      (second ? dispel.skills[5].param2 : dispel.skills[5].param1) = 2147483647.5;  // truncates into int
      EXPECT_NO_THROW(BattleController{dispel}) << second;
    }
  }
  // A value that is not a self-dispel's buff id stays the table's own affair.
  Tables other;
  other.skills[5] = Gen1Arena::Row(5);
  // The stunt id stays at the row's default here, so 1e10 is just a number that nobody casts to a
  // buff id.
  other.skills[5].param1 = 1e10;
  EXPECT_NO_THROW(BattleController{other});
  // The bounds themselves run a battle.
  {
    BattleController bounds(Tables{});
    HeroRecord highestSkill = withSkillLevel(2, gen1::kMaxLevel);
    // Both records come from Fast(1, ...), so one has to move to position 2 or the battle would be
    // refused for two heroes at position 1.
    highestSkill.id = 2;
    EXPECT_NO_THROW(bounds.InitBattle({withSkillLevel(0, 0), highestSkill}, masterWith(true, 0),
                                      {Fast(1, 10)}, std::nullopt, FIGHTTYPE::AUTO, 1, FIGHTMODE::MODE1));
  }
  Tables misfiled;
  // Key 6 holds a row that calls itself 7; key and config_id have to agree.
  misfiled.skills[6] = Gen1Arena::Row(7);
  EXPECT_THROW(BattleController{misfiled}, fight::BattleDataError);

  BattleController driver(Tables{});
  driver.InitBattle({Fast(1, 10)}, std::nullopt, {Fast(1, 10)}, std::nullopt, FIGHTTYPE::AUTO, 1, FIGHTMODE::MODE1);
  // The battle is started first because a controller without one answers random with 0 instead of
  // drawing.
  EXPECT_THROW(driver.random(0), fight::BattleDataError);
}

}  // namespace
