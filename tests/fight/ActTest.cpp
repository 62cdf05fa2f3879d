/*
 * Drives single fighters through their acts and checks what an act does: buff ticks, the choice of
 * skill, anger gain and cooldowns. A test fills the tables, starts a battle from hero records,
 * calls Mark and then Update, and reads the packs recorded since the mark along with the fighter's
 * state. Calling Update on a fighter runs that fighter's act alone, while the battle controller's
 * Update steps through the turn order. Tables and records must be ready before Start.
 */
#include <gtest/gtest.h>

#include <string>

#include "fight/FightLog.h"
#include "skills/SkillTestBattle.h"

namespace fight::test {
namespace {

constexpr int kStun = 60;
constexpr int kPoison = 61;
constexpr int kAnger = 3;
constexpr int kBall = 4;
constexpr int kSlow = 5;  // a normal skill with cool_cd 2
constexpr int kSilence = 62;
constexpr int kGuard = 63;  // an opening buff lasting two of its caster's acts

// Keeps one battle whose tables hold the buffs and skills above; the tests start it themselves,
// since each needs its own records.
class Act : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.tables.AddBuff(BuffOf(kStun, BUFFTYPE::DIZZ, 3));
    battle.tables.AddBuff(BuffOf(kPoison, BUFFTYPE::POISONING, 3, 1, 1000));
    battle.tables.AddBuff(BuffOf(kSilence, BUFFTYPE::SILENCE, 3));
    battle.tables.AddBuff(BuffOf(kGuard, BUFFTYPE::DEF_CHANGE, 2, 1, 100));
    battle.tables.AddSkill(Skill(kAnger, TARGET_TYPE::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::ANGER));
    battle.tables.AddSkill(Skill(kBall, TARGET_TYPE::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::MORLBALL));
    SkillRow slow = Skill(kSlow, TARGET_TYPE::ENEMY_FRONT_SINGLE);
    slow.cool_cd = 2;
    battle.tables.AddSkill(slow);
  }
  // A fighter whose hits do nothing to a sturdy enemy.
  static HeroRecord Weak(int pos) {
    // Attack 10 meets defence 1000, and 100000 HP leaves ample room, so ordinary hits do not
    // decide a test.
    HeroRecord r = Hero(pos, 10, 100000);
    r.attr[HEROATTRTYPE::DEF] = 1000;
    return r;
  }
  // Skill ids in the order they were cast since the last Mark.
  std::vector<int> CastSkills() {
    std::vector<int> ids;
    for (const FightPack& p : battle.PacksOf(FIGHTCMD::RELEASESKILL)) ids.push_back(DataOf<ReleaseSkillData>(p).skill_id);
    return ids;
  }
  SkillTestBattle battle;
};

TEST_F(Act, StunnedFighterGainsAngerAndStillCountsDown) {
  HeroRecord r = Weak(1);
  // One below the full mark of 4. The act adds 2 even though the fighter is stunned and casts
  // nothing, giving 5.
  r.cur_anger = 3;
  r.normal_skill = kSlow;
  battle.Start({r}, {Weak(1)});
  HeroController& f = battle.Our(1);
  f.AddSkillCD(kSlow, 2);
  // The peer is the caster and takes no act here, so the stun cannot run out during the test.
  f.AddBuff(&battle.Peer(1), kStun);
  battle.Mark();
  f.Update();
  EXPECT_EQ(f.GetAnger(), 5);  // forced past the full mark
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::RELEASESKILL).empty());
  EXPECT_EQ(f.GetCD(kSlow), 1);
  EXPECT_FALSE(f.IsFirstAct());
}

