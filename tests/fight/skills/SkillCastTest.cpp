/*
 * Runs skills through SkillCommand and SkillController in a small battle and checks what comes
 * out: the packs, anger, cooldowns, deaths and the number of random draws. A test usually adds its
 * rows to the tables, calls Start to build both sides, sets a mark, casts, and then reads the
 * packs and draws made since that mark. The draw counts matter as much as the results, because all
 * rolls of a battle come from one generator and an extra or missing roll would shift each later
 * one.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "SkillTestBattle.h"
#include "fight/BattleDataError.h"
#include "fight/SkillCommand.h"
#include "fight/SkillController.h"
#include "fight/StuntType.h"

namespace fight::test {
namespace {

namespace T = TARGET_TYPE;
namespace ST = STUNTTYPE;

// Takes the row by value and returns the copy, so it can be wrapped around Skill or Releases in
// one expression. The second stunt slot is set to 0 unless the caller names it.
SkillRow WithStunt(SkillRow row, int kind, int param, int kind2 = 0, int param2 = 0) {
  row.stunt_id1 = kind;
  row.param1 = param;
  row.stunt_id2 = kind2;
  row.param2 = param2;
  return row;
}

// is_lock takes a LOCKTARGET value and decides whether later releases keep the targets of the
// first one.
SkillRow Releases(SkillRow row, int count, int is_lock) {
  row.release_num = count;
  row.is_lock = is_lock;
  return row;
}

// Counts by table id, unlike GetBuffCountByEffect, which counts by effect kind; adding the
// comparison works because true counts as 1.
int BuffCountOf(HeroController& role, int buff_id) {
  int count = 0;
  for (const auto& buff : role.GetBuffMgr().Buffs()) count += buff->GetBuffId() == buff_id;
  return count;
}

// Lists the losses in pack order. It does not filter by camp or source, so reflected damage or a
// buff's damage would show up here as well.
std::vector<double> Damages(SkillTestBattle& battle) {
  std::vector<double> out;
  for (const FightPack& p : battle.PacksOf(FIGHTCMD::SUBHP)) out.push_back(DataOf<SubHpData>(p).sub_hp);
  return out;
}

class SkillCastTest : public ::testing::Test {
 protected:
  // The default defender has 10000 HP, enough to outlive the plain hits of 100 used here, so a
  // test sees the effect of the skill and not of a death.
  void Start(std::vector<HeroRecord> ours = {Hero(1)},
             std::vector<HeroRecord> theirs = {Hero(1, 100, 10000)}) {
    battle.Start(ours, theirs);
  }
  // The caster's own cast (anger rules on), as its act runs it.
  void Cast(int skill_id, HeroController* caster = nullptr) {
    SkillCommand cmd(caster ? *caster : battle.Our(1), skill_id);
    SkillController::DoSkillCommand(cmd, battle.Roles(), false, true);
  }
  // A follow-up cast: anger rules off.
  double FollowUp(int skill_id) {
    SkillCommand cmd(battle.Our(1), skill_id);
    SkillController::DoSkillCommand(cmd, battle.Roles(), true);
    return cmd.GetTotalDamage();
  }
  // The one heal of the packs since the mark: its camp and amount.
  void ExpectSingleHeal(int camp, double amount) {
    // A failed ASSERT leaves only this helper, not the test that called it; it is there so that
    // heals[0] is never read from an empty list.
    auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0].camp, camp);
    EXPECT_EQ(DataOf<AddHpData>(heals[0]).add_hp, amount);
  }
  SkillTestBattle battle;
};

// A fighter that never hits.
HeroRecord Blind(int pos) {
  HeroRecord record = Hero(pos);
  record.attr[HEROATTRTYPE::HIT] = 0;
  return record;
}

// No enemy carries a buff, so the type finds no one. The anger skill still pays its price, 4 down
// to 0, but sends no release pack and leaves no cooldown entry. The normal skill in the same spot
// does nothing at all and does not earn its anger either.
TEST_F(SkillCastTest, AngerSkillWithoutTargetCostsItsAngerAndNothingElse) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_RANDOM_BUFF_SINGLE, 100, SKILLTYPE::ANGER));
  battle.tables.AddSkill(Skill(21, T::ENEMY_RANDOM_BUFF_SINGLE, 100, SKILLTYPE::NORMAL));
  Start();
  battle.Our(1).SetAnger(4, true);
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::SUBANGER}));
  EXPECT_EQ(battle.Our(1).GetAnger(), 0);
  EXPECT_FALSE(battle.Our(1).GetCD(20).has_value());
  battle.Mark();
  Cast(21);
  EXPECT_TRUE(battle.Packs().empty());
  EXPECT_EQ(battle.Our(1).GetAnger(), 0);
}

TEST_F(SkillCastTest, NormalCastGivesTwoAngerPastTheUsualCap) {
  Start();
  battle.Our(1).SetAnger(3, true);
  // Goes through CastSkill instead of the fixture's Cast: 3 + 2 = 5. Skill 1 comes with the
  // support battle, as no test here adds it.
  SkillController::CastSkill(battle.Our(1), 1);
  EXPECT_EQ(battle.Our(1).GetAnger(), 5);
}

TEST_F(SkillCastTest, FollowUpCastMarksOnlyItsFirstReleaseAsNotFirst) {
  battle.tables.AddSkill(Releases(Skill(20, T::ENEMY_FRONT_SINGLE), 2, 1));
  Start();
  // Reads the packs anew on each call, so after the second mark it sees the follow-up's releases
  // alone.
  auto flags = [&] {
    std::vector<int> out;
    for (const FightPack& p : battle.PacksOf(FIGHTCMD::RELEASESKILL)) {
      out.push_back(DataOf<ReleaseSkillData>(p).is_first_skill);
    }
    return out;
  };
  Cast(20);
  EXPECT_EQ(flags(), (std::vector<int>{1, 1}));
  battle.Mark();
  const double anger = battle.Our(1).GetAnger();
  // The flag is 0 on the first release only; the second one carries 1 again, as in an ordinary
  // cast. The follow-up leaves the caster's anger as it was.
  FollowUp(20);
  EXPECT_EQ(flags(), (std::vector<int>{0, 1}));
  EXPECT_EQ(battle.Our(1).GetAnger(), anger);
}

// The first release deals far more than the defender's HP and kills position 1. Unlocked, the
// second release chooses again, finds position 2 and kills it too. Locked, the second release pack
// still goes out but names no targets, and position 2 lives.
TEST_F(SkillCastTest, UnlockedSkillChoosesAgainAfterItsTargetDied) {
  for (int lock : {LOCKTARGET::UNLOCK, LOCKTARGET::LOCK}) {
    // Each round replaces row 20 and starts a new battle, so nothing carries over from the round
    // before.
    battle.tables.AddSkill(Releases(Skill(20, T::ENEMY_FRONT_SINGLE, 100000), 2, lock));
    Start({Hero(1)}, {Hero(1), Hero(2)});
    Cast(20);
    auto releases = battle.PacksOf(FIGHTCMD::RELEASESKILL);
    ASSERT_EQ(releases.size(), 2u);
    const auto& second = DataOf<ReleaseSkillData>(releases[1]);
    if (lock == LOCKTARGET::UNLOCK) {
      ASSERT_EQ(second.target_count, 1);
      EXPECT_EQ(second.targets[0].id, 2);
      EXPECT_TRUE(battle.Peer(2).IsDead());
    } else {
      EXPECT_EQ(second.target_count, 0);
      EXPECT_FALSE(battle.Peer(2).IsDead());
    }
  }
}

// A plain hit deals 100 here. REDUCE 60 gives 60 on both later releases, since the cut is taken
// from the full hit and does not compound to 36. LASTHIT 3 makes only the final release 300.
// SUBSTRRIPHPRATE 5 adds 5 percent of 10000 HP, so 100 + 500 = 600. KILLALL reports its fixed
// number even though it exceeds the HP of the defender.
TEST_F(SkillCastTest, StuntsShapeTheDamageOfEachRelease) {
  struct Case {
    const char* name;
    SkillRow row;
    std::vector<double> damages;
  };
  const Case cases[] = {
      {"reduce keeps 60 percent after the first hit",
       WithStunt(Releases(Skill(20, T::ENEMY_FRONT_SINGLE), 3, 1), ST::REDUCE, 60),
       {100, 60, 60}},
      {"last hit triples the last release",
       WithStunt(Releases(Skill(20, T::ENEMY_FRONT_SINGLE), 2, 1), ST::LASTHIT, 3),
       {100, 300}},
      {"strip adds a share of the max HP",
       WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::SUBSTRRIPHPRATE, 5),
       {600}},
      {"kill all", WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::KILLALL, 1), {99999999}},
  };
  for (const Case& c : cases) {
    battle.tables.AddSkill(c.row);
    Start();
    Cast(20);
    EXPECT_EQ(Damages(battle), c.damages) << c.name;
  }
}

// Both buffs have a chance of 100, so if their rolls were made there would be more than three
// draws and the effects would surely fire. The three ordinary rolls are still spent, and the pack
// carries the crit flag.
TEST_F(SkillCastTest, KillAllDrawsItsRollsButNoDoubleOrDeathBlow) {
  battle.tables.AddSkill(WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::KILLALL, 1));
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::DOUBLE_DMG, 3, 1, 100));
  battle.tables.AddBuff(BuffOf(31, BUFFTYPE::DEATH_KILL, 3, 1, 100));
  Start();
  battle.Our(1).AddBuff(&battle.Our(1), 30);
  battle.Our(1).AddBuff(&battle.Our(1), 31);
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.Draws(), 3);  // hit, crit, block
  auto hit = DataOf<SubHpData>(battle.PacksOf(FIGHTCMD::SUBHP).at(0));
  EXPECT_TRUE(hit.is_crit);
}

// The hit, crit and block rolls come before the damage is known, so a factor of 0 uses the same
// three draws as a real hit. It then sends neither a loss pack nor a combo pack.
TEST_F(SkillCastTest, HurtFactorZeroStillRollsButDealsNothing) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 0));
  Start();
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.Draws(), 3);
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::SUBHP).empty());
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::COMBO).empty());
}

// With GOD on the only target not even the hit roll is made. The cast itself still counts: the
// release pack goes out and the caster gains its anger afterwards, in that order.
TEST_F(SkillCastTest, GodDefenderIsPassedByWithoutDrawOrPack) {
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::GOD, 3));
  Start();
  battle.Peer(1).AddBuff(&battle.Peer(1), 30);
  battle.Mark();
  Cast(1);
  EXPECT_EQ(battle.Draws(), 0);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::RELEASESKILL, FIGHTCMD::ADDANGER}));
}

// The stunt's amount is taken off as a loss, so -2 works out as 4 - (-2) = 6. A follow-up cast is
// used because its anger rules are off and the stunt alone moves the value.
TEST_F(SkillCastTest, BackAngerBelowZeroRaisesAngerThroughTheLoss) {
  battle.tables.AddSkill(WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::BACKANGER, -2));
  Start();
  battle.Our(1).SetAnger(4, true);
  FollowUp(20);
  EXPECT_EQ(battle.Our(1).GetAnger(), 6);
}

// The defender starts at 5. LOSSANGER takes its parameter as an amount whatever the sign, so 1
// leaves 4 and -2 leaves 3, unlike BACKANGER, where the sign counts. CLEAR_ANGER leaves 0 and
// LOSSANGER_TWO takes 2 away. Each kind spends one draw on its chance after the three rolls of the
// hit, even where the loss is certain.
TEST_F(SkillCastTest, AngerLossStuntsOnTheLastRelease) {
  struct Case {
    int kind;
    int param;
    double anger_after;
  };
  for (const Case& c : {Case{ST::LOSSANGER, 1, 4}, Case{ST::LOSSANGER, -2, 3}, Case{ST::CLEAR_ANGER, 100, 0},
                        Case{ST::LOSSANGER_TWO, 100, 3}}) {
    battle.tables.AddSkill(WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), c.kind, c.param));
    Start();
    battle.Peer(1).SetAnger(5, true);
    battle.Mark();
    Cast(20);
    EXPECT_EQ(battle.Peer(1).GetAnger(), c.anger_after) << c.kind << " " << c.param;
    EXPECT_EQ(battle.Draws(), 4) << "hit, crit, block and the loss chance";
  }
}

// The heal is worked out from the damage of the cast, which is 0 after a miss. The pack is sent
// all the same, so a reader of the packs has to accept a heal of 0.
TEST_F(SkillCastTest, VampirismAfterEveryReleaseMissedHealsZero) {
  battle.tables.AddSkill(WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::VAMPIRISM, 50));
  const HeroRecord blind = Blind(1);
  Start({blind});
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::MISS).size(), 1u);
  ExpectSingleHeal(CAMPTYPE::OUR, 0);
}

TEST_F(SkillCastTest, CastFinishBuffsLandAfterMissesAndPassGodAfterTheirDraw) {
  SkillRow row = Skill(20, T::ENEMY_ALL_MULTI);
  // Buff slot 0 gives buff 30 to all enemies with a chance of 100; the other two slots are empty.
  // These buffs are handed out when the cast finishes and do not depend on a hit.
  row.buff_id = {30, 0, 0};
  row.buff_target = {T::ENEMY_ALL_MULTI, 0, 0};
  row.buff_dex = {100, 0, 0};
  battle.tables.AddSkill(row);
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::DEF_CHANGE, 2, 1, -100, 0, 0, 1));
  battle.tables.AddBuff(BuffOf(31, BUFFTYPE::GOD, 3));
  const HeroRecord blind = Blind(1);
  Start({blind}, {Hero(1), Hero(2)});
  battle.Peer(2).AddBuff(&battle.Peer(2), 31);
  battle.Mark();
  Cast(20);
  // one hit draw for peer 1, then one buff draw for each living target
  EXPECT_EQ(battle.Draws(), 3);
  // Position 1 was missed and still gets the debuff. GOD turns it away from position 2, but only
  // after the chance was drawn, so the draw count is the same with or without GOD.
  EXPECT_EQ(battle.Peer(1).GetBuffMgr().GetBuffCountByEffect(BUFFTYPE::DEF_CHANGE), 1);
  EXPECT_EQ(battle.Peer(2).GetBuffMgr().GetBuffCountByEffect(BUFFTYPE::DEF_CHANGE), 0);
}

// Of two limits the smaller one rules, here 200. The limit is compared with the whole damage of
// the cast and not just this target's share: position 1 has already taken 150, so position 2 can
// lose no more than 200 - 150 = 50.
TEST_F(SkillCastTest, DamageCapCountsWhatTheCastDealtToOthers) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_ALL_MULTI, 150));
  battle.tables.AddSpecial(Trait(601, SPECIALTYPE::DEC_DAMAGE_HP_LIMIT_UNDERATTACKING, 300));
  battle.tables.AddSpecial(Trait(602, SPECIALTYPE::DEC_DAMAGE_HP_LIMIT_UNDERATTACKING, 200));
  HeroRecord capped = Hero(2);
  capped.special = std::vector<int>{601, 602};
  Start({Hero(1)}, {Hero(1), capped});
  EXPECT_EQ(battle.Peer(2).GetSpecialMgr().GetMaxLoseHp(250, 1000), 200);
  Cast(20);
  EXPECT_EQ(Damages(battle), (std::vector<double>{150, 50}));
}

// The reflected damage of the first release kills the caster. The two releases left are dropped,
// and so are the steps after the last release: no anger is gained and the cooldown of 3 is never
// set.
TEST_F(SkillCastTest, CasterKilledByReflectionStopsItsCast) {
  SkillRow row = Releases(Skill(20, T::ENEMY_FRONT_SINGLE), 3, 1);
  row.cool_cd = 3;
  battle.tables.AddSkill(row);
  battle.tables.AddSpecial(Trait(601, SPECIALTYPE::REFLECTING_DMG_AFTERUNDERATTACK, 1000, 100000));
  HeroRecord spiky = Hero(1, 100, 10000);
  spiky.special = std::vector<int>{601};
  HeroRecord caster = Hero(1);
  caster.normal_skill = 20;
  Start({caster}, {spiky});
  battle.Mark();
  Cast(20);
  EXPECT_TRUE(battle.Our(1).IsDead());
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::RELEASESKILL).size(), 1u);
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::ADDANGER).empty());
  // An empty optional does not equal 0, so this also shows that the caster has a cooldown entry
  // for the skill.
  EXPECT_EQ(battle.Our(1).GetCD(20), 0);
}

// The defender's normal skill would by its own type choose a friend of the defender. As a strike
// back it goes to the attacker whatever that type says, so the heal of 100 lands on the other
// camp.
TEST_F(SkillCastTest, StrikeBackAnswersWithTheDefendersNormalSkill) {
  battle.tables.AddSkill(Skill(2, T::FRIEND_HPPERCENTLOWEST_SINGLE, 100));  // a healing normal skill
  battle.tables.AddSpecial(Trait(601, SPECIALTYPE::BEAT_BACK_AFTERUNDERATTACK, 1000));
  HeroRecord healer = Hero(1);
  healer.normal_skill = 2;
  healer.special = std::vector<int>{601};
  Start({Hero(1)}, {healer});
  battle.Our(1).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Mark();
  Cast(1);
  // No release pack of its own; its heal lands on the attacker.
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::RELEASESKILL).size(), 1u);
  ExpectSingleHeal(CAMPTYPE::OUR, 100);
}

// Both fighters answer each hit with a skill that strikes again. The factor of 0 keeps both alive,
// so no death can end the exchange and the cast has to break it off itself. It also means that a
// hit without damage is enough to cause a strike back.
TEST_F(SkillCastTest, EndlessMutualStrikeBacksStopWithABattleDataError) {
  battle.tables.AddSkill(Skill(2, T::ENEMY_FRONT_SINGLE, 0));
  battle.tables.AddSpecial(Trait(601, SPECIALTYPE::BEAT_BACK_AFTERUNDERATTACK, 1000));
  HeroRecord a = Hero(1);
  a.normal_skill = 2;
  a.special = std::vector<int>{601};
  Start({a}, {a});
  EXPECT_THROW(Cast(2), BattleDataError);
}

// The constructor of SkillCommand already throws, before any cast begins. The text is compared
// letter by letter, so rewording the message breaks this test.
TEST_F(SkillCastTest, UnknownSkillIdIsBattleDataError) {
  Start();
  try {
    SkillCommand cmd(battle.Our(1), 999);
    FAIL() << "no error";
  } catch (const BattleDataError& e) {
    EXPECT_STREQ(e.what(), "unknow skill id999");
  }
}

// With the same kind in both slots the result is 10, neither 20 nor the sum of 30. A kind the
// skill does not have reads as 0, so callers cannot tell it from a stunt whose parameter is 0.
TEST_F(SkillCastTest, StuntLookupPrefersTheFirstSlot) {
  battle.tables.AddSkill(WithStunt(Skill(20, T::ENEMY_FRONT_SINGLE), ST::ADDHIT, 10, ST::ADDHIT, 20));
  Start();
  SkillCommand cmd(battle.Our(1), 20);
  EXPECT_EQ(cmd.Stunt(ST::ADDHIT), 10);
  EXPECT_EQ(cmd.Stunt(ST::ADDCRIT), 0);
}

// LOCK_HEAL is looked at after the crit roll: position 2 uses up a draw and then gets no heal
// pack. Checking the lock first would change the draw count and with it the later rolls.
TEST_F(SkillCastTest, FriendSkillHealsWithCritFromStuntsAndSkipsLockedTargets) {
  battle.tables.AddSkill(Skill(20, T::FRIEND_ALL_MULTI, 100));
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::LOCK_HEAL, 3));
  Start({Hero(1), Hero(2)});
  for (int pos : {1, 2}) battle.Our(pos).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Our(2).AddBuff(&battle.Our(2), 30);
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.Draws(), 2);  // one crit roll per target, locked or not
  auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(heals[0].id, 1);
  EXPECT_EQ(DataOf<AddHpData>(heals[0]).add_hp, 100);
}

// A caster with no hit chance lands its hit, and a defender with a block value of 1000 does not
// block. The three rolls are still drawn; PETRIFIED overrules their outcome and does not skip
// them.
TEST_F(SkillCastTest, PetrifiedDefenderIsAlwaysHitNeverBlockedAndNeverHealed) {
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::PETRIFIED, 3));
  battle.tables.AddSkill(Skill(20, T::FRIEND_ALL_MULTI, 100));
  const HeroRecord blind = Blind(1);
  HeroRecord wall = Hero(1, 100, 10000);
  wall.attr[HEROATTRTYPE::BLOCK] = 1000;
  Start({blind, Hero(2)}, {wall});
  battle.Peer(1).AddBuff(&battle.Peer(1), 30);
  battle.Mark();
  Cast(1);
  auto hits = battle.PacksOf(FIGHTCMD::SUBHP);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FALSE(DataOf<SubHpData>(hits[0]).is_gedang);
  EXPECT_EQ(DataOf<SubHpData>(hits[0]).sub_hp, 100);
  EXPECT_EQ(battle.Draws(), 3);

  // The second half puts the same buff on a hurt friend. Position 1, which has lost nothing, still
  // gets a heal pack, while the petrified position 2 gets none.
  battle.Our(2).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Our(2).AddBuff(&battle.Our(2), 30);
  battle.Mark();
  Cast(20);
  auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(heals[0].id, 1);
}

// The caster's record names its partner by hero id, but the release pack carries the id the
// fighter has in the battle, so 102 becomes 2. Once the partner is dead the skill is still
// released and the pack says 0.
TEST_F(SkillCastTest, MorlballReleaseNamesTheLivingPartner) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::MORLBALL));
  HeroRecord caster = Hero(1);
  caster.partner_id = 102;  // the hero id of the fighter at position 2
  Start({caster, Hero(2)});
  battle.Our(1).SetAnger(8, true);
  battle.Mark();
  Cast(20);
  EXPECT_EQ(DataOf<ReleaseSkillData>(battle.PacksOf(FIGHTCMD::RELEASESKILL).at(0)).partner_id, 2);
  battle.Our(2).Die();
  battle.Mark();
  Cast(20);
  EXPECT_EQ(DataOf<ReleaseSkillData>(battle.PacksOf(FIGHTCMD::RELEASESKILL).at(0)).partner_id, 0);
}

// The skill is cast without being paid for: anger stays at 4, and no loss pack is sent for the
// amount that was not taken.
TEST_F(SkillCastTest, AngerLossImmunityKeepsTheAngerSkillsPrice) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::ANGER));
  battle.tables.AddSpecial(Trait(601, SPECIALTYPE::IMMUNE_LOSE_ANGER));
  HeroRecord stoic = Hero(1);
  stoic.special = std::vector<int>{601};
  Start({stoic});
  battle.Our(1).SetAnger(4, true);
  battle.Mark();
  Cast(20);
  EXPECT_EQ(battle.Our(1).GetAnger(), 4);
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::SUBANGER).empty());
}

// Repeats the expected rolls by hand for several seeds and compares damage, flags and draw count.
// Crit and block stand at 500 of 1000 and both buffs at 50 of 100, so the outcomes vary with the
// seed.
TEST_F(SkillCastTest, HitRollsAndDamageChancesDrawInTheirFixedOrder) {
  HeroRecord caster = Hero(1);
  caster.attr[HEROATTRTYPE::CRIT] = 500;
  caster.attr[HEROATTRTYPE::CRIT_DMG] = 1000;
  HeroRecord defender = Hero(1, 100, 10000);
  defender.attr[HEROATTRTYPE::BLOCK] = 500;
  for (double seed : {1.0, 7.0, 42.0, 123456.0, 99991.0, 31337.0, 2024.0, 5.0}) {
    SkillTestBattle b(seed);
    b.tables.AddBuff(BuffOf(30, BUFFTYPE::DOUBLE_DMG, 9, 1, 50));
    b.tables.AddBuff(BuffOf(31, BUFFTYPE::DEATH_KILL, 9, 1, 50));
    b.Start({caster}, {defender});
    b.Our(1).AddBuff(&b.Our(1), 30);
    b.Our(1).AddBuff(&b.Our(1), 31);
    // A copy of the generator, taken before the cast: it yields the same numbers without advancing
    // the battle's own.
    Random probe = b.Rng();
    probe.random(1000);  // hit, always
    const bool crit = probe.random(1000) <= 500;
    const bool block = probe.random(1000) <= 500;
    // Block halves and crit doubles, so a blocked crit is 100 x 0.5 x 2 = 100. The double-damage
    // roll then makes it 200, and the death blow replaces whatever was reached with the defender's
    // full 10000 HP. Its roll comes last and is made even when the damage was not doubled.
    double damage = 100 * (block ? 0.5 : 1) * (crit ? 2 : 1);
    if (probe.random(100) <= 50) damage *= 2;
    if (probe.random(100) <= 50) damage = 10000;
    b.Mark();
    SkillCommand cmd(b.Our(1), 1);
    SkillController::DoSkillCommand(cmd, b.Roles(), true);
    const auto hit = DataOf<SubHpData>(b.PacksOf(FIGHTCMD::SUBHP).at(0));
    EXPECT_EQ(hit.sub_hp, damage) << "seed " << seed;
    EXPECT_EQ(hit.is_crit, crit) << "seed " << seed;
    EXPECT_EQ(hit.is_gedang, block) << "seed " << seed;
    // Equal counts show that the cast made no roll beyond the five listed above.
    EXPECT_EQ(b.Rng().Count(), probe.Count()) << "seed " << seed;
  }
}

// After a miss neither crit nor block is rolled: the second draw is already the chance of the
// defender's MISS_HEAL. The heal is a share of the defender's own attack of 300, and its pack
// names buff 30 as the source.
TEST_F(SkillCastTest, MissedHitDrawsTheMissHealNext) {
  const HeroRecord blind = Blind(1);
  for (double seed : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
    SkillTestBattle b(seed);
    b.tables.AddBuff(BuffOf(30, BUFFTYPE::MISS_HEAL, 9, 1, 50));
    b.Start({blind}, {Hero(1, 300)});
    b.Peer(1).AddBuff(&b.Peer(1), 30);
    b.Peer(1).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
    Random probe = b.Rng();
    probe.random(1000);
    const bool heals = probe.random(100) <= 50;
    b.Mark();
    SkillCommand cmd(b.Our(1), 1);
    SkillController::DoSkillCommand(cmd, b.Roles(), true);
    auto packs = b.PacksOf(FIGHTCMD::ADDHP);
    ASSERT_EQ(packs.size(), heals ? 1u : 0u) << "seed " << seed;
    if (heals) {
      EXPECT_EQ(DataOf<AddHpData>(packs[0]).add_hp, 150);  // ceil(300 x 50 / 100)
      EXPECT_EQ(DataOf<AddHpData>(packs[0]).id, 30);
    }
    // Two draws in each case, whether the heal came or not.
    EXPECT_EQ(b.Rng().Count(), probe.Count());
  }
}

// All three buffs sit on the defender, but two of them act on the attacker: one reflects damage to
// it and one heals it. The attacker loses 500 HP beforehand, ahead of the mark.
TEST_F(SkillCastTest, DefenderBuffsReactToDamagingHits) {
  battle.tables.AddBuff(BuffOf(30, BUFFTYPE::BOOM, 3, 1, 500, 0, 0, 1));                 // 100 x 500 / 1000
  battle.tables.AddBuff(BuffOf(31, BUFFTYPE::REFLECT, 3, 1, 200, 0, 1, 0));              // 20 of 100
  battle.tables.AddBuff(BuffOf(32, BUFFTYPE::HEAL_CHANGE_GIVE_HP, 3, 1, 0, 300, 0, 1));  // 30 of 100
  Start({Hero(1)}, {Hero(1, 100, 10000)});
  for (int id : {30, 31, 32}) battle.Peer(1).AddBuff(&battle.Our(1), id);
  battle.Our(1).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Mark();
  FollowUp(1);
  std::vector<std::tuple<int, int, double>> hp;  // camp, source, amount
  for (const FightPack& p : battle.Packs()) {
    if (p.cmd == FIGHTCMD::SUBHP) {
      hp.emplace_back(p.camp, DataOf<SubHpData>(p).skill_or_buff, DataOf<SubHpData>(p).sub_hp);
    } else if (p.cmd == FIGHTCMD::ADDHP) {
      hp.emplace_back(p.camp, 0, DataOf<AddHpData>(p).add_hp);
      EXPECT_FALSE(DataOf<AddHpData>(p).id.has_value());  // the caster heal names no source
    }
  }
  const std::vector<std::tuple<int, int, double>> expected = {
      {CAMPTYPE::PEER, SKILL_OR_BUFF::SKILL, 100},  // the hit
      {CAMPTYPE::PEER, SKILL_OR_BUFF::BUFF, 50},    // the bomb goes off on the living defender
      {CAMPTYPE::OUR, SKILL_OR_BUFF::BUFF, 20},     // reflection at the cast finish
      {CAMPTYPE::OUR, 0, 30}};                      // then the heal from the defender's buff
  // Compares the order as well as the amounts, so moving one reaction ahead of another fails here.
  EXPECT_EQ(hp, expected);
  // The bomb is used up when it goes off, well before its 3 rounds are over.
  EXPECT_EQ(BuffCountOf(battle.Peer(1), 30), 0);
}

}  // namespace
}  // namespace fight::test
