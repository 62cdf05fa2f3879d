/*
 * Checks what a skill's releases do to their targets: damage after stunts, dodges,
 * invulnerability, lifesteal, cures and chance buffs, and also what auras change at the start. A
 * casting test describes a SkillRow, starts a small arena and takes the skill from its hero with
 * SkillOf; HasRelease then chooses the targets and RunSkill applies one release to them. Cast
 * wraps that order for whole casts and resets the per-cast state afterwards. Results are read from
 * the drained packs, the heroes and the number of random draws, which shows which rolls were made.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

// One cast the way an AI makes it: targets, then every release with its pack, new targets for
// an unlocked skill, and the end-of-cast resets.
void Cast(Skill& skill) {
  skill.HasRelease();
  for (int n = 1; n <= skill.GetReleaseNum(); ++n) {
    skill.CreateReleasePack(false, n);
    skill.RunSkill(n);
    // Runs after the last release too; the targets picked then are used by no release.
    if (skill.IsLock() == LOCKTARGET::UNLOCK) skill.HasRelease();
  }
  skill.ClearHurtHero();
  // A rule that hits each enemy once per cast remembers its victims until this call; without it
  // the next cast would pass over them.
  skill.ClearLastHits();
  skill.ClearCountHitTarget();
}

std::vector<double> Damage(const std::vector<Pack>& packs) {
  std::vector<double> amounts;
  // Keeps the order of the packs, so comparing the result checks the number, order and size of the
  // hits together.
  for (const Pack& pack : Gen1Arena::OfCmd(packs, FIGHTCMD::SUBHP)) amounts.push_back(pack.Num("sub_hp"));
  return amounts;
}

TEST(ReleaseGen1Test, CasterStuntsRepeatOnEveryRelease) {
  // Both signs must give the same result: -1 also adds 1 anger per release, so three releases end
  // at 3.
  for (double back_anger : {1.0, -1.0}) {
    Gen1Arena arena;
    SkillRow row = Gen1Arena::Row(800);
    row.release_num = 3;
    row.stunt_id1 = STUNTTYPE::BACKANGER;
    row.param1 = back_anger;
    arena.AddSkill(row);
    arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1, 100000)});
    auto skill = arena.SkillOf(arena.Our(1), 800);
    Cast(*skill);
    EXPECT_EQ(arena.Our(1).GetAnger(), 3) << back_anger;
  }
}

TEST(ReleaseGen1Test, HurtModifiers) {
  struct Case {
    const char* name;
    int stunt;
    double param;
    int release_num;
    int other_target;
    // Expected hits in order. In the REDUCE case the first is 100 and later ones start from 40,
    // plus 5 % for every earlier hit: 40 x 1.05 = 42, 40 x 1.10 = 44, then 46 and 48.
    std::vector<double> damage;
  };
  // Plain fighters: attack 100, defence 0, factor 100: every hit is 100 before the stunts.
  const Case cases[] = {
      // Each hit also raises the defender's run of hits, and with it the combo bonus (5 % a hit).
      {"REDUCE 60: repeat hits take 40 %", STUNTTYPE::REDUCE, 60, 5, ORDERGOALTYPE::NONE, {100, 42, 44, 46, 48}},
      {"SUBGOALS 60: only the main target in full", STUNTTYPE::SUBGOALS, 60, 1, ORDERGOALTYPE::GUNCOL, {100, 60, 60}},
      {"CRITICAL at full HP: x1.01", STUNTTYPE::CRITICAL, 1, 1, ORDERGOALTYPE::NONE, {101}},
      {"SUBSTRRIPHPRATE adds 10 % of the base HP", STUNTTYPE::SUBSTRRIPHPRATE, 10, 1, ORDERGOALTYPE::NONE, {200}},
      {"CAREER doubles against its career", STUNTTYPE::CAREER, 3, 1, ORDERGOALTYPE::NONE, {200}},
      {"CAREER of another career", STUNTTYPE::CAREER, 2, 1, ORDERGOALTYPE::NONE, {100}},
  };
  for (const Case& c : cases) {
    Gen1Arena arena;
    SkillRow row = Gen1Arena::Row(801, MAINGOALTYPE::FRONTROWHURT, c.other_target);
    row.release_num = c.release_num;
    row.stunt_id1 = c.stunt;
    row.param1 = c.param;
    arena.AddSkill(row);
    std::vector<HeroRecord> theirs;
    // Three defenders fill the front row, so GUNCOL reaches all of them while NONE hits only
    // position 1. With 1000 HP each, 10 % of the base HP is the extra 100 in the SUBSTRRIPHPRATE
    // case.
    for (int pos : {1, 2, 3}) {
      theirs.push_back(Gen1Arena::Plain(pos, 1000));
      // Matches param 3 of the first CAREER case and not param 2 of the second.
      theirs.back().career = 3;
    }
    arena.Start({Gen1Arena::Plain(1)}, theirs);
    auto skill = arena.SkillOf(arena.Our(1), 801);
    Cast(*skill);
    EXPECT_EQ(Damage(arena.TakePacks()), c.damage) << c.name;
  }
}

TEST(ReleaseGen1Test, CriticalAgainstHalfAndNearlyDeadDefenders) {
  Gen1Arena arena;
  SkillRow row = Gen1Arena::Row(802);
  row.stunt_id1 = STUNTTYPE::CRITICAL;
  row.param1 = 1;
  row.hurt_factor = 1000;  // 1000 before the stunt
  arena.AddSkill(row);
  arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1, 100000)});
  // Leaves exactly half, where the bonus is half of that at full HP: x1.005 against the x1.01 of
  // HurtModifiers.
  arena.Peer(1).SubHp(50000, {});
  auto skill = arena.SkillOf(arena.Our(1), 802);
  EXPECT_DOUBLE_EQ(skill->HurtCalc(arena.Peer(1), true), 1005);
  // Reading the current HP lands on exactly 1 whatever the first calculation did to it. So close
  // to death the factor is 3: 1000 becomes 3000.
  arena.Peer(1).SubHp(arena.Peer(1).GetHp() - 1, {});
  arena.Peer(1).ReSetHitCount();  // no combo bonus on the second hit
  EXPECT_DOUBLE_EQ(skill->HurtCalc(arena.Peer(1), true), 3000);
}

TEST(ReleaseGen1Test, DodgedHitStillDispelsAndCounts) {
  Gen1Arena arena;
  arena.AddBuff(90, BUFFTYPE::WEAKEN, 10);
  SkillRow row = Gen1Arena::Row(803);
  row.stunt_id1 = STUNTTYPE::DISPEL;
  row.param1 = 1;
  row.stunt_id2 = STUNTTYPE::CAREER;
  row.param2 = 4;
  arena.AddSkill(row);
  HeroRecord dodger = Gen1Arena::Plain(1);
  dodger.career = 4;
  dodger.attr[ATTRTYPE::SHANGBI_LEVEL] = 5000;  // 5000 / 20: always dodges
  arena.Start({Gen1Arena::Plain(1)}, {dodger});
  arena.Peer(1).AddBuff(*arena.tables.Buff(90), nullptr);
  // Gives the defender a run of one hit; without it the dodge would have nothing to break and
  // HITCOUNTBREAK would be missing.
  arena.driver->AddHitCount(arena.Peer(1));
  arena.TakePacks();
  auto skill = arena.SkillOf(arena.Our(1), 803);
  skill->HasRelease();
  skill->RunSkill(1);
  // The order matters: both stunts report before the dodge is known, and no SUBHP follows the
  // MISS.
  EXPECT_EQ(Gen1Arena::Cmds(arena.TakePacks()),
            (std::vector<int>{FIGHTCMD::REMOVEBUFF, FIGHTCMD::CAREERDAMAGE, FIGHTCMD::MISS, FIGHTCMD::HITCOUNTBREAK}));
  EXPECT_EQ(arena.Peer(1).GetHitCount(), 0) << "a dodge breaks the run of hits";
  EXPECT_TRUE(skill->HasTargetLife()) << "the dodged defender is counted";
  EXPECT_EQ(arena.Peer(1).GetHp(), 1000);
}

TEST(ReleaseGen1Test, InvulnerableTargetsAndLifesteal) {
  Gen1Arena arena;
  arena.AddBuff(91, BUFFTYPE::GOD);
  // GUNCOL brings in position 2, so the cast still has a target to hit when the protected main
  // target is skipped.
  SkillRow row = Gen1Arena::Row(804, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::GUNCOL);
  row.stunt_id1 = STUNTTYPE::BLOOD;
  row.param1 = -5;
  arena.AddSkill(row);
  arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1), Gen1Arena::Plain(2)});
  // The caster must be wounded, or there would be no room for the lifesteal to show.
  arena.Our(1).SubHp(500, {});
  arena.Peer(1).AddBuff(*arena.tables.Buff(91), nullptr);
  arena.TakePacks();
  // Counted before the cast, so the check below sees only the draws the cast adds.
  int draws = arena.Draws();
  auto skill = arena.SkillOf(arena.Our(1), 804);
  skill->HasRelease();
  skill->RunSkill(1);
  auto packs = arena.TakePacks();
  auto hits = Gen1Arena::OfCmd(packs, FIGHTCMD::SUBHP);
  ASSERT_EQ(hits.size(), 1u) << "the invulnerable main target is skipped";
  EXPECT_EQ(hits[0].id, 2);
  EXPECT_EQ(arena.Draws() - draws, 3) << "crit, block and dodge of the one hit only";
  auto heals = Gen1Arena::OfCmd(packs, FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(heals[0].Num("add_hp"), 1) << "a negative lifesteal heals 1";
}

TEST(ReleaseGen1Test, CureAndChanceBuffs) {
  Gen1Arena arena;
  arena.AddBuff(92, BUFFTYPE::SILENCE);
  SkillRow row = Gen1Arena::Row(805, MAINGOALTYPE::HPLOWCURE);
  row.hurt_factor = 50;
  row.addon_hurt = 20;
  row.buff_id1 = 92;
  row.buff_dex1 = 100;
  row.buff_id2 = 9999;  // no such buff: no draw
  row.buff_dex2 = 100;
  arena.AddSkill(row);
  arena.Start({Gen1Arena::Plain(1), Gen1Arena::Plain(2)}, {Gen1Arena::Plain(1)});
  // Makes position 2 the ally with the lowest HP, which HPLOWCURE then picks over the caster.
  arena.Our(2).SubHp(300, {});
  arena.TakePacks();
  auto skill = arena.SkillOf(arena.Our(1), 805);
  skill->HasRelease();
  skill->RunSkill(1);
  auto packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::ADDHP, FIGHTCMD::ADDBUFF}));
  EXPECT_EQ(packs[0].id, 2);
  // 100 x 50 % + 20 = 70.
  EXPECT_EQ(packs[0].Num("add_hp"), 70);
  EXPECT_EQ(arena.Draws(), 1) << "a cure draws only for its chance buffs";
  EXPECT_TRUE(arena.Our(2).buffmanager().GetSilence());

  // A resist of 100 per cent cuts a reducible chance to 0.
  Gen1Arena resist;
  resist.AddBuff(93, BUFFTYPE::DIZZ);
  // Marks the buff as one whose chance the target's resist may lower.
  resist.tables.buffs[93].can_reduce = 1;
  SkillRow stun = Gen1Arena::Row(806);
  stun.buff_id1 = 93;
  stun.buff_dex1 = 100;
  resist.AddSkill(stun);
  HeroRecord stubborn = Gen1Arena::Plain(1, 100000);
  stubborn.attr[ATTRTYPE::RANGXING_RATE] = 100;
  resist.Start({Gen1Arena::Plain(1)}, {stubborn});
  auto stun_skill = resist.SkillOf(resist.Our(1), 806);
  stun_skill->HasRelease();
  stun_skill->RunSkill(1);
  EXPECT_FALSE(resist.Peer(1).buffmanager().GetDizz());
  // Crit, block and dodge of the hit make three draws, and the buff's chance is the fourth even
  // though it has fallen to 0.
  EXPECT_EQ(resist.Draws(), 4) << "the chance is still drawn";
}

TEST(ReleaseGen1Test, AuraChangesAttributes) {
  Gen1Arena arena;
  SkillRow aura = Gen1Arena::Row(807);
  aura.skill_class = "AURA";
  aura.stunt_id2 = ATTRTYPE::WULI_ATTACK;
  aura.param2 = 100;
  aura.upgrade_type = SKILL_UPGRADE_TYPE::UPGRADE_AURA;
  aura.upgrade_value = 10;
  arena.AddSkill(aura);
  SkillRow percent = aura;
  percent.config_id = 808;
  // Adding AMEND to the attribute turns the value into a percentage of it instead of a flat
  // amount.
  percent.stunt_id2 = ATTRTYPE::SPEED + ATTRTYPE::AMEND;
  percent.param2 = 50;
  // The copy would otherwise keep the upgrade of the first aura.
  percent.upgrade_type = 0;
  arena.AddSkill(percent);
  HeroRecord holder = Gen1Arena::Plain(1);
  holder.skills = {{807, 3}, {808, 1}};
  arena.Start({holder, Gen1Arena::Plain(2)}, {Gen1Arena::Plain(1)});
  // The driver applies a camp's auras when the wave enters, to every member of the camp.
  for (int id : {1, 2}) {
    // Skill 807 is held at level 3: 100 of its own plus 10 for each of the two levels above 1 is
    // 120, on top of the attack of 100.
    EXPECT_EQ(arena.Our(id).GetWuLiAtk(), 220) << id;
    // 50 % more on a speed of 10 gives 15.
    EXPECT_EQ(arena.Our(id).GetAjility(), 15) << id;
  }
  // The other camp stays at its plain attack: an aura reaches only its holder's side.
  EXPECT_EQ(arena.Peer(1).GetWuLiAtk(), 100);
}

}  // namespace
