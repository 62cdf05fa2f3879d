/*
 * Checks the life of a buff on its holder: the grant, the ticks, the countdown and the removal,
 * along with the queries that combat makes on the holder's list. The tests fill the tables, call
 * Start and let Grant put buffs of the caster on the first enemy. Two clocks then run apart:
 * ActionBeginUpdate on the holder's manager plays the ticks, and UpdateSelfCastBuff on the caster
 * counts the time down. Mark cuts the log, so that the packs and random draws checked afterwards
 * belong to the step under test.
 */
#include <gtest/gtest.h>

#include "SkillTestBattle.h"
#include "fight/BattleDataError.h"

namespace fight::test {
namespace {

namespace B = BUFFTYPE;

// Our(1) is the caster with attack 400 (so a factor of 30 gives 120 per tick), Our(2) and the
// enemies are plain fighters.
class BuffTest : public ::testing::Test {
 protected:
  void Start() { battle.Start({Hero(1, 400), Hero(2)}, {Hero(1), Hero(2)}); }
  HeroController& Caster() { return battle.Our(1); }
  HeroController& Holder() { return battle.Peer(1); }
  std::shared_ptr<Buff> Grant(int buff_id) { return Holder().AddBuff(&Caster(), buff_id); }
  // Covers what buffs add and not the fighter's own value, so it reads 0 when no buff contributes.
  double Sum(HeroController& role, int attr) { return role.GetBuffMgr().GetAddAttrValue(attr); }
  SkillTestBattle battle;
};

// The attach stores 400 x 30 / 100 = 120. Three stacks make it 360 in a single hit, which leaves
// 640 of 1000 hp.
TEST_F(BuffTest, PoisonTicksItsStoredAmountTimesOverlay) {
  battle.tables.AddBuff(BuffOf(10, B::POISONING, 3, 3, 30, 0, 0, 1));
  Start();
  for (int i = 0; i < 3; ++i) Grant(10);
  battle.Mark();
  Holder().GetBuffMgr().ActionBeginUpdate();
  auto hits = battle.PacksOf(FIGHTCMD::SUBHP);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(DataOf<SubHpData>(hits[0]).sub_hp, 360);
  EXPECT_EQ(DataOf<SubHpData>(hits[0]).skill_or_buff, SKILL_OR_BUFF::BUFF);
  EXPECT_EQ(Holder().GetCurrentHp(), 640);
}

TEST_F(BuffTest, CritTickScalesByCasterCritDamage) {
  battle.tables.AddBuff(BuffOf(10, B::POISONING_CRIT, 3, 1, 30, 0, 0, 1));
  HeroRecord caster = Hero(1, 400);
  caster.attr[HEROATTRTYPE::CRIT] = 1000;
  // Adds to a base of 1000, which gives the 1500 in the sum below.
  caster.attr[HEROATTRTYPE::CRIT_DMG] = 500;
  battle.Start({caster}, {Hero(1)});
  Grant(10);
  battle.Mark();
  Holder().GetBuffMgr().ActionBeginUpdate();
  auto hits = battle.PacksOf(FIGHTCMD::SUBHP);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(DataOf<SubHpData>(hits[0]).sub_hp, 180);  // ceil(120 x 1500 / 1000)
  EXPECT_TRUE(DataOf<SubHpData>(hits[0]).is_crit);
  // The crit is rolled even with CRIT at 1000, so the tick uses up one random number.
  EXPECT_EQ(battle.Draws(), 1);
}

TEST_F(BuffTest, HealOverTimeHealsWithTheAmountItsAttachComputed) {
  // RECOVER and RECOVERY are one kind: the attach stores the heal and the tick gives it.
  static_assert(B::RECOVER == B::RECOVERY);
  battle.tables.AddBuff(BuffOf(10, B::RECOVER, 3, 1, 30, 0, 1, 0));
  Start();
  // Leaves the holder room for the full heal of 400 x 30 / 100 = 120.
  Hurt(Holder(), 500);
  Grant(10);
  battle.Mark();
  Holder().GetBuffMgr().ActionBeginUpdate();
  auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(DataOf<AddHpData>(heals[0]).add_hp, 120);
  EXPECT_EQ(battle.Draws(), 1);
}

// A heal that is blocked must not roll either. A stray draw would shift the random sequence and
// change the outcome of later rolls in the battle.
TEST_F(BuffTest, HealOverTimeSkipsHeldOrPetrifiedHolderWithoutDraw) {
  battle.tables.AddBuff(BuffOf(10, B::RECOVER, 3, 1, 30, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(11, B::LOCK_HEAL, 3));
  battle.tables.AddBuff(BuffOf(12, B::PETRIFIED, 3));
  for (int lock : {11, 12}) {
    // Starts a fresh battle for each lock, so the first lock is not still on the holder in the
    // second pass. The table entries stay in place.
    Start();
    Hurt(Holder(), 500);
    Grant(10);
    Grant(lock);
    battle.Mark();
    Holder().GetBuffMgr().ActionBeginUpdate();
    EXPECT_TRUE(battle.PacksOf(FIGHTCMD::ADDHP).empty()) << lock;
    EXPECT_EQ(battle.Draws(), 0) << lock;
  }
}

// All grants of one id share a single record. Its contribution follows the overlay, 100, 200 and
// then 300, and the fourth grant adds nothing more because the maximum is 3.
TEST_F(BuffTest, OverlayRisesToItsMaximumAndEveryGrantResetsTime) {
  battle.tables.AddBuff(BuffOf(10, B::ATK_CHANGE, 2, 3, 100, 0, 1, 0));
  Start();
  const int expected_overlay[] = {1, 2, 3, 3};
  for (int overlay : expected_overlay) {
    auto buff = Grant(10);
    EXPECT_EQ(buff->GetOverlay(), overlay);
    EXPECT_EQ(buff->GetBuffTime(), 2);
    EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 100 * overlay);
  }
  EXPECT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
}

// With a caster attack of 1000, a parameter of 100 is worth 100 attack per stack, up to 300 at
// three stacks. The same kind with a maximum overlay of 1 is turned away, leaving neither a record
// nor a pack.
TEST_F(BuffTest, AttackBonusByCasterAttackGrowsPerStackAndIsRefusedAtOverlayOne) {
  battle.tables.AddBuff(BuffOf(10, B::INC_DAMAGE_BY_ATK, 3, 3, 100, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(11, B::INC_DAMAGE_BY_ATK, 3, 1, 100, 0, 1, 0));
  battle.Start({Hero(1, 1000), Hero(2)}, {Hero(1)});
  for (double bonus : {100, 200, 300, 300}) {
    battle.Our(2).AddBuff(&battle.Our(1), 10);
    EXPECT_EQ(Sum(battle.Our(2), HEROATTRTYPE::ATK), bonus);
  }
  battle.Mark();
  battle.Peer(1).AddBuff(&battle.Our(1), 11);
  EXPECT_TRUE(battle.Peer(1).GetBuffMgr().Buffs().empty());
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::ADDBUFF).empty());
}

// A duration of 0 means that the effect happens during the attach. No ADDBUFF is sent and no
// record is kept, but the REMOVEBUFF still goes out.
TEST_F(BuffTest, InstantBuffsActAtAttachAndLeaveOnlyTheirRemoval) {
  battle.tables.AddBuff(BuffOf(10, B::ANGER_CHANGE, 0, 1, 2));
  battle.tables.AddBuff(BuffOf(11, B::DISPEL, 0));
  battle.tables.AddBuff(BuffOf(12, B::ATK_CHANGE, 2, 1, 100, 0, /*is_remove*/ 1, 0));
  battle.tables.AddBuff(BuffOf(13, B::DEF_CHANGE, 2, 1, 100, 0, 0, 1));
  Start();
  const double anger = Holder().GetAnger();
  Grant(10);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::ADDANGER, FIGHTCMD::REMOVEBUFF}));
  EXPECT_EQ(Holder().GetAnger(), anger + 2);
  EXPECT_TRUE(Holder().GetBuffMgr().Buffs().empty());

  Grant(12);
  Grant(13);
  battle.Mark();
  Grant(11);
  auto removed = battle.PacksOf(FIGHTCMD::REMOVEBUFF);
  ASSERT_EQ(removed.size(), 2u);
  // Only 12 has is_remove set, so 13 outlives the dispel. The dispelled buff is reported before
  // the dispel reports its own end.
  EXPECT_EQ(DataOf<BuffIdData>(removed[0]).buff_id, 12);
  EXPECT_EQ(DataOf<BuffIdData>(removed[1]).buff_id, 11);
  ASSERT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
  EXPECT_EQ(Holder().GetBuffMgr().Buffs()[0]->GetBuffId(), 13);
}

