/*
 * Drives single fighters through damage, heals, anger, buffs and death, and checks both their
 * state and the packs they send. A test fills HeroRecords, hands both sides to Start, then mostly
 * calls a HeroController method directly instead of playing rounds. Mark opens a new window, so
 * that Cmds and Packs show what came after it and not the packs of the start. Buff and skill rows
 * must be in the tables before Start, because beginning buffs and carried skills take effect as
 * the fighters are made.
 */
#include <gtest/gtest.h>

#include "fight/BattleDataError.h"
#include "skills/SkillTestBattle.h"

namespace fight::test {
namespace {

constexpr int kShield = 80;
constexpr int kReborn = 81;
constexpr int kLockInc = 82;

class Fighter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last number is the strength, in a unit that depends on the type: 100 for the shield is
    // 100 % of attack, 50 for kReborn gives back 500 of 1000 HP.
    battle.tables.AddBuff(BuffOf(kShield, BUFFTYPE::SHIELD, 3, 1, 100));
    battle.tables.AddBuff(BuffOf(kReborn, BUFFTYPE::REBORN, 3, 1, 50));
    battle.tables.AddBuff(BuffOf(kLockInc, BUFFTYPE::LOCK_ANGER_INC, 3));
  }
  // Sends plain skill damage from the opposite camp, worked out from the target, so it serves
  // fighters of both sides. It marks first: after a Hit, an index such as Packs()[1] counts within
  // that hit alone.
  void Hit(HeroController& f, double amount, int attacker_id = 1) {
    battle.Mark();
    f.SubHp(amount, false, false, 1, DAMAGE_EFFECT_TYPE::NORMAL, SKILL_OR_BUFF::SKILL, 1, attacker_id,
            RoleManager::GetOpponentCamp(f.GetCamp()));
  }
  SkillTestBattle battle;
};

TEST_F(Fighter, ShieldTakesItsShareBeforeHp) {
  HeroRecord holder = Hero(1, 30, 1000);  // a self-cast shield of 100 % of 30 attack
  holder.begining_buffs = std::vector<int>{kShield};
  battle.Start({Hero(1)}, {holder});
  Hit(battle.Peer(1), 100);
  // The shield takes 30 of the 100, is used up and leaves first; the other 70 reach HP. The camp
  // total still counts all 100.
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::REMOVEBUFF, FIGHTCMD::ABSORB, FIGHTCMD::SUBHP}));
  EXPECT_EQ(DataOf<AbsorbData>(battle.Packs()[1]).num, 30);
  EXPECT_EQ(DataOf<SubHpData>(battle.Packs()[2]).sub_hp, 70);
  EXPECT_EQ(battle.Roles().GetCampDamage(CAMPTYPE::OUR), 100);
}

TEST_F(Fighter, DamageIsRoundedUpButRecordedAsComputed) {
  battle.Start({Hero(1)}, {Hero(1)});
  Hit(battle.Peer(1), 10.2);
  EXPECT_EQ(battle.Peer(1).GetCurrentHp(), 1000 - 11);
  EXPECT_DOUBLE_EQ(battle.Roles().GetCampDamage(CAMPTYPE::OUR), 10.2);
  Hit(battle.Peer(1), 5, 0);  // reflected damage names nobody
  EXPECT_DOUBLE_EQ(battle.Roles().GetCampDamage(CAMPTYPE::OUR), 10.2);
  EXPECT_EQ(battle.Peer(1).GetCurrentHp(), 1000 - 16);
}

TEST_F(Fighter, PoolModeDefendersStandAtZero) {
  HeroRecord defender = Hero(1, 100, 1000);
  defender.cur_hp = 5;
  battle.Start({Hero(1)}, {defender, Hero(2)}, FIGHTMODE::MODE3);
  const double pool_before = battle.Roles().GetSharedHPPercent();
  Hit(battle.Peer(1), 20);
  // 5 HP minus 20 is held at 0, and the loss shows in the shared percentage instead of a death.
  EXPECT_EQ(battle.Peer(1).GetCurrentHp(), 0);
  EXPECT_FALSE(battle.Peer(1).IsDead());
  EXPECT_LT(battle.Roles().GetSharedHPPercent(), pool_before);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::DEATH).size(), 0u);
}

