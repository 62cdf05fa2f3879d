/*
 * Drives a master, a combatant linked to a hero position of its camp, through its normal skill and
 * its curse, and checks the packs that result. The fixture registers the two skills; each test
 * then starts a battle, linked to position 5 by default, and calls RunAI with false for the normal
 * skill or true for the curse. TakePacks drains the log, so a call placed before an action leaves
 * only that action's packs for the checks.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

class MasterGen1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    SkillRow normal = Gen1Arena::Row(950);
    arena.AddSkill(normal);
    SkillRow curse = Gen1Arena::Row(951, MAINGOALTYPE::FRONTROWHURT);
    curse.skill_type = SKILLTYPE::LINGZHOU;
    curse.release_num = 2;
    curse.addon_hurt = 40;  // the linked hero's heal: 100 x 100 % + 40
    arena.AddSkill(curse);
  }
  void StartWithMaster(int mode, std::optional<SkillRef> curse = SkillRef{951, 1}) {
    MasterRecord master{5, SkillRef{950, 1}, curse};
    arena.Start({Gen1Arena::Plain(1), Gen1Arena::Plain(5)}, {Gen1Arena::Plain(1, 100000), Gen1Arena::Plain(2, 100000)},
                FIGHTTYPE::AUTO, mode, master);
  }
  // GetPeerMaster answers the master facing the given camp, so asking for PEER yields ours. The
  // pointer is dereferenced and cast unchecked: Start must have been given a master.
  Master& OurMaster() { return static_cast<Master&>(*arena.driver->GetPeerMaster(CAMPTYPE::PEER)); }
  Gen1Arena arena;
};

TEST_F(MasterGen1Test, ActPacksCarryIdZero) {
  StartWithMaster(FIGHTMODE::MODE2);
  OurMaster().RunAI(false);
  auto packs = arena.TakePacks();
  ASSERT_GE(packs.size(), 3u);
  EXPECT_EQ(packs[0].cmd, FIGHTCMD::BUFFBEGIN);
  EXPECT_EQ(packs[1].cmd, FIGHTCMD::SKILLBEGIN);
  EXPECT_EQ(packs[2].cmd, FIGHTCMD::RELEASESKILL);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(packs[i].id, 0) << i;
  // The master has no speed of its own here; it answers that of its linked hero.
  EXPECT_EQ(OurMaster().GetAjility(), arena.Our(5).GetAjility());

  OurMaster().RunAI(false);  // the normal skill has no cooldown row here: it casts again
  // With a seal set, the third pack is STEP in place of RELEASESKILL: the cast is blocked after
  // its SKILLBEGIN.
  OurMaster().SetStep(1);
  arena.TakePacks();
  OurMaster().RunAI(false);
  packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::BUFFBEGIN, FIGHTCMD::SKILLBEGIN, FIGHTCMD::STEP}));
  EXPECT_EQ(packs[2].id, 5) << "seals carry the linked position";
}

TEST_F(MasterGen1Test, CurseSealsHealsAndIsUsedOnce) {
  StartWithMaster(FIGHTMODE::MODE2);
  arena.Our(5).SubHp(500, {});
  arena.TakePacks();
  ASSERT_TRUE(OurMaster().CanReleaseSSkill());
  OurMaster().RunAI(true);
  auto packs = arena.TakePacks();
  auto steps = Gen1Arena::OfCmd(packs, FIGHTCMD::STEP);
  ASSERT_EQ(steps.size(), 2u) << "every opposite hero is sealed";
  EXPECT_EQ(steps[0].Num("num"), 4);
  EXPECT_EQ(steps[0].camp, CAMPTYPE::PEER);
  EXPECT_EQ(packs[2].cmd, FIGHTCMD::BUFFBEGIN);
  EXPECT_EQ(packs[2].id, 5);
  EXPECT_EQ(packs[3].cmd, FIGHTCMD::SKILLBEGIN);
  EXPECT_EQ(packs[3].id, 5);
  // Each release: RELEASESKILL (id 0), then the heal of the linked hero, then the release's own.
  std::vector<int> after;
  // Skips four packs checked above: two STEP seals, BUFFBEGIN and SKILLBEGIN. What remains is
  // three packs for each of the two releases.
  for (std::size_t i = 4; i < packs.size(); ++i) after.push_back(packs[i].cmd);
  EXPECT_EQ(after, (std::vector<int>{FIGHTCMD::RELEASESKILL, FIGHTCMD::ADDHP, FIGHTCMD::SUBHP, FIGHTCMD::RELEASESKILL,
                                     FIGHTCMD::ADDHP, FIGHTCMD::SUBHP}));
  EXPECT_EQ(packs[4].id, 0);
  EXPECT_EQ(packs[5].id, 5);
  EXPECT_EQ(packs[5].Num("add_hp"), 140);
  // 1000 - 500 leaves 500, and two releases heal 140 each: 500 + 280 = 780.
  EXPECT_EQ(arena.Our(5).GetHp(), 780);
  EXPECT_NE(arena.driver->PrintStatNum().find("camp 1 id 0 hurt 0 cure 280"), std::string::npos)
      << "the heal is credited to the master";
  EXPECT_FALSE(OurMaster().CanReleaseSSkill());
  OurMaster().ResetReleaseSSkill();
  EXPECT_TRUE(OurMaster().CanReleaseSSkill());
}

TEST_F(MasterGen1Test, CurseInModeOneAndWithoutCurse) {
  StartWithMaster(FIGHTMODE::MODE1);
  OurMaster().RunAI(true);
  EXPECT_TRUE(Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::STEP).empty());

  StartWithMaster(FIGHTMODE::MODE2, std::nullopt);
  OurMaster().RunAI(true);
  EXPECT_TRUE(arena.TakePacks().empty());
  // A master without a curse emits nothing, yet the curse still counts as used.
  EXPECT_TRUE(OurMaster().GetHasReleaseSSkill());
}

TEST_F(MasterGen1Test, ForwardsOnlyToALivingLink) {
  StartWithMaster(FIGHTMODE::MODE2);
  Master& master = OurMaster();
  master.AddAnger(3, true);
  EXPECT_EQ(arena.Our(5).GetAnger(), 3);
  // 5000 is far above the hero's 1000 HP, so this kills the link.
  arena.Our(5).SubHp(5000, {});
  arena.TakePacks();
  master.AddHp(100, {});
  master.AddAnger(1, true);
  EXPECT_TRUE(arena.TakePacks().empty()) << "changes are dropped once the link is dead";
  EXPECT_EQ(master.GetAnger(), 3) << "queries still answer the dead hero's values";
  EXPECT_FALSE(master.IsDeath());

  // Position 3 is linked but only position 1 is filled, so the master has no hero and its queries
  // fall back to 0.
  MasterRecord unlinked{3, SkillRef{950, 1}, SkillRef{951, 1}};
  arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1)}, FIGHTTYPE::AUTO, FIGHTMODE::MODE2, unlinked);
  Combatant& alone = *arena.driver->GetPeerMaster(CAMPTYPE::PEER);
  EXPECT_FALSE(alone.CanRunAI());
  EXPECT_EQ(alone.GetLevel(), 0);
  EXPECT_EQ(alone.GetHp(), 0);
  EXPECT_EQ(alone.GetShangBi(0), 0);
}

}  // namespace