// Time is counted in acts of the caster, whoever holds the buff. With a duration of 2 the first
// act is free, the second leaves 1 and the third ends the buff.
TEST_F(BuffTest, CountDownFollowsTheCasterAndRemovesAtZero) {
  battle.tables.AddBuff(BuffOf(10, B::ATK_CHANGE, 2, 1, 100, 0, 1, 0));
  Start();
  Grant(10);
  Caster().UpdateSelfCastBuff();  // the act of the grant only clears the new flag
  battle.Mark();
  Caster().UpdateSelfCastBuff();
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::BUFFCHANGE}));
  EXPECT_EQ(DataOf<BuffChangeData>(battle.Packs()[0]).buff_count, 1);
  battle.Mark();
  Caster().UpdateSelfCastBuff();
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::BUFFCHANGE, FIGHTCMD::REMOVEBUFF}));
  EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 0);
  // The caster lets go of the expired buff, so later acts no longer count it down.
  EXPECT_TRUE(Caster().GetSelfCastBuffs().empty());
  // The expired record stays in the holder's list, inert but counted.
  ASSERT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
  EXPECT_TRUE(Holder().GetBuffMgr().HasBuff());
  EXPECT_EQ(Holder().GetBuffMgr().GetBuffCountByEffect(B::ATK_CHANGE), 1);
}