TEST_F(Fighter, RebornBuffSavesOnce) {
  HeroRecord holder = Hero(1, 100, 1000);
  holder.begining_buffs = std::vector<int>{kReborn};
  battle.Start({Hero(1)}, {holder});
  Hit(battle.Peer(1), 1000);
  // 50 % of 1000 HP comes back as 500. The buff is gone before the heal, so the second hit of 1000
  // finds 500 HP and nothing to save the fighter.
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::SUBHP, FIGHTCMD::REMOVEBUFF, FIGHTCMD::ADDHP}));
  EXPECT_EQ(DataOf<AddHpData>(battle.Packs()[2]).add_hp, 500);
  EXPECT_FALSE(battle.Peer(1).IsDead());
  Hit(battle.Peer(1), 1000);
  EXPECT_TRUE(battle.Peer(1).IsDead());
  EXPECT_EQ(battle.Cmds().back(), FIGHTCMD::DEATH);
}

TEST_F(Fighter, AngerGainsAndRefusals) {
  HeroRecord r = Hero(1);
  r.cur_anger = 6;
  battle.Start({r}, {Hero(1)});
  HeroController& f = battle.Our(1);
  battle.Mark();
  f.AddAnger(1, false);
  ASSERT_EQ(battle.PacksOf(FIGHTCMD::ADDANGER).size(), 1u);
  EXPECT_EQ(DataOf<AngerData>(battle.Packs()[0]).amount, 1);
  EXPECT_EQ(DataOf<AngerData>(battle.Packs()[0]).cur_anger, 4);
  f.AddAnger(94, true);
  f.AddAnger(2, true);
  // From 4, 94 more make 98 and another 2 would make 100, but anger stops at 99.
  EXPECT_EQ(f.GetAnger(), 99);

  f.AddBuff(&f, kLockInc);
  // Marked once the buff is on, so the buff's own pack does not count. A refused gain sends
  // nothing, not even a pack of 0.
  battle.Mark();
  f.AddAnger(2, true);
  EXPECT_TRUE(battle.Packs().empty());
}

TEST_F(Fighter, BallReadinessFollowsAngerAndPartner) {
  HeroRecord ball = Hero(1);
  // 102 names the hero at position 2, which the state pack gives back as id_2.
  ball.partner_id = 102;
  ball.morlball_skill = 1;
  ball.cur_anger = 2;
  battle.Start({ball, Hero(2)}, {Hero(1)});
  HeroController& f = battle.Our(1);
  battle.Mark();
  // 2 + 2 reaches 4 and the ball skill becomes ready (state 1); taking 4 away ends that (state 0).
  // The anger pack comes before the state pack both times.
  f.AddAnger(2, false);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::ADDANGER, FIGHTCMD::MORLBALLSKILLSTATE}));
  EXPECT_EQ(DataOf<BallStateData>(battle.Packs()[1]).state, 1);
  EXPECT_EQ(DataOf<BallStateData>(battle.Packs()[1]).id_2, 2);
  battle.Mark();
  f.SubAnger(4);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::SUBANGER, FIGHTCMD::MORLBALLSKILLSTATE}));
  EXPECT_EQ(DataOf<BallStateData>(battle.Packs()[1]).state, 0);

}

TEST_F(Fighter, DyingFighterEndsItsPartnersBallSkill) {
  HeroRecord ball = Hero(1);
  ball.partner_id = 102;
  ball.morlball_skill = 1;
  HeroRecord plain = Hero(2);
  plain.partner_id = 101;  // names the ball owner, has no ball skill itself
  battle.Start({ball, plain}, {Hero(1)});
  battle.Mark();
  battle.Our(2).SubHp(5000, false, false, 1, 1, SKILL_OR_BUFF::SKILL, 1, 1, CAMPTYPE::PEER);
  // The ball owner is alive, yet its skill ends with its partner: state 0 is sent after the damage
  // and before the death.
  ASSERT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::SUBHP, FIGHTCMD::MORLBALLSKILLSTATE, FIGHTCMD::DEATH}));
  EXPECT_EQ(DataOf<BallStateData>(battle.Packs()[1]).state, 0);
}

TEST_F(Fighter, HealsCountOverhealAndNeverGoNegative) {
  battle.Start({Hero(1)}, {Hero(1)});
  HeroController& f = battle.Our(1);
  Hit(battle.Our(1), 100);
  battle.Mark();
  f.AddHp(299.5, HealSource{SKILL_OR_BUFF::SKILL, 1, 1, 1, false});
  // 299.5 is rounded up to 300. Only 100 HP were missing, so HP stops at 1000 while the camp's
  // heal total takes the whole 300.
  EXPECT_EQ(DataOf<AddHpData>(battle.Packs()[0]).add_hp, 300);
  EXPECT_EQ(f.GetCurrentHp(), 1000);
  EXPECT_EQ(battle.Roles().GetCampHeal(CAMPTYPE::OUR), 300);
  battle.Mark();
  f.AddHp(-40, HealSource{SKILL_OR_BUFF::SPECIAL, 5, std::nullopt, std::nullopt, std::nullopt});
  // A negative heal is raised to 0 and still sends its pack.
  EXPECT_EQ(DataOf<AddHpData>(battle.Packs()[0]).add_hp, 0);
  EXPECT_EQ(f.GetCurrentHp(), 1000);
}