TEST_F(Act, FighterKilledByATickEndsItsAct) {
  HeroRecord r = Weak(1);
  // Low enough for one poison tick from a caster with 100 attack to kill.
  r.attr[HEROATTRTYPE::HP] = 50;
  r.normal_skill = kSlow;
  HeroRecord poisoner = Hero(1, 100);
  battle.Start({r}, {poisoner});
  HeroController& f = battle.Our(1);
  f.AddSkillCD(kSlow, 2);
  f.AddBuff(&battle.Peer(1), kPoison);
  battle.Mark();
  f.Update();
  EXPECT_TRUE(f.IsDead());
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::RELEASESKILL).empty());
  // The cooldown and the first-act flag are untouched: death by the tick ends the act before
  // either is updated, unlike the stunned act above, which runs through to both.
  EXPECT_EQ(f.GetCD(kSlow), 2);
  EXPECT_TRUE(f.IsFirstAct());
}

// At the full mark of 4 the ball skill comes first if the partner lives, then the anger skill,
// then the normal one. Either special skill spends the anger down to 0, while a normal cast adds
// 2, so 4 becomes 6. With everything cooling nothing is cast and the anger stays at 4.
TEST_F(Act, SkillChoiceByAngerPartnerAndCooldown) {
  struct Case {
    const char* name;
    double anger;
    bool partner_alive;
    bool anger_on_cd, normal_on_cd;
    std::vector<int> cast;
    double anger_after;
  } cases[] = {
      {"ball skill with a living partner", 4, true, false, false, {kBall}, 0},
      {"partner dead: anger skill", 4, false, false, false, {kAnger}, 0},
      {"anger skill cooling: normal skill", 4, false, true, false, {1}, 6},
      {"both cooling: nothing", 4, false, true, true, {}, 4},
      {"below the full mark: normal skill", 3, true, false, false, {1}, 5},
  };
  for (const Case& c : cases) {
    SkillTestBattle local;
    // A fresh battle per case keeps anger, cooldowns and deaths from leaking into the next one;
    // only the tables are copied from the fixture.
    local.tables = battle.tables;
    HeroRecord r = Weak(1);
    r.cur_anger = c.anger;
    r.anger_skill = kAnger;
    r.morlball_skill = kBall;
    // The hero id of the fighter in place 2, the partner whose life decides between the ball and
    // the anger skill.
    r.partner_id = 102;
    local.Start({r, Weak(2)}, {Weak(1)});
    HeroController& f = local.Our(1);
    // Far more damage than the partner's 100000 HP, so it is certainly dead before the act.
    if (!c.partner_alive) local.Our(2).SubHp(1.0e9, false, false, 0, 1, SKILL_OR_BUFF::SKILL, 1, 0, 0);
    if (c.anger_on_cd) f.AddSkillCD(kAnger, 2);
    if (c.normal_on_cd) f.AddSkillCD(1, 2);
    local.Mark();
    f.Update();
    std::vector<int> cast;
    for (const FightPack& p : local.PacksOf(FIGHTCMD::RELEASESKILL)) cast.push_back(DataOf<ReleaseSkillData>(p).skill_id);
    EXPECT_EQ(cast, c.cast) << c.name;
    EXPECT_EQ(f.GetAnger(), c.anger_after) << c.name;
  }
}

TEST_F(Act, SilencedFighterCastsItsNormalSkillPastTheFullMark) {
  HeroRecord r = Weak(1);
  // Already past the full mark, so silence alone keeps the anger skill back. The normal cast still
  // adds its 2, giving 8.
  r.cur_anger = 6;
  r.anger_skill = kAnger;
  battle.Start({r}, {Weak(1)});
  HeroController& f = battle.Our(1);
  f.AddBuff(&battle.Peer(1), kSilence);
  battle.Mark();
  f.Update();
  EXPECT_EQ(CastSkills(), std::vector<int>{1});
  EXPECT_EQ(f.GetAnger(), 8);
}

