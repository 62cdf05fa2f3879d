/*
 * Plays small battles one Update at a time and checks which fighter acts, what the step answers
 * and which round it leaves behind. What happened in a step is read from its packs, so Steps marks
 * the log before an Update and Actor then looks for the skill release. The later tests cover how a
 * battle ends, the change to a new wave and the notifications between fighters.
 */
#include <gtest/gtest.h>

#include <string>

#include "skills/SkillTestBattle.h"

namespace fight::test {
namespace {

constexpr int kAllEnemies = 2;
constexpr int kReflect = 90;

// Fighters that only scratch each other: attack equals defence, so every hit deals 1.
HeroRecord Scratcher(int pos, double hp = 100000) {
  HeroRecord r = Hero(pos, 100, hp);
  // Hero is given attack 100 here, so a defence of 100 cancels it and only the minimum damage is
  // left.
  r.attr[HEROATTRTYPE::DEF] = 100;
  return r;
}

// The first skill release names the actor, as camp and position, for example "PEER2". A step in
// which nobody casts gives "-".
std::string Actor(const std::vector<FightPack>& packs) {
  for (const FightPack& p : packs) {
    if (p.cmd == FIGHTCMD::RELEASESKILL) return (p.camp == CAMPTYPE::OUR ? "OUR" : "PEER") + std::to_string(p.id);
  }
  return "-";
}

// Runs steps and names the actor of each, with the step's result.
std::vector<std::string> Steps(SkillTestBattle& battle, int count, std::vector<int>* results = nullptr) {
  std::vector<std::string> actors;
  for (int i = 0; i < count; ++i) {
    // Without a new mark the packs of earlier steps would still be in view, and Actor would keep
    // naming the first fighter.
    battle.Mark();
    const int result = battle.Controller().Update();
    if (results) results->push_back(result);
    actors.push_back(Actor(battle.Packs()));
  }
  return actors;
}

// Each camp is walked in its own ascending order, and the positions need not match: OUR 1, PEER 2,
// OUR 2, PEER 4. PEER then has nobody left, so OUR 5 closes the round.
TEST(TurnOrder, CampsAlternateByAscendingPosition) {
  SkillTestBattle battle;
  battle.Start({Scratcher(1), Scratcher(2), Scratcher(5)}, {Scratcher(2), Scratcher(4)});
  std::vector<int> results;
  EXPECT_EQ(Steps(battle, 5, &results), (std::vector<std::string>{"OUR1", "PEER2", "OUR2", "PEER4", "OUR5"}));
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 1}));  // the closing step answers PASS
  // The fifth step both acts and closes the round, so the counter already reads 2.
  EXPECT_EQ(battle.Controller().GetRound(), 2);
}

TEST(TurnOrder, AKilledFighterIsPassedOver) {
  SkillTestBattle battle;
  battle.tables.AddSkill(Skill(kAllEnemies, TARGET_TYPE::ENEMY_ALL_MULTI));
  HeroRecord killer = Hero(2, 10000);
  killer.normal_skill = kAllEnemies;
  // PEER 4 has 100 hp and falls to the killer's cast before its own turn, while PEER 2 survives
  // with 1.0e9. OUR 5 therefore moves up and the round takes four steps instead of five.
  battle.Start({Scratcher(1), killer, Scratcher(5)}, {Scratcher(2, 1.0e9), Scratcher(4, 100)});
  EXPECT_EQ(Steps(battle, 4), (std::vector<std::string>{"OUR1", "PEER2", "OUR2", "OUR5"}));
  EXPECT_EQ(battle.Controller().GetRound(), 2);
}

TEST(TurnOrder, RoundWithOnlyDeadEntriesLeftHasNoActor) {
  SkillTestBattle battle;
  battle.Start({Scratcher(1)}, {Scratcher(1), Scratcher(2)});
  // PEER 2 dies before the first step but still has its place in the round. With no living fighter
  // behind it to move up, the third step passes without an actor and only closes the round.
  battle.Peer(2).SubHp(1.0e9, false, false, 1, 1, SKILL_OR_BUFF::SKILL, 1, 0, 0);
  std::vector<int> results;
  EXPECT_EQ(Steps(battle, 3, &results), (std::vector<std::string>{"OUR1", "PEER1", "-"}));
  EXPECT_EQ(battle.Controller().GetRound(), 2);
}