// Granting an expired buff again wakes the old record instead of adding a second one. With a
// maximum overlay of 1 the stack cannot grow, and the attribute bonus that the expiry took away
// does not come back, although the grant is announced.
TEST_F(BuffTest, RevivedNonStackingAttributeBuffCountsDownWithoutEffect) {
  battle.tables.AddBuff(BuffOf(10, B::ATK_CHANGE, 1, 1, 100, 0, 1, 0));
  Start();
  Grant(10);
  Caster().UpdateSelfCastBuff();
  Caster().UpdateSelfCastBuff();
  ASSERT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 0);
  battle.Mark();
  Grant(10);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::ADDBUFF, FIGHTCMD::BUFFCHANGE}));
  EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 0);
  EXPECT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
}

// Once the same caster has granted the buff a second time, each of its acts passes over the buff
// twice. The refresh sets the time back to 3: the next act clears the new flag and counts to 2,
// and the one after it counts through 1 to 0. An expired buff then reads -1.
TEST_F(BuffTest, RefreshBySameCasterCountsDownTwicePerAct) {
  battle.tables.AddBuff(BuffOf(10, B::ATK_CHANGE, 3, 1, 100, 0, 1, 0));
  Start();
  auto buff = Grant(10);
  Caster().UpdateSelfCastBuff();
  Caster().UpdateSelfCastBuff();
  ASSERT_EQ(buff->GetBuffTime(), 2);
  Grant(10);  // a later act of the same caster, while still active
  Caster().UpdateSelfCastBuff();
  EXPECT_EQ(buff->GetBuffTime(), 2);
  Caster().UpdateSelfCastBuff();
  EXPECT_EQ(buff->GetBuffTime(), -1);
}

// A refused buff is not announced and does not enter the holder's list, yet its -200 applies and
// the caster counts it down like any other. Its end takes the contribution back.
TEST_F(BuffTest, ImmuneHolderRefusesCleanableBuffThatStillCountsDownWithItsContribution) {
  battle.tables.AddBuff(BuffOf(10, B::IMMUNE, 9, 1, 0, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(11, B::ATK_CHANGE, 2, 1, -200, 0, 0, 1));
  Start();
  // The holder is its own caster here, so the acts of Caster() below count down only buff 11 and
  // the pack counts stay clear.
  Holder().AddBuff(&Holder(), 10);
  battle.Mark();
  Grant(11);
  EXPECT_TRUE(battle.PacksOf(FIGHTCMD::ADDBUFF).empty());
  EXPECT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
  EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), -200);
  for (int act = 0; act < 3; ++act) Caster().UpdateSelfCastBuff();
  // Of the three acts the first only clears the new flag, so two report a change and the last of
  // them also removes the buff.
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::BUFFCHANGE).size(), 2u);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::REMOVEBUFF).size(), 1u);
  EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 0);
}

