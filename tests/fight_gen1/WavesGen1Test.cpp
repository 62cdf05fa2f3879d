/*
 * Runs battles through BattleController and checks what spans acts and waves: healing after a win,
 * heroes that leave, auras and passive skills, hit chains and the shown states of super skills.
 * Update advances the battle one step and answers PASS until the wave is decided; InitNextBattle
 * then brings in new opponents for the same camp. Tests read the packs of the latest steps, so
 * they drain older ones with TakePacks first. Where the fight itself is not the point, a Striker
 * with the kSmash skill wins the wave in one step.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

constexpr int kSmash = 990;

HeroRecord Striker(int id = 1) {
  HeroRecord record = Gen1Arena::Plain(id);
  // Faster than the plain fighters, so the striker acts in the first step.
  record.attr[ATTRTYPE::SPEED] = 50;
  // Refers to a row that AddSmash registers; a test that keeps this skill has to add it before the
  // battle starts.
  record.normal_skill = SkillRef{kSmash, 1};
  return record;
}

// scene is the wave and debut the round within that wave, both counted from 1. The record is taken
// by value, so the caller's own stays unchanged.
HeroRecord Leaving(HeroRecord record, int scene, int debut) {
  record.exeunt = HeroRecord::Exeunt{scene, debut};
  return record;
}

void AddSmash(Gen1Arena& arena) {
  SkillRow smash = Gen1Arena::Row(kSmash);
  // 100 from the attack plus 5000 is 5100 a hit: enough to fell a defender of 3000 HP, far too
  // little for one of 100000.
  smash.addon_hurt = 5000;
  arena.AddSkill(smash);
}

// Starts a battle and keeps the packs of its start (Gen1Arena::Start drops them).
void StartKeepingPacks(Gen1Arena& arena, const std::vector<HeroRecord>& ours, const std::vector<HeroRecord>& theirs,
                       int type = FIGHTTYPE::AUTO, int mode = FIGHTMODE::MODE2) {
  arena.driver = std::make_unique<BattleController>(arena.tables);
  arena.driver->InitBattle(ours, std::nullopt, theirs, std::nullopt, type, 334, mode);
}

bool HasPack(const std::vector<Pack>& packs, int cmd, int id, int camp) {
  return std::any_of(packs.begin(), packs.end(),
                     [&](const Pack& p) { return p.cmd == cmd && p.id == id && p.camp == camp; });
}

// Steps until a pack (cmd, id, camp) shows; answers the round of the step that emitted it.
int RoundOfPack(Gen1Arena& arena, int cmd, int id, int camp, std::vector<Pack>* rest = nullptr) {
  // The limit turns a pack that never comes into -1 rather than an endless loop.
  for (int calls = 0; calls < 200; ++calls) {
    // Read before the step, because Update may already have moved on to the next round when it
    // returns.
    int round = arena.driver->GetRound();
    arena.driver->Update();
    // Packs of steps that do not match are dropped; rest receives only those of the matching step.
    std::vector<Pack> packs = arena.TakePacks();
    if (HasPack(packs, cmd, id, camp)) {
      if (rest) *rest = packs;
      return round;
    }
  }
  return -1;
}

TEST(WavesGen1Test, RecoveryAfterAWonWave) {
  struct Case {
    double recovery;
    int level;
    double hp_before;
    double hp_after;
  };
  // X / level per cent of the full 1000 HP, rounded up, never past full.
  const Case cases[] = {
      {50, 10, 500, 550},    // 5 %
      {7, 3, 500, 524},      // 2.33 % = 23.3, rounded up
      {3000, 10, 500, 1000}, // 300 % is held to all of it
      {50, 10, 990, 1000},   // only the missing 10
      {0, 10, 500, 500},     // no recovery, no pack
  };
  for (const Case& c : cases) {
    Gen1Arena arena;
    AddSmash(arena);
    HeroRecord striker = Striker();
    striker.level = c.level;
    striker.attr[ATTRTYPE::RECOVERY] = c.recovery;
    arena.Start({striker}, {Gen1Arena::Plain(1, 3000)});
    // Sets the HP to hp_before. The striker acts first and wins at once, so no enemy hit disturbs
    // the figure.
    arena.Our(1).SubHp(1000 - c.hp_before, {});
    arena.TakePacks();
    ASSERT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
    EXPECT_EQ(arena.Our(1).GetHp(), c.hp_after) << c.recovery << " at level " << c.level;
    auto heals = Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::ADDHP);
    // Covers the case without recovery, which must leave out the ADDHP pack rather than send one
    // of 0.
    if (c.hp_after == c.hp_before) {
      EXPECT_TRUE(heals.empty());
      continue;
    }
    ASSERT_EQ(heals.size(), 1u);
    // The pack carries the amount really gained: from 990 it says 10, not the 50 that 5 % would
    // give.
    EXPECT_EQ(heals[0].Num("add_hp"), c.hp_after - c.hp_before);
    EXPECT_EQ(heals[0].Num("skill_or_buff"), SKILL_OR_BUFF::SPECIAL);
    // A further step on a decided wave answers WIN again and must not heal a second time.
    EXPECT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
    EXPECT_TRUE(Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::ADDHP).empty()) << "once per wave";
  }
}

TEST(WavesGen1Test, RecoveryPassesOverTheDeadAndStartsAgainWithTheNextWave) {
  Gen1Arena arena;
  AddSmash(arena);
  HeroRecord striker = Striker();
  striker.attr[ATTRTYPE::RECOVERY] = 100;  // 10 % at level 10
  HeroRecord fallen = Gen1Arena::Plain(2);
  // The dead hero has the same recovery, so only its death can keep it at 0.
  fallen.attr[ATTRTYPE::RECOVERY] = 100;
  arena.Start({striker, fallen}, {Gen1Arena::Plain(1, 3000)});
  arena.Our(2).SubHp(5000, {});
  arena.Our(1).SubHp(500, {});
  ASSERT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
  EXPECT_EQ(arena.Our(1).GetHp(), 600);
  EXPECT_EQ(arena.Our(2).GetHp(), 0) << "the dead stay dead";
  arena.driver->InitNextBattle({Gen1Arena::Plain(1, 3000)}, std::nullopt, FIGHTMODE::MODE2);
  ASSERT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
  // HP carries over between waves: 500 + 100 after the first, then 600 + 100 after the second.
  EXPECT_EQ(arena.Our(1).GetHp(), 700);
}

TEST(WavesGen1Test, HeroesLeaveAtTheirRoundOfTheirWave) {
  Gen1Arena arena;
  HeroRecord runner = Leaving(Gen1Arena::Plain(2), 1, 2);
  // With 100000 HP the tank cannot be beaten in time, so the wave can end only by its leaving in
  // round 3.
  HeroRecord tank = Leaving(Gen1Arena::Plain(1, 100000), 1, 3);
  arena.Start({Gen1Arena::Plain(1), runner}, {tank});

  std::vector<Pack> packs;
  EXPECT_EQ(RoundOfPack(arena, FIGHTCMD::EXEUNT, 2, CAMPTYPE::OUR, &packs), 2);
  EXPECT_EQ(arena.driver->GetHeroData(2, CAMPTYPE::OUR), nullptr) << "gone from the field";
  EXPECT_EQ(arena.driver->GetOurVec(CAMPTYPE::OUR).size(), 1u);
  // The field list and the count of the living differ here: a hero that left is missing from the
  // first but still part of the second.
  EXPECT_EQ(arena.driver->GetOurNum(), 2) << "a hero that left is still alive";
  EXPECT_TRUE(arena.driver->HasLeft(2, CAMPTYPE::OUR));
  // It leaves before its turn, so its last round shows no act of its own.
  EXPECT_FALSE(HasPack(packs, FIGHTCMD::BUFFBEGIN, 2, CAMPTYPE::OUR));

  // The last defender leaving ends the wave: nobody is left to fight.
  int round = arena.driver->GetRound();
  int result = arena.driver->Update();
  while (result == FIGHTRESULT::PASS) {
    // Taken again before each step, so that after the loop it holds the round of the step that
    // ended the wave.
    round = arena.driver->GetRound();
    EXPECT_FALSE(HasPack(arena.TakePacks(), FIGHTCMD::BUFFBEGIN, 2, CAMPTYPE::OUR)) << "it no longer acts";
    result = arena.driver->Update();
  }
  EXPECT_EQ(result, FIGHTRESULT::WIN);
  EXPECT_EQ(round, 3);
  // The loop drains packs only after a PASS, so those of the winning step are still there.
  EXPECT_TRUE(HasPack(arena.TakePacks(), FIGHTCMD::EXEUNT, 1, CAMPTYPE::PEER));

  // The next wave enters; its rounds count from the round it began in (3).
  arena.driver->InitNextBattle({Gen1Arena::Plain(3), Leaving(Gen1Arena::Plain(4), 2, 2)}, std::nullopt,
                               FIGHTMODE::MODE2);
  auto entered = arena.TakePacks();
  // Two packs for the two newcomers; our hero who stayed on the field does not enter again.
  EXPECT_EQ(Gen1Arena::OfCmd(entered, FIGHTCMD::DEBUTHERO).size(), 2u);
  EXPECT_TRUE(HasPack(entered, FIGHTCMD::DEBUTHERO, 4, CAMPTYPE::PEER));
  // Round 3 counts as the first of wave 2, so its second round is 4.
  EXPECT_EQ(RoundOfPack(arena, FIGHTCMD::EXEUNT, 4, CAMPTYPE::PEER), 4);
  EXPECT_EQ(arena.driver->GetHeroData(2, CAMPTYPE::OUR), nullptr) << "a hero that left does not come back";
}

TEST(WavesGen1Test, AHeroLeavingInALaterWaveWaitsForIt) {
  Gen1Arena arena;
  AddSmash(arena);
  arena.Start({Striker(), Leaving(Gen1Arena::Plain(2), 2, 1)}, {Gen1Arena::Plain(1, 3000)});
  ASSERT_EQ(arena.driver->Update(), FIGHTRESULT::WIN);
  // The first wave is over and hero 2 is still there: its round number has come, but not its wave.
  EXPECT_FALSE(HasPack(arena.TakePacks(), FIGHTCMD::EXEUNT, 2, CAMPTYPE::OUR));
  arena.driver->InitNextBattle({Gen1Arena::Plain(1, 100000)}, std::nullopt, FIGHTMODE::MODE2);
  arena.TakePacks();
  arena.driver->Update();
  EXPECT_TRUE(HasPack(arena.TakePacks(), FIGHTCMD::EXEUNT, 2, CAMPTYPE::OUR)) << "round 1 of wave 2";
}

TEST(WavesGen1Test, AurasAndPassiveSkillsReportThemselves) {
  Gen1Arena arena;
  SkillRow aura = Gen1Arena::Row(940);
  aura.skill_class = "AURA";
  aura.stunt_id2 = ATTRTYPE::WULI_ATTACK;
  aura.param2 = 10;
  arena.AddSkill(aura);
  SkillRow start = Gen1Arena::Row(941, MAINGOALTYPE::SELFCURE);
  start.skill_class = "Start";
  start.self_buff_id = 95;
  arena.AddSkill(start);
  SkillRow on_hit = Gen1Arena::Row(942, MAINGOALTYPE::SELFCURE);
  on_hit.skill_class = "OnAttack";
  // Holds the reaction back after it has fired, which the second hit below relies on.
  on_hit.cool_cd = 2;
  on_hit.self_buff_id = 96;
  arena.AddSkill(on_hit);
  arena.AddBuff(95, BUFFTYPE::CASTERGIFT, 2, 3);
  arena.AddBuff(96, BUFFTYPE::SHIELD, 50);
  AddSmash(arena);

  HeroRecord leader = Gen1Arena::Plain(1);
  leader.skills = {{940, 1}, {941, 1}};
  HeroRecord guard = Gen1Arena::Plain(1, 100000);
  guard.skills = {{942, 1}};
  // The auras and the Start skill report while the battle is being set up, so the usual Start
  // would have lost their packs.
  StartKeepingPacks(arena, {leader, Gen1Arena::Plain(2)}, {guard, Gen1Arena::Plain(2)});
  auto start_packs = arena.TakePacks();
  auto auras = Gen1Arena::OfCmd(start_packs, FIGHTCMD::AURASKILL);
  ASSERT_EQ(auras.size(), 2u) << "one for every member of the camp";
  // Hero 2 does not hold the aura, yet gets its own pack and the 10 extra attack.
  EXPECT_EQ(auras[1].id, 2);
  EXPECT_EQ(auras[1].Num("aura_id"), 940);
  EXPECT_EQ(arena.Our(2).GetWuLiAtk(), 110);
  auto perks = Gen1Arena::OfCmd(start_packs, FIGHTCMD::PERKSSKILL);
  ASSERT_EQ(perks.size(), 1u);
  EXPECT_EQ(perks[0].Num("skill_id"), 941);
  EXPECT_TRUE(HasPack(start_packs, FIGHTCMD::ADDBUFF, 1, CAMPTYPE::OUR));

  // The gift: GROWUP, then its anger, at the start of the holder's act.
  std::vector<Pack> act;
  RoundOfPack(arena, FIGHTCMD::BUFFBEGIN, 1, CAMPTYPE::OUR, &act);
  auto grow = std::find_if(act.begin(), act.end(), [](const Pack& p) { return p.cmd == FIGHTCMD::GROWUP; });
  // Both iterators must be proven to point at packs before the checks read through them.
  ASSERT_NE(grow, act.end());
  EXPECT_EQ(grow->Num("buff_id"), 95);
  ASSERT_NE(grow + 1, act.end());
  EXPECT_EQ((grow + 1)->cmd, FIGHTCMD::ADDANGER);
  EXPECT_EQ((grow + 1)->Num("add_anger"), 2);

  // The reaction to a hit comes after the hit and its cooldown holds it back next time.
  auto hit = arena.SkillOf(arena.Our(1), kSmash);
  hit->HasRelease();
  hit->RunSkill(1);
  std::vector<int> cmds = Gen1Arena::Cmds(arena.TakePacks());
  auto subhp = std::find(cmds.begin(), cmds.end(), FIGHTCMD::SUBHP);
  auto perk = std::find(cmds.begin(), cmds.end(), FIGHTCMD::PERKSSKILL);
  EXPECT_LT(subhp, perk);
  // Needed beside the order check, since end() also compares greater than subhp and a missing perk
  // would pass.
  EXPECT_NE(perk, cmds.end());
  hit->HasRelease();
  hit->RunSkill(1);
  EXPECT_TRUE(Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::PERKSSKILL).empty());
}

TEST(WavesGen1Test, ALastGaspSkillReportsItselfBeforeItsHits) {
  Gen1Arena arena;
  SkillRow last = Gen1Arena::Row(943);
  last.skill_class = "Last";
  arena.AddSkill(last);
  AddSmash(arena);
  HeroRecord doomed = Gen1Arena::Plain(1);
  doomed.skills = {{943, 1}};
  // The smash kills position 1, which sets off its Last skill; position 2 keeps the wave from
  // ending with that death.
  arena.Start({Striker()}, {doomed, Gen1Arena::Plain(2, 100000)});
  // One step holds the whole exchange: the fatal hit, the perk's report and its hit on the
  // striker.
  arena.driver->Update();
  std::vector<int> cmds = Gen1Arena::Cmds(arena.TakePacks());
  auto perk = std::find(cmds.begin(), cmds.end(), FIGHTCMD::PERKSSKILL);
  ASSERT_NE(perk, cmds.end());
  EXPECT_EQ(*(perk + 1), FIGHTCMD::SUBHP) << "the perk, then its hit on our striker";
}

TEST(WavesGen1Test, AChainOfHitsBreaksWhenItsTargetActs) {
  Gen1Arena arena;
  AddSmash(arena);
  SkillRow tap = Gen1Arena::Row(991);
  arena.AddSkill(tap);
  HeroRecord hitter = Striker();
  hitter.normal_skill = SkillRef{991, 1};
  HeroRecord target = Gen1Arena::Plain(1, 100000);
  target.normal_skill = SkillRef{991, 1};
  arena.Start({hitter}, {target});
  arena.driver->Update();  // OUR 1 hits PEER 1
  EXPECT_FALSE(HasPack(arena.TakePacks(), FIGHTCMD::HITCOUNTBREAK, 1, CAMPTYPE::OUR)) << "no chain to break";
  EXPECT_EQ(arena.Peer(1).GetHitCount(), 1);
  arena.driver->Update();  // PEER 1 acts: its chain of one hit breaks
  auto packs = arena.TakePacks();
  EXPECT_TRUE(HasPack(packs, FIGHTCMD::HITCOUNTBREAK, 1, CAMPTYPE::PEER));
  // Exactly one break: the target's own hit on OUR 1 in this step ends no other chain.
  EXPECT_EQ(Gen1Arena::OfCmd(packs, FIGHTCMD::HITCOUNTBREAK).size(), 1u);
}

TEST(WavesGen1Test, SuperSkillStatesAreShownWhenTheyChangeWithoutUsingSeals) {
  Gen1Arena arena;
  SkillRow super = Gen1Arena::Row(992);
  super.skill_type = SKILLTYPE::BIG;
  arena.AddSkill(super);
  HeroRecord ready = Gen1Arena::Plain(1);
  // With this anger and an s_skill hero 1 is shown as 0. Hero 2 has no s_skill and is shown as 2.
  ready.attr[ATTRTYPE::ANGER] = 4;
  ready.s_skill = SkillRef{992, 1};
  HeroRecord plain = Gen1Arena::Plain(2);
  arena.Start({ready, plain}, {Gen1Arena::Plain(1, 100000)}, FIGHTTYPE::MANUL, FIGHTMODE::MODE2);

  auto states_of = [](const std::vector<Pack>& packs) {
    auto shown = Gen1Arena::OfCmd(packs, FIGHTCMD::CANRELEASESSKILL);
    // Uses the latest pack if there are several, and an empty list when no state was shown.
    return shown.empty() ? std::vector<SSkillState>{} : *shown.back().States("CanReleaseSSKill");
  };
  arena.driver->Update();
  auto first = arena.TakePacks();
  EXPECT_EQ(states_of(first), (std::vector<SSkillState>{{0, 1, CAMPTYPE::OUR}, {2, 2, CAMPTYPE::OUR}}));
  arena.driver->Update();
  EXPECT_TRUE(Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::CANRELEASESSKILL).empty()) << "unchanged: not shown again";

  arena.OurHero(1).SetStep(2);
  arena.driver->Update();
  // A seal turns hero 1 from 0 to 1, and the change alone brings the pack back.
  EXPECT_EQ(states_of(arena.TakePacks()).at(0), (SSkillState{1, 1, CAMPTYPE::OUR}));
  // Both seals are still there: working out the state must not count as an act that spends one.
  EXPECT_EQ(arena.OurHero(1).StepsLeft(), 2) << "showing the state uses up no seal";
  EXPECT_EQ(arena.Draws(), 0) << "and draws nothing";
}

}  // namespace