TEST_F(Fighter, RefreshRestoresTheStartingAngerOnlyWhenThereWasOne) {
  struct Case {
    double start, now, expected;
  } cases[] = {{0, 7, 7}, {2, 7, 2}};
  for (const Case& c : cases) {
    SkillTestBattle local;
    HeroRecord r = Hero(1);
    r.attr[HEROATTRTYPE::ANGER] = c.start;
    local.Start({r}, {Hero(1)});
    HeroController& f = local.Our(1);
    // Brings anger from its starting value to c.now: 7 - 2 = 5 in the second case, which Refresh
    // then takes back to 2.
    f.AddAnger(c.now - c.start, true);
    local.Mark();
    f.Refresh();
    EXPECT_EQ(f.GetAnger(), c.expected);
    EXPECT_EQ(local.Cmds().front(), FIGHTCMD::ADDHP);
    EXPECT_EQ(DataOf<AddHpData>(local.Packs()[0]).add_hp, 1000);
  }
}

TEST_F(Fighter, ZeroMaximumHpEntersDead) {
  HeroRecord dead = Hero(2, 100, 0);
  battle.Start({Hero(1)}, {Hero(1), dead});
  EXPECT_TRUE(battle.Peer(2).IsDead());
  EXPECT_EQ(battle.Roles().GetAliveCount(CAMPTYPE::PEER), 1);
}

// A carried skill is never cast: as the fighter is made, the buff slots of its row aimed at the
// caster put their buffs on it (after the beginning buffs, without drawing their chance); slots
// aimed elsewhere do nothing.
TEST_F(Fighter, CarriedSkillPutsItsSelfAimedBuffsOnTheFighter) {
  constexpr int kWeaken = 83;
  constexpr int kCarried = 9;
  // -300 counts in thousandths: 100 x (1 - 0.3) = 70 attack, as checked below.
  battle.tables.AddBuff(BuffOf(kWeaken, BUFFTYPE::ATK_CHANGE, 99, 1, -300));
  SkillRow carried = Skill(kCarried, 0, 0);
  carried.buff_id = {kWeaken, kLockInc, kShield};
  carried.buff_target = {TARGET_TYPE::FRIEND_CASTERSELF_SINGLE, TARGET_TYPE::ENEMY_ALL_MULTI, TARGET_TYPE::FRIEND_CASTERSELF_SINGLE};
  carried.buff_dex = {100, 100, 30};
  battle.tables.AddSkill(carried);
  HeroRecord holder = Hero(1, 100, 1000);
  holder.begining_buffs = std::vector<int>{kReborn};
  holder.extra_skills = std::vector<SkillRef>{{kCarried, 1}};
  battle.Start({holder, Hero(2, 100, 1000)}, {Hero(1)});

  // Reads the battle's whole pack list, because these buffs are added during Start; position and
  // camp keep other fighters' buffs out.
  std::vector<int> added;
  for (const FightPack& pack : battle.Controller().GetFightDatas())
    if (pack.cmd == FIGHTCMD::ADDBUFF && pack.id == 1 && pack.camp == CAMPTYPE::OUR) added.push_back(DataOf<BuffIdData>(pack).buff_id);
  EXPECT_EQ(added, (std::vector<int>{kReborn, kWeaken, kShield}));
  EXPECT_DOUBLE_EQ(battle.Our(1).GetATK(), 70);
  EXPECT_DOUBLE_EQ(battle.Our(2).GetATK(), 100) << "a fighter without the skill is untouched";
  EXPECT_FALSE(battle.Peer(1).GetBuffMgr().HasLockAngerInc());
}

TEST_F(Fighter, UnknownCarriedSkillIsRefused) {
  HeroRecord holder = Hero(1);
  holder.extra_skills = std::vector<SkillRef>{{404, 1}};
  // Start itself throws, so no round is played with a skill the tables do not have.
  EXPECT_THROW(battle.Start({holder}, {Hero(1)}), BattleDataError);
}

}  // namespace
}  // namespace fight::test