// In MODE1 the stronger camp opens, and equal or absent powers leave the opening to OUR. MODE2
// ignores the powers. A forced camp, 1 for OUR and 2 for PEER, overrides the comparison, as the
// last case shows.
TEST(TurnOrder, FirstCampOfARound) {
  struct Case {
    int mode;
    std::optional<double> our_power, peer_power;
    std::optional<int> force_first;
    std::string first;
  } cases[] = {
      {FIGHTMODE::MODE1, 900, 1200, std::nullopt, "PEER1"},
      {FIGHTMODE::MODE1, 1200, 1200, std::nullopt, "OUR1"},
      {FIGHTMODE::MODE1, std::nullopt, std::nullopt, std::nullopt, "OUR1"},
      {FIGHTMODE::MODE2, 900, 1200, std::nullopt, "OUR1"},
      {FIGHTMODE::MODE3, std::nullopt, std::nullopt, 2, "PEER1"},
      {FIGHTMODE::MODE1, 900, 1200, 1, "OUR1"},
  };
  for (const Case& c : cases) {
    SkillTestBattle battle;
    auto controller = std::make_unique<BattleController>(battle.tables);
    // The controller is set up directly because the powers and the forced camp are arguments of
    // InitBattle.
    controller->InitBattle({Scratcher(1)}, {Scratcher(1)}, c.mode, 5, c.our_power, c.peer_power, c.force_first);
    controller->Update();
    EXPECT_EQ(Actor(controller->GetFightDatas()), c.first) << "mode " << c.mode;
  }
}

// An empty camp is no error at the start: the first Update answers for it, with LOSE when OUR is
// empty and WIN when PEER is.
TEST(TurnOrder, EmptyCampsDecideTheFirstStep) {
  SkillTestBattle no_attackers;
  no_attackers.Start({}, {Scratcher(1)});
  EXPECT_EQ(no_attackers.Controller().Update(), FIGHTRESULT::LOSE);
  SkillTestBattle no_defenders;
  no_defenders.Start({Scratcher(1)}, {});
  EXPECT_EQ(no_defenders.Controller().Update(), FIGHTRESULT::WIN);
}

// When both camps are empty after a step, the loss of OUR counts before the fall of PEER.
TEST(TurnOrder, BothLastFightersFallingInOneStepLoses) {
  SkillTestBattle battle;
  // The factor is per thousand, so 1000 sends back the whole hit: 400 damage to an attacker who
  // has 100 hp.
  battle.tables.AddBuff(BuffOf(kReflect, BUFFTYPE::REFLECT, 5, 1, 1000));
  SkillRow twice = Skill(3, TARGET_TYPE::ENEMY_FRONT_SINGLE);
  // Two hits of 400 in one cast take the target from 500 to 100 and then to death.
  twice.release_num = 2;
  battle.tables.AddSkill(twice);
  HeroRecord target = Hero(1, 100, 500);
  target.begining_buffs = std::vector<int>{kReflect};
  HeroRecord attacker = Hero(1, 400, 100);
  attacker.normal_skill = 3;
  // The first hit is reflected at the end of the cast, after the second hit killed the target.
  battle.Start({attacker}, {target});
  EXPECT_EQ(battle.Controller().Update(), FIGHTRESULT::LOSE);
  EXPECT_TRUE(battle.Our(1).IsDead());
  EXPECT_TRUE(battle.Peer(1).IsDead());
}

TEST(TurnOrder, EmptiedPoolWinsAndKillsTheDefenders) {
  SkillTestBattle battle;
  battle.Start({Hero(1, 9996)}, {Hero(1, 100, 10000)}, FIGHTMODE::MODE4);
  battle.Mark();
  EXPECT_EQ(battle.Controller().Update(), FIGHTRESULT::WIN);  // 4 of 10000 left rounds to 0.000
  // The hit left the defender 4 hp, so this death comes from the emptied pool and not from the
  // damage.
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::DEATH).size(), 1u);
  EXPECT_EQ(battle.Controller().GetResultDetail().peer.dead_count, 1);
  EXPECT_EQ(battle.Controller().GetResultDetail().peer.team.size(), 1u);  // refreshed before the deaths
}

