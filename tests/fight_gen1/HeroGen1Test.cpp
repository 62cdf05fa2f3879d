/*
 * Changes heroes directly through SubHp, AddAnger, SetStep and the like, without playing turns,
 * and checks both their state and the packs they report. Start leaves the pack list empty and
 * TakePacks empties it again, so each check sees the packs since the last take. The expected lists
 * fix the order of the packs as well as their numbers.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

// The source names the fighter whose hurt statistic is credited with the damage.
HitInfo From(int camp, int id) {
  HitInfo hit;
  hit.id = 601201;
  hit.source = PackTarget{id, camp};
  return hit;
}

// Returns the number right behind the given text, or -1 if the text is absent. In "camp 1 id 1
// hurt 500 cure", stod stops at the space and gives 500. The text should end in a space after its
// label, so that id 1 can't match id 10.
double StatOf(BattleController& driver, const std::string& line) {
  std::string stats = driver.PrintStatNum();
  auto at = stats.find(line);
  return at == std::string::npos ? -1 : std::stod(stats.substr(at + line.size()));
}

TEST(HeroGen1Test, DefendersOfModes4And5NeverLoseHp) {
  for (int mode : {FIGHTMODE::MODE4, FIGHTMODE::MODE5}) {
    Gen1Arena arena;
    arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(2)}, FIGHTTYPE::AUTO, mode);
    // 499.2 is reported and counted as 500 for attacker and defender alike, while the defender's
    // HP stay at 1000.
    arena.Peer(2).SubHp(499.2, From(CAMPTYPE::OUR, 1));
    auto packs = arena.TakePacks();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].cmd, FIGHTCMD::SUBHP);
    EXPECT_EQ(packs[0].Num("sub_hp"), 500) << "rounded up";
    EXPECT_EQ(packs[0].Num("cur_hp"), 1000);
    EXPECT_EQ(arena.Peer(2).GetHp(), 1000);
    EXPECT_EQ(StatOf(*arena.driver, "camp 1 id 1 hurt "), 500);
    EXPECT_NE(arena.driver->PrintStatNum().find("camp 2 id 2 hurt 0 cure 0 bear 500"), std::string::npos);
  }
}

TEST(HeroGen1Test, Mode3PassesDamageToTheLivingBoss) {
  Gen1Arena arena;
  HeroRecord boss = Gen1Arena::Plain(5, 1000);
  boss.boss_hp_strip = 2;
  arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(2), boss}, FIGHTTYPE::AUTO, FIGHTMODE::MODE3);

  // Fighter 2 takes the hit for show and boss 5 pays: 1200 empties its bar of 1000, uses up one of
  // two strips and takes 200 from the next, leaving 800.
  arena.Peer(2).SubHp(1200, From(CAMPTYPE::OUR, 1));
  auto packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::FAKESUBHP, FIGHTCMD::SUBHP, FIGHTCMD::BOSSHP}));
  EXPECT_EQ(packs[0].id, 2);
  EXPECT_EQ(packs[0].Num("cur_hp"), 1000);
  EXPECT_EQ(packs[1].id, 5);
  EXPECT_EQ(packs[1].Num("cur_hp"), 1000) << "the boss's HP before the hit";
  EXPECT_EQ(arena.Peer(2).GetHp(), 1000);
  EXPECT_EQ(arena.Peer(5).GetBossHp(), 1);
  EXPECT_EQ(arena.Peer(5).GetHp(), 800);

  // A hit on the boss itself sends the same pair of packs. 800 - 100 stays within the strip, so no
  // BOSSHP pack follows.
  arena.Peer(5).SubHp(100, From(CAMPTYPE::OUR, 1));
  packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::FAKESUBHP, FIGHTCMD::SUBHP}));
  EXPECT_EQ(packs[0].Num("cur_hp"), 800);
  EXPECT_EQ(packs[1].Num("cur_hp"), 800);
}

TEST(HeroGen1Test, BossStrips) {
  Gen1Arena arena;
  HeroRecord boss = Gen1Arena::Plain(1, 1000);
  boss.boss_hp_strip = 2;
  // The boss enters with 300 of 1000 HP. Of the 1500 damage, 300 finish this strip, 1000 the next
  // and 200 go into the last: strip count 0, 800 HP left, all told in a single BOSSHP pack.
  boss.cur_hp = 300;
  arena.Start({Gen1Arena::Plain(1)}, {boss}, FIGHTTYPE::AUTO, FIGHTMODE::MODE2);
  arena.Peer(1).SubHp(1500, From(CAMPTYPE::OUR, 1));
  auto bosshp = Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::BOSSHP);
  ASSERT_EQ(bosshp.size(), 1u);
  EXPECT_EQ(bosshp[0].Num("boss_hp_strip"), 0);
  EXPECT_EQ(bosshp[0].Num("cur_hp"), 800);
  EXPECT_EQ(bosshp[0].Num("base_hp"), 1000);

  // Beyond the last strip the damage is lost and the boss dies.
  arena.Peer(1).SubHp(5000, From(CAMPTYPE::OUR, 1));
  EXPECT_EQ(arena.Peer(1).GetHp(), 0);
  EXPECT_TRUE(arena.Peer(1).IsDeath());
  EXPECT_EQ(Gen1Arena::Cmds(arena.TakePacks()), (std::vector<int>{FIGHTCMD::SUBHP, FIGHTCMD::DEATH}));

  // A hit that empties a strip exactly still costs the strip.
  Gen1Arena exact;
  boss.cur_hp = 300;
  exact.Start({Gen1Arena::Plain(1)}, {boss});
  // Exactly 0 HP with a strip in reserve is no death: the count drops from 2 to 1 and the HP
  // refill to 1000.
  exact.Peer(1).SubHp(300, From(CAMPTYPE::OUR, 1));
  EXPECT_EQ(exact.Peer(1).GetBossHp(), 1);
  EXPECT_EQ(exact.Peer(1).GetHp(), 1000);
}

TEST(HeroGen1Test, ReviveShieldAndDeath) {
  Gen1Arena arena;
  // The parameter is the share of full HP given back by the revive: 50 % of 1000 = 500. Both buffs
  // go into the tables before Start.
  arena.AddBuff(50, BUFFTYPE::CHUNGE, 50);
  arena.AddBuff(51, BUFFTYPE::SHIELD, 200);
  arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1), Gen1Arena::Plain(2)});
  Combatant& hero = arena.Peer(1);
  hero.AddBuff(*arena.tables.Buff(50), nullptr);
  hero.AddBuff(*arena.tables.Buff(51), nullptr);
  arena.TakePacks();

  hero.SubHp(1200, From(CAMPTYPE::OUR, 1));  // the shield takes 200, the rest empties the HP
  auto packs = arena.TakePacks();
  // The order matters: the shield absorbs first, then the remaining 1000 is subtracted, then the
  // revive heals and its buff goes. No DEATH pack appears in between.
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::ABSORB, FIGHTCMD::SUBHP, FIGHTCMD::ADDHP, FIGHTCMD::REMOVEBUFF}));
  EXPECT_EQ(packs[1].Num("sub_hp"), 1000);
  EXPECT_FALSE(hero.IsDeath());
  EXPECT_EQ(hero.GetHp(), 500);
  EXPECT_EQ(hero.buffmanager().HasChunGe(), nullptr);

  hero.SubHp(600, From(CAMPTYPE::OUR, 1));  // the shield is used up, no revive left
  EXPECT_TRUE(hero.IsDeath());
  EXPECT_EQ(Gen1Arena::Cmds(arena.TakePacks()), (std::vector<int>{FIGHTCMD::SUBHP, FIGHTCMD::DEATH}));
  // GetOurVec takes the camp as its argument, so this is the peers' list, down from two to one.
  EXPECT_EQ(arena.driver->GetOurVec(CAMPTYPE::PEER).size(), 1u) << "the dead hero leaves the lists";
}

TEST(HeroGen1Test, AngerAndSeals) {
  Gen1Arena arena;
  arena.AddBuff(60, BUFFTYPE::LOCKANGER);
  HeroRecord angry = Gen1Arena::Plain(1);
  angry.attr[ATTRTYPE::ANGER] = 99;
  arena.Start({angry}, {Gen1Arena::Plain(1)}, FIGHTTYPE::AUTO, FIGHTMODE::MODE1);
  Combatant& hero = arena.Our(1);

  hero.CleanAnger();
  auto packs = arena.TakePacks();
  ASSERT_EQ(packs.size(), 1u);
  // The pack reports full anger as the amount taken, even though the hero was given 99.
  EXPECT_EQ(packs[0].Num("sub_anger"), ANGERTYPE::FULLANGER);
  EXPECT_EQ(packs[0].Num("cur_anger"), 0);

  // A forced gain may pass full anger and stops at the maximum.
  hero.AddAnger(250, true);
  EXPECT_EQ(hero.GetAnger(), ANGERTYPE::MAXANGER);
  hero.SubAnger(-3, true);  // a negative amount moves the anger up
  hero.CleanAnger();
  hero.AddAnger(10, false);
  EXPECT_EQ(hero.GetAnger(), ANGERTYPE::FULLANGER) << "an unforced gain stops at full anger";
  arena.TakePacks();

  hero.AddBuff(*arena.tables.Buff(60), nullptr);
  arena.TakePacks();
  hero.AddAnger(2, true);
  EXPECT_TRUE(arena.TakePacks().empty()) << "no pack under an anger lock";

  hero.SetStep(4);  // MODE1 ignores seals
  EXPECT_TRUE(arena.TakePacks().empty());
  EXPECT_FALSE(hero.IsStep());

  Gen1Arena sealed;
  sealed.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1)}, FIGHTTYPE::AUTO, FIGHTMODE::MODE2);
  // SetStep(2) seals two acts. Each IsStep call that answers true uses one up and sends a pack, so
  // it is no plain getter; the third call finds none left and sends nothing.
  sealed.Our(1).SetStep(2);
  EXPECT_TRUE(sealed.Our(1).IsStep());
  EXPECT_TRUE(sealed.Our(1).IsStep());
  EXPECT_FALSE(sealed.Our(1).IsStep());
  auto steps = sealed.TakePacks();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].Num("num"), 2);
  EXPECT_EQ(steps[1].Num("num"), 1);
  EXPECT_EQ(steps[2].Num("num"), 0);
}

TEST(HeroGen1Test, FullHpChangesReportBothNumbers) {
  Gen1Arena arena;
  arena.Start({Gen1Arena::Plain(1, 1000)}, {Gen1Arena::Plain(1)});
  Combatant& hero = arena.Our(1);
  // The hit comes first so that full and current HP differ, 1000 and 600, and a pack that mixed
  // them up would be noticed.
  hero.SubHp(400, From(CAMPTYPE::PEER, 1));
  arena.TakePacks();
  hero.AddBaseHp(10, false);  // +10 %: full 1100, current 700
  // The flat 100 joins the base before the percentage: (1000 + 100) * 1.1 = 1210. Current HP rise
  // by the same 110 as full HP, from 700 to 810.
  hero.AddBaseHp(100, true);  // flat 1100 x 1.1 = 1210
  auto packs = arena.TakePacks();
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].Num("attr_type"), ATTRTYPE::HP);
  EXPECT_EQ(packs[0].Num("attr_num"), 1100);
  EXPECT_EQ(packs[0].Num("cur_num"), 700);
  EXPECT_EQ(packs[1].Num("attr_num"), 1210);
  EXPECT_EQ(packs[1].Num("cur_num"), 810);
}

}  // namespace