TEST_F(BuffTest, ShieldAbsorbsUntilDrained) {
  battle.tables.AddBuff(BuffOf(10, B::SHIELD, 3, 1, 75, 0, 1, 0));  // 400 x 75 / 100 = 300
  Start();
  auto shield = Grant(10);
  battle.Mark();
  Hurt(Holder(), 200);
  EXPECT_EQ(DataOf<AbsorbData>(battle.PacksOf(FIGHTCMD::ABSORB).at(0)).num, 200);
  EXPECT_EQ(shield->GetNum(), 100);
  battle.Mark();
  Hurt(Holder(), 150);
  // The shield has 100 points left for a hit of 150. It reports its removal first, then the 100
  // absorbed, and the remaining 50 reach the hp.
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::REMOVEBUFF, FIGHTCMD::ABSORB, FIGHTCMD::SUBHP}));
  EXPECT_EQ(DataOf<AbsorbData>(battle.PacksOf(FIGHTCMD::ABSORB).at(0)).num, 100);
  EXPECT_EQ(DataOf<SubHpData>(battle.PacksOf(FIGHTCMD::SUBHP).at(0)).sub_hp, 50);
  EXPECT_TRUE(Holder().GetBuffMgr().Buffs().empty());
}

// The roll comes whether or not the gain can be given. Checking the lock first and skipping the
// roll would save a draw and shift later random results.
TEST_F(BuffTest, GetAngerDrawsEvenWhenTheGainIsLocked) {
  battle.tables.AddBuff(BuffOf(10, B::GET_ANGER, 3, 1, 1000, 1, 1, 0));
  battle.tables.AddBuff(BuffOf(11, B::LOCK_ANGER_INC, 3));
  Start();
  Grant(10);
  Grant(11);
  const double anger = Holder().GetAnger();
  battle.Mark();
  Holder().GetBuffMgr().CheckGetAngerBuff();
  EXPECT_EQ(battle.Draws(), 1);
  EXPECT_EQ(Holder().GetAnger(), anger);
}

// A death clears the list and sends one removal for each buff. The caster's countdown must pass
// over these buffs too, or it would report changes on a dead fighter.
TEST_F(BuffTest, HolderKilledByItsTickLosesEveryBuffAndCountsNoMore) {
  battle.tables.AddBuff(BuffOf(10, B::POISONING, 3, 1, 1000, 0, 0, 1));  // 4000 a tick
  battle.tables.AddBuff(BuffOf(11, B::DEF_CHANGE, 3, 1, 100, 0, 1, 0));
  Start();
  Grant(10);
  Grant(11);
  battle.Mark();
  Holder().GetBuffMgr().ActionBeginUpdate();
  EXPECT_TRUE(Holder().IsDead());
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::REMOVEBUFF).size(), 2u);
  battle.Mark();
  for (int act = 0; act < 3; ++act) Caster().UpdateSelfCastBuff();
  EXPECT_TRUE(battle.Packs().empty());
}

TEST_F(BuffTest, UnknownBuffIdIsBattleDataError) {
  Start();
  try {
    Grant(999);
    // Reached only if the grant did not throw; otherwise the missing exception would go unnoticed.
    FAIL() << "no error";
  } catch (const BattleDataError& e) {
    // The text is compared as a whole, id included, so a change of wording breaks this test.
    EXPECT_STREQ(e.what(), "unknow buff id:999");
  }
}

// --- the holder's list ---

TEST_F(BuffTest, ShieldsAbsorbOldestFirstAndOneDrainedByTheExactRestStays) {
  battle.tables.AddBuff(BuffOf(10, B::SHIELD, 3, 1, 50, 0, 1, 0));  // 200
  battle.tables.AddBuff(BuffOf(11, B::SHIELD, 3, 1, 75, 0, 1, 0));  // 300
  Start();
  Grant(10);
  auto second = Grant(11);
  battle.Mark();
  // The older shield gives its 200 and is removed, and the second adds 50 and keeps 250. Both
  // shares are reported in one ABSORB pack, and the SUBHP pack follows even though its damage is
  // 0.
  Hurt(Holder(), 250);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::REMOVEBUFF, FIGHTCMD::ABSORB, FIGHTCMD::SUBHP}));
  EXPECT_EQ(DataOf<AbsorbData>(battle.PacksOf(FIGHTCMD::ABSORB)[0]).num, 250);
  EXPECT_EQ(DataOf<SubHpData>(battle.PacksOf(FIGHTCMD::SUBHP)[0]).sub_hp, 0);
  EXPECT_EQ(second->GetNum(), 250);
  battle.Mark();
  Hurt(Holder(), 250);  // drained by exactly the rest: stays with 0 points
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::ABSORB, FIGHTCMD::SUBHP}));
  EXPECT_EQ(Holder().GetBuffMgr().Buffs().size(), 1u);
  battle.Mark();
  // The shield with 0 points is still listed but takes no part: nothing is absorbed and it is not
  // removed now either.
  Hurt(Holder(), 100);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::SUBHP}));
}