// The cap is met when the last allowed round closes, so the counter reads one more than the rounds
// played. MODE1 plays 20 rounds of two steps, which gives 40 steps and round 21.
TEST(TurnOrder, RoundCapsPerMode) {
  struct Case {
    int mode, result, round;
  } cases[] = {
      {FIGHTMODE::MODE1, FIGHTRESULT::TIMEOUT, 21}, {FIGHTMODE::MODE2, FIGHTRESULT::WIN, 6},
      {FIGHTMODE::MODE3, FIGHTRESULT::WIN, 21},     {FIGHTMODE::MODE4, FIGHTRESULT::WIN, 6},
      {FIGHTMODE::MODE5, FIGHTRESULT::WIN, 4},      {FIGHTMODE::MODE6, FIGHTRESULT::WIN, 21},
  };
  for (const Case& c : cases) {
    SkillTestBattle battle;
    // At 1 damage a hit, 100000 hp cannot run out within the caps, so only the cap can end these
    // battles.
    battle.Start({Scratcher(1)}, {Scratcher(1)}, c.mode);
    int result = FIGHTRESULT::PASS;
    int steps = 0;
    while (result == FIGHTRESULT::PASS) {
      result = battle.Controller().Update();
      ++steps;
    }
    EXPECT_EQ(result, c.result) << "mode " << c.mode;
    EXPECT_EQ(battle.Controller().GetRound(), c.round) << "mode " << c.mode;
    EXPECT_EQ(steps, (c.round - 1) * 2) << "mode " << c.mode;
  }
}

TEST(TurnOrder, LaterWavesKeepTheFirstModesCapsAndCountRoundsOn) {
  SkillTestBattle battle;
  battle.Start({Hero(1, 100000)}, {Hero(1, 100, 10)}, FIGHTMODE::MODE5);
  EXPECT_EQ(battle.Controller().Update(), FIGHTRESULT::WIN);
  // The new wave has 1.0e9 hp and cannot be killed in time. The WIN in round 4 is thus the cap of
  // MODE5; that of MODE1 would be a TIMEOUT in round 21.
  battle.Controller().InitNextBattle({Scratcher(1, 1.0e9)}, FIGHTMODE::MODE1);
  EXPECT_EQ(battle.Roles().GetMode(), FIGHTMODE::MODE1);
  int result = FIGHTRESULT::PASS;
  while (result == FIGHTRESULT::PASS) result = battle.Controller().Update();
  EXPECT_EQ(result, FIGHTRESULT::WIN);
  EXPECT_EQ(battle.Controller().GetRound(), 4);
  EXPECT_EQ(battle.Controller().GetTotalHpPercent(CAMPTYPE::PEER), battle.Roles().GetSharedHPPercent());
}

TEST(TurnOrder, WaveChangeRefreshesTheSurvivorsAndStartsNewTotals) {
  SkillTestBattle battle;
  battle.Start({Hero(1, 100000), Hero(2)}, {Hero(1, 100, 10)}, FIGHTMODE::MODE4);
  battle.Our(2).SubHp(500, false, false, 1, 1, SKILL_OR_BUFF::SKILL, 1, 1, CAMPTYPE::PEER);
  battle.Our(1).SubHp(1.0e9, false, false, 1, 1, SKILL_OR_BUFF::SKILL, 1, 1, CAMPTYPE::PEER);
  // OUR 1 died; OUR 2 is left to win the wave.
  battle.Peer(1).SubHp(1.0e9, false, false, 1, 1, SKILL_OR_BUFF::SKILL, 1, 2, CAMPTYPE::OUR);
  // Read before the wave change, to show below that the shared pool is carried over and not
  // refilled.
  const double pool = battle.Roles().GetSharedHPPercent();
  battle.Controller().InitNextBattle({Scratcher(3)});
  const ResultDetail& detail = battle.Controller().GetResultDetail();
  EXPECT_EQ(detail.our.hp_percent, 0.5);  // the survivor is full again, the dead one counts empty
  EXPECT_EQ(detail.our.dead_count, 0);
  // Filling up the survivor is not booked as healing.
  EXPECT_EQ(detail.our.heal, 0);
  EXPECT_EQ(detail.peer.dead_count, 0);
  EXPECT_EQ(battle.Roles().GetSharedHPPercent(), pool);
  EXPECT_EQ(battle.Roles().GetCombo(CAMPTYPE::OUR), 0);
}

// A registration is identified by its name and its fighter. A second one for the same pair is
// dropped without replacing the first, while another fighter may register under the same name. The
// trigger reaches both fighters, in the order they registered.
TEST(TurnOrder, NotificationKeepsTheFirstRegistration) {
  SkillTestBattle battle;
  battle.Start({Scratcher(1)}, {Scratcher(1)});
  std::vector<std::string> calls;
  battle.Roles().RegisterNotify("N", &battle.Our(1), [&](HeroController&, HeroController*) { calls.push_back("first"); });
  battle.Roles().RegisterNotify("N", &battle.Our(1), [&](HeroController&, HeroController*) { calls.push_back("second"); });
  battle.Roles().RegisterNotify("N", &battle.Peer(1), [&](HeroController&, HeroController*) { calls.push_back("peer"); });
  battle.Roles().TriggerNotify("N", &battle.Our(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "peer"}));
}

}  // namespace
}  // namespace fight::test
