/*
 * Lets a single hero take its turn through RunAI and checks which skill it picks, which packs it
 * queues and how many draws it spends. The fixture fills the arena with four skills and three
 * buffs, and Caster builds a hero that carries all four skills. A test starts a fight, sets anger,
 * buffs or step, runs the turn and then takes the packs. Packs left over from setup must be taken
 * before the turn, or they would mix with its own.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

// A hero with a super skill, a second super skill and a middle skill, all hitting the front.
class AiGen1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    SkillRow normal = Gen1Arena::Row(900);
    arena.AddSkill(normal);
    SkillRow middle = Gen1Arena::Row(901);
    middle.skill_type = SKILLTYPE::MIDHIGHTER;
    middle.cool_cd = 2;
    arena.AddSkill(middle);
    SkillRow super = Gen1Arena::Row(902);
    super.skill_type = SKILLTYPE::BIG;
    arena.AddSkill(super);
    SkillRow second = Gen1Arena::Row(903);
    second.skill_type = SKILLTYPE::SUPERBIG;
    arena.AddSkill(second);
    arena.AddBuff(95, BUFFTYPE::DIZZ, 0, 1);
    arena.AddBuff(96, BUFFTYPE::SILENCE, 0, 3);
    arena.AddBuff(97, BUFFTYPE::BOUTSHIELD, 50, 3);
  }
  // An anger of 4 is enough for a super skill, while 0 is not. The high HP keeps the hero alive
  // through the hits, and the rate of 50 is the bound for picking the second super skill.
  HeroRecord Caster(int id, double anger) {
    HeroRecord record = Gen1Arena::Plain(id, 100000);
    record.attr[ATTRTYPE::ANGER] = anger;
    record.attr[ATTRTYPE::SUPERSKILL_RATE] = 50;
    record.normal_skill = SkillRef{900, 1};
    record.skills = {{901, 1}};
    record.s_skill = SkillRef{902, 1};
    record.f_skill = SkillRef{903, 1};
    return record;
  }
  // Returns the skill of the first release, or 0 when nothing was cast; the skill ids here start
  // at 900, so 0 cannot be mistaken for one.
  static int CastSkill(const std::vector<Pack>& packs) {
    auto releases = Gen1Arena::OfCmd(packs, FIGHTCMD::RELEASESKILL);
    return releases.empty() ? 0 : static_cast<int>(releases[0].Num("skill_id"));
  }
  Gen1Arena arena;
};

TEST_F(AiGen1Test, SuperSkillChoiceByOneDraw) {
  for (int seed_round = 0; seed_round < 12; ++seed_round) {
    arena.Start({Caster(1, 4)}, {Caster(1, 0)});
    for (int i = 0; i < seed_round; ++i) arena.driver->random(100);  // move the sequence on
    // The number of draws so far is also the index of the next one, so the entry read after the
    // turn is the first draw the turn made, the one that picks the super skill. A draw of exactly
    // 50 still picks 903.
    int before = arena.Draws();
    arena.OurHero(1).RunAI(false);
    int draw = arena.driver->RandomSequence()[before];
    auto packs = arena.TakePacks();
    EXPECT_EQ(CastSkill(packs), draw <= 50 ? 903 : 902) << "draw " << draw;
    auto anger = Gen1Arena::OfCmd(packs, FIGHTCMD::SUBANGER);
    ASSERT_FALSE(anger.empty());
    EXPECT_EQ(anger[0].Num("sub_anger"), 4);
    EXPECT_EQ(anger[0].Num("cur_anger"), 0);
  }
  // Without a second super skill the choice falls back to 902 whatever the draw says.
  HeroRecord single = Caster(1, 4);
  single.f_skill.reset();
  arena.Start({single}, {Caster(1, 0)});
  arena.OurHero(1).RunAI(false);
  EXPECT_EQ(CastSkill(arena.TakePacks()), 902);
  EXPECT_EQ(arena.Draws(), 1 + 3) << "the choice draws even without a second super skill, then the hit";
}

TEST_F(AiGen1Test, ManualFightLeavesTheSuperSkillToThePlayerOnly) {
  arena.Start({Caster(1, 4)}, {Caster(1, 4)}, FIGHTTYPE::MANUL);
  arena.OurHero(1).RunAI(false);
  auto packs = arena.TakePacks();
  EXPECT_EQ(CastSkill(packs), 901) << "the ready middle skill";
  auto gain = Gen1Arena::OfCmd(packs, FIGHTCMD::ADDANGER);
  ASSERT_EQ(gain.size(), 1u);
  EXPECT_EQ(gain[0].Num("add_anger"), 250);
  // The first turn has put skill 901 on its cooldown of 2, so this turn falls through to the
  // normal skill.
  arena.OurHero(1).RunAI(false);
  EXPECT_EQ(CastSkill(arena.TakePacks()), 900) << "the middle skill cools down: the normal skill";
  arena.PeerHero(1).RunAI(false);
  int cast = CastSkill(arena.TakePacks());
  EXPECT_TRUE(cast == 902 || cast == 903) << "a PEER hero at full anger releases by itself";
}

TEST_F(AiGen1Test, StunSealAndSilence) {
  arena.Start({Caster(1, 4)}, {Caster(1, 0)}, FIGHTTYPE::MANUL, FIGHTMODE::MODE2);
  Hero& hero = arena.OurHero(1);
  hero.AddBuff(*arena.tables.Buff(95), nullptr);
  arena.TakePacks();
  hero.RunAI(false);
  auto packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::BUFFBEGIN, FIGHTCMD::ADDANGER, FIGHTCMD::REMOVEBUFF}))
      << "a stunned hero gains its anger, casts nothing and its expired stun is dropped";

  // A step above 0 costs the hero its turn: the step goes from 2 to 1 and nothing is cast.
  hero.SetStep(2);
  arena.TakePacks();
  hero.RunAI(false);
  packs = arena.TakePacks();
  EXPECT_EQ(Gen1Arena::Cmds(packs), (std::vector<int>{FIGHTCMD::BUFFBEGIN, FIGHTCMD::STEP}));
  EXPECT_EQ(packs[1].Num("num"), 1);

  hero.AddBuff(*arena.tables.Buff(96), nullptr);
  hero.SetStep(0);
  EXPECT_EQ(hero.aisystem.CanReleaseSSkill(), CanRelease::FORBIDDEN);
  arena.TakePacks();
  // Skill 901 has not been cast in this fight and is not cooling down, so it is the silence that
  // holds it back.
  hero.RunAI(false);
  EXPECT_EQ(CastSkill(arena.TakePacks()), 900) << "silence leaves only the normal skill";
}

TEST_F(AiGen1Test, BuffListOrder) {
  arena.Start({Caster(1, 0)}, {Caster(1, 0)});
  Hero& hero = arena.OurHero(1);
  hero.AddBuff(*arena.tables.Buff(95), nullptr);
  hero.AddBuff(*arena.tables.Buff(96), nullptr);
  EXPECT_NE(hero.AddBuff(*arena.tables.Buff(97), nullptr), nullptr);
  auto& list = hero.buffmanager().buffs();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->GetId(), 97) << "a bout shield goes first";
  arena.TakePacks();
  // A null result here means that no new entry was made, not that the call failed: the refresh
  // still queues its pack, and the list keeps its three entries.
  EXPECT_EQ(hero.AddBuff(*arena.tables.Buff(96), nullptr), nullptr) << "a held buff is refreshed";
  auto packs = arena.TakePacks();
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0].cmd, FIGHTCMD::ADDBUFF);
  EXPECT_EQ(list.size(), 3u);
}

// With an unlocked target the skill does not keep its first choice but picks anew for each of its
// 3 releases. Both enemies have enough HP to survive, so the number of candidates stays the same
// throughout.
TEST_F(AiGen1Test, UnlockedSkillChoosesTargetsBeforeEveryRelease) {
  SkillRow spread = Gen1Arena::Row(904, MAINGOALTYPE::RANDOMHURT);
  spread.release_num = 3;
  spread.is_lock = LOCKTARGET::UNLOCK;
  arena.AddSkill(spread);
  HeroRecord caster = Gen1Arena::Plain(1);
  caster.normal_skill = SkillRef{904, 1};
  arena.Start({caster}, {Gen1Arena::Plain(1, 100000), Gen1Arena::Plain(2, 100000)});
  arena.OurHero(1).RunAI(false);
  // Four choices of one draw each (the last is not used), three hits of three draws each.
  EXPECT_EQ(arena.Draws(), 4 + 9);
  EXPECT_EQ(Gen1Arena::OfCmd(arena.TakePacks(), FIGHTCMD::RELEASESKILL).size(), 3u);
}

}  // namespace