// The poison tick of 300 uses up the 200 of the shield, and 100 get through. The shield leaves the
// list while it is being walked, so the burning record right after the poison gets no turn and its
// 40 are missing.
TEST_F(BuffTest, TickThatDrainsAnEarlierShieldSkipsTheNextRecordThisAct) {
  battle.tables.AddBuff(BuffOf(10, B::SHIELD, 3, 1, 50, 0, 1, 0));     // 200
  battle.tables.AddBuff(BuffOf(11, B::POISONING, 3, 1, 75, 0, 0, 1));  // 300
  battle.tables.AddBuff(BuffOf(12, B::BURNING, 3, 1, 10, 0, 0, 1));    // 40
  Start();
  Grant(10);
  Grant(11);
  Grant(12);
  battle.Mark();
  Holder().GetBuffMgr().ActionBeginUpdate();
  auto hits = battle.PacksOf(FIGHTCMD::SUBHP);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(DataOf<SubHpData>(hits[0]).sub_hp, 100);
}

TEST_F(BuffTest, CleanTakesOutExpiredCleanableRecords) {
  battle.tables.AddBuff(BuffOf(10, B::DEF_CHANGE, 1, 2, -100, 0, 0, 1));
  Start();
  Grant(10);
  Grant(10);
  Caster().UpdateSelfCastBuff();
  Caster().UpdateSelfCastBuff();
  Caster().UpdateSelfCastBuff();
  ASSERT_EQ(Holder().GetBuffMgr().Buffs().at(0)->GetBuffTime(), -1);
  EXPECT_TRUE(Holder().GetBuffMgr().HasDebuff());
  // The count adds up stacks and not records, and expiry does not lower it: the one record still
  // counts as 2.
  EXPECT_EQ(Holder().GetBuffMgr().GetBuffCountByEffect(B::DEF_CHANGE), 2);
  battle.Mark();
  Holder().GetBuffMgr().Refine();
  // The expiry has already sent a removal for this record, and taking it out of the list sends
  // another.
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::REMOVEBUFF}));
  EXPECT_FALSE(Holder().GetBuffMgr().HasDebuff());
}

// The amount comes from the caller and not from the table, whose factor is 0. A second grant adds
// up, 50 + 80 = 130, and is reported as a change rather than a new buff.
TEST_F(BuffTest, NumberedGrantAddsToAnExcessHealShield) {
  battle.tables.AddBuff(BuffOf(10, B::EXCESSIVE_HEAL_SHIELD, 3, 1, 0, 0, 1, 0));
  Start();
  Holder().AddBuffByIdNum(&Caster(), 10, 50);
  battle.Mark();
  auto shield = Holder().AddBuffByIdNum(&Caster(), 10, 80);
  EXPECT_EQ(shield->GetNum(), 130);
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::BUFFCHANGE}));
}