TEST_F(Act, OpeningBuffLastsOneActMoreThanItsTime) {
  HeroRecord r = Weak(1);
  r.begining_buffs = std::vector<int>{kGuard};
  battle.Start({r}, {Weak(1)});
  HeroController& f = battle.Our(1);
  // One list per act: the remaining count for a change, -1 for a removal. The first act reports
  // nothing because it only clears the buff's new mark; the next two count 2 down to 1 and then 0,
  // where the buff is removed.
  std::vector<std::vector<int>> buff_packs;
  for (int act = 0; act < 3; ++act) {
    battle.Mark();
    f.Update();
    std::vector<int> seen;
    for (const FightPack& p : battle.Packs()) {
      if (p.cmd == FIGHTCMD::BUFFCHANGE) seen.push_back(DataOf<BuffChangeData>(p).buff_count);
      if (p.cmd == FIGHTCMD::REMOVEBUFF) seen.push_back(-1);
    }
    buff_packs.push_back(seen);
  }
  EXPECT_EQ(buff_packs, (std::vector<std::vector<int>>{{}, {1}, {0, -1}}));
}

TEST_F(Act, BuffsOfADeadCasterCountDownWhenItsTurnIsPassed) {
  battle.Start({Weak(1), Weak(2)}, {Weak(1)});
  HeroController& caster = battle.Our(2);
  battle.Our(1).AddBuff(&caster, kGuard);
  caster.SubHp(1.0e9, false, false, 0, 1, SKILL_OR_BUFF::SKILL, 1, 0, 0);
  ASSERT_TRUE(caster.IsDead());
  std::vector<int> counts;
  for (int step = 0; step < 6; ++step) {  // two rounds of OUR 1, PEER 1, (OUR 2 passed)
    battle.Mark();
    // Stepped through the controller, not the fighter, because passing over a dead fighter's turn
    // is the controller's work.
    battle.Controller().Update();
    for (const FightPack& p : battle.PacksOf(FIGHTCMD::BUFFCHANGE)) counts.push_back(DataOf<BuffChangeData>(p).buff_count);
  }
  EXPECT_EQ(counts, std::vector<int>{1});  // the first pass clears the new mark, the second counts
}

TEST_F(Act, CooldownOfTwoSkipsOneAct) {
  HeroRecord r = Weak(1);
  r.normal_skill = kSlow;
  battle.Start({r}, {Weak(1)});
  HeroController& f = battle.Our(1);
  std::vector<size_t> casts;
  for (int act = 0; act < 4; ++act) {
    battle.Mark();
    f.Update();
    casts.push_back(battle.PacksOf(FIGHTCMD::RELEASESKILL).size());
  }
  // The first cast sets the cooldown to 2, the second act finds it still running, and the third
  // casts again.
  EXPECT_EQ(casts, (std::vector<size_t>{1, 0, 1, 0}));
}

TEST_F(Act, ReplacedSkillIsReadyAtOnce) {
  battle.tables.AddSkill(Skill(9, TARGET_TYPE::ENEMY_ALL_MULTI));
  battle.Start({Weak(1)}, {Weak(1)});
  HeroController& f = battle.Our(1);
  f.ReplaceSkill(1, 9);
  EXPECT_EQ(f.GetNormalSkillID(), 9);
  // The new skill does not start on cooldown, so the very next act can cast it.
  EXPECT_EQ(f.GetCD(9), 0);
  battle.Mark();
  f.Update();
  EXPECT_EQ(CastSkills(), std::vector<int>{9});
}

TEST_F(Act, MissingIdentityFieldsWarnAndDefault) {
  std::vector<std::string> lines;
  FightLog::SetSink([&](const std::string& line) { lines.push_back(line); });
  HeroRecord r = Weak(1);
  r.career.reset();
  battle.Start({r}, {Weak(1)});
  // The sink refers to the local list, so it is taken out before that list goes away.
  FightLog::SetSink({});
  EXPECT_EQ(battle.Our(1).GetCareer(), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "key:career not in data, hero hero_id:101"), 1);
}

}  // namespace
}  // namespace fight::test