TEST_F(BuffTest, ListQueriesPickTheFirstOfEqualRecords) {
  battle.tables.AddBuff(BuffOf(10, B::BOOM, 3, 1, 100, 0, 0, 1));
  battle.tables.AddBuff(BuffOf(11, B::BOOM, 3, 1, 100, 0, 0, 1));
  battle.tables.AddBuff(BuffOf(12, B::MISS_HEAL, 3, 1, 30, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(13, B::MISS_HEAL, 3, 1, 30, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(14, B::REBORN, 3, 1, 30, 0, 1, 0));
  battle.tables.AddBuff(BuffOf(15, B::REBORN, 3, 1, 50, 0, 1, 0));
  Start();
  for (int id = 10; id <= 15; ++id) Grant(id);
  BuffManager& list = Holder().GetBuffMgr();
  // This pair is the factor and then the buff id; GetRebornHealFactor returns the id first.
  EXPECT_EQ(list.GetMissHealBuffFactor(), (std::pair<int, int>{30, 12}));
  battle.Mark();
  list.GetBoomDamage(1, CAMPTYPE::OUR);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::SUBHP).size(), 1u);
  EXPECT_EQ(DataOf<BuffIdData>(battle.PacksOf(FIGHTCMD::REMOVEBUFF).at(0)).buff_id, 10);
  // Each call uses up one record, the oldest first even though the later one heals more. An empty
  // result is a pair of zeros.
  EXPECT_EQ(list.GetRebornHealFactor(), (std::pair<int, int>{14, 30}));
  EXPECT_EQ(list.GetRebornHealFactor(), (std::pair<int, int>{15, 50}));
  EXPECT_EQ(list.GetRebornHealFactor(), (std::pair<int, int>{0, 0}));
}

// Removal by id takes back the attribute contribution and reports it once. An id that is not in
// the list gives false and sends nothing.
TEST_F(BuffTest, RemoveByIdEmitsOneRemovalPack) {
  battle.tables.AddBuff(BuffOf(10, B::ATK_CHANGE, 3, 1, 100, 0, 1, 0));
  Start();
  Grant(10);
  battle.Mark();
  EXPECT_TRUE(Holder().GetBuffMgr().RemoveBuff(10));
  EXPECT_EQ(battle.Cmds(), (std::vector<int>{FIGHTCMD::REMOVEBUFF}));
  EXPECT_EQ(Sum(Holder(), HEROATTRTYPE::ATK_PERCENT), 0);
  battle.Mark();
  EXPECT_FALSE(Holder().GetBuffMgr().RemoveBuff(10));
  EXPECT_TRUE(battle.Packs().empty());
}

struct ContributionCase {
  int effect;
  // Pairs of attribute id and expected sum. Attributes that are not named must stay at 0, so an
  // empty list stands for a kind that changes none.
  std::vector<std::pair<int, double>> sums;  // p1 10, p2 3 at overlay 2
};

class ContributionTest : public BuffTest, public ::testing::WithParamInterface<ContributionCase> {};

TEST_P(ContributionTest, AttributeKindsAddTheirParametersTimesOverlay) {
  const ContributionCase& c = GetParam();
  battle.tables.AddBuff(BuffOf(10, c.effect, 3, 2, 10, 3, 1, 0));
  Start();
  Grant(10);
  Grant(10);
  // Walks the whole range of ids, from 1 up to and including COUNT, so that a contribution to a
  // wrong attribute is caught as well as a missing one.
  for (int attr = 1; attr <= HEROATTRTYPE::COUNT; ++attr) {
    double expected = 0;
    for (const auto& [id, sum] : c.sums) {
      if (id == attr) expected = sum;
    }
    EXPECT_EQ(Sum(Holder(), attr), expected) << "effect " << c.effect << " attribute " << attr;
  }
  // One call removes the record with both stacks, so every sum must fall back to 0 at once.
  Holder().GetBuffMgr().RemoveBuff(10);
  for (int attr = 1; attr <= HEROATTRTYPE::COUNT; ++attr) EXPECT_EQ(Sum(Holder(), attr), 0);
}

namespace A = HEROATTRTYPE;
// A sum of 20 comes from the first parameter and 6 from the second, which shows for the mixed
// kinds which parameter feeds which attribute. HEAL_CHANGE_GIVE_HP feeds BE_HEAL and not HEAL.
INSTANTIATE_TEST_SUITE_P(
    TableOfKinds, ContributionTest,
    ::testing::Values(
        ContributionCase{B::ATK_CHANGE, {{A::ATK_PERCENT, 20}}},
        ContributionCase{B::DEF_CHANGE, {{A::DEF_PERCENT, 20}}},
        ContributionCase{B::HP_CHANGE, {{A::HP_PERCENT, 20}}},
        ContributionCase{B::DMG_CHANGE, {{A::INC_DMG, 20}, {A::DEC_DMG, 6}}},
        ContributionCase{B::CRIT_CHANGE, {{A::CRIT, 20}}},
        ContributionCase{B::DEC_CRIT_CHANGE, {{A::DEC_CRIT, 20}}},
        ContributionCase{B::HIT_CHANGE, {{A::HIT, 20}}}, ContributionCase{B::MISS_CHANGE, {{A::MISS, 20}}},
        ContributionCase{B::CRIT_DMG_CHANGE, {{A::CRIT_DMG, 20}}},
        ContributionCase{B::DEC_CRIT_DMG_CHANGE, {{A::DEC_CRIT_DMG, 20}}},
        ContributionCase{B::BLOCK_CHANGE, {{A::BLOCK, 20}}},
        ContributionCase{B::DIS_BLOCK_CHANGE, {{A::DIS_BLOCK, 20}}},
        ContributionCase{B::STRONG, {{A::DEC_CRIT, 20}, {A::BLOCK, 20}, {A::DEC_DMG, 6}, {A::MISS, 6}}},
        ContributionCase{B::SMARTER,
                         {{A::DEC_CRIT, 20}, {A::DEC_DMG, 20}, {A::DEC_CRIT_DMG, 6}, {A::MISS, 6}}},
        ContributionCase{B::HEAL_CHANGE, {{A::HEAL, 20}}},
        ContributionCase{B::BE_HEAL_CHANGE, {{A::BE_HEAL, 20}}},
        ContributionCase{B::HEAL_CHANGE_GIVE_HP, {{A::BE_HEAL, 20}}},
        ContributionCase{B::POISON_DMG_CHANGE, {{A::INC_POISON, 20}}},
        ContributionCase{B::POISON_DEF_CHANGE, {{A::DEC_POISON, 20}}},
        ContributionCase{B::BURNING_DMG_CHANGE, {{A::INC_BURN, 20}}},
        ContributionCase{B::BURNING_DEF_CHANGE, {{A::DEC_BURN, 20}}},
        ContributionCase{B::CRIT_AND_CRIT_DAMAGE_CHANGE, {{A::CRIT, 20}, {A::CRIT_DMG, 6}}},
        ContributionCase{B::POISONING, {}}, ContributionCase{B::SHIELD, {}}));

TEST_F(BuffTest, ReactionQueriesCombineActiveRecords) {
  battle.tables.AddBuff(BuffOf(10, B::REFLECT, 3, 1, 200));
  battle.tables.AddBuff(BuffOf(11, B::REFLECT, 3, 1, 150));
  battle.tables.AddBuff(BuffOf(12, B::DOUBLE_DMG, 3, 1, 30));
  battle.tables.AddBuff(BuffOf(13, B::DOUBLE_DMG, 3, 1, 60));
  battle.tables.AddBuff(BuffOf(14, B::HEAL_CHANGE_GIVE_HP, 3, 1, 0, 250));
  battle.tables.AddBuff(BuffOf(15, B::INC_DAMAGE_BY_EFFECT, 3, 1, B::POISONING, 40));
  battle.tables.AddBuff(BuffOf(16, B::POISONING, 3, 3, 1, 0, 0, 1));
  Start();
  for (int id = 10; id <= 16; ++id) Grant(id);
  // The loop has granted 16 once already, so this brings the poison to two stacks.
  Grant(16);
  BuffManager& list = Holder().GetBuffMgr();
  // 101 x 200 / 1000 = 20.2 gives 21, and 101 x 150 / 1000 = 15.15 gives 16. Rounding the sum
  // instead would give 36 rather than 37.
  EXPECT_EQ(list.GetReflectBuffDamage(101), 21 + 16);  // each rounded up, then summed
  // The highest rate counts; 30 and 60 are not added up.
  EXPECT_EQ(list.GetDoubleDamageBuffRate(), 60);
  // Uses the second parameter per thousand: 101 x 250 / 1000 = 25.25, rounded up.
  EXPECT_EQ(list.GetBuffHealByDamage(101), 26);
  // The first parameter of buff 15 names the effect to look for, and the second is paid for each
  // stack of it on the holder.
  EXPECT_EQ(list.GetDecDmgByEffect(), 2 * 40);  // two poison stacks
  // The same 80 enters the attribute table with a negative sign, as a lowered damage reduction.
  EXPECT_EQ(Holder().GetAttrTable().DEC_DMG, -80);
}

}  // namespace
}  // namespace fight::test
