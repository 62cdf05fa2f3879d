/*
 * Checks what traits do to their holder, its camp-mates and its enemies by playing very small
 * battles. A test first puts its trait, skill and buff rows into the tables, then calls Start,
 * which builds a new controller and files the fighters' traits. After that it either runs a real
 * cast or step, or calls one trigger, notification or query directly. Results are read from
 * attributes, buff lists and the packs queued since the last Mark, so setup that would add packs
 * or draws has to come before that Mark. Where chance matters, a copy of the battle's generator
 * predicts the draws.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SkillTestBattle.h"
#include "fight/AttrTable.h"
#include "fight/SkillCommand.h"
#include "fight/SkillController.h"
#include "fight/StuntType.h"

namespace fight::test {
namespace {

namespace S = SPECIALTYPE;
namespace T = TARGET_TYPE;

// Takes the record by value, so the caller's fighter stays as it was. The order and the duplicates
// of the list are kept, and several tests depend on both.
HeroRecord WithTraits(HeroRecord record, std::vector<int> traits) {
  record.special = std::move(traits);
  return record;
}

// Gives the tests three buffs that last 2. Buff 30 raises attack by 100 and has the remove flag,
// buff 31 lowers defence by 100 and has the clean flag, which makes it the debuff of these tests.
// Buff 32 is a shield whose row holds no amount; the amount comes with the call that adds it.
class TraitTest : public ::testing::Test {
 protected:
  TraitTest() {
    battle.tables.AddBuff(BuffOf(30, BUFFTYPE::ATK_CHANGE, 2, 1, 100, 0, 1, 0));
    battle.tables.AddBuff(BuffOf(31, BUFFTYPE::DEF_CHANGE, 2, 1, -100, 0, 0, 1));
    battle.tables.AddBuff(BuffOf(32, BUFFTYPE::EXCESSIVE_HEAL_SHIELD, 2, 1, 0, 0, 1, 0));
  }
  // Counts list entries whether or not they are still active, so an expired buff that stays listed
  // is counted too. The comparison adds 1 for a match and 0 otherwise.
  int BuffCount(HeroController& role, int buff_id) {
    int count = 0;
    for (const auto& buff : role.GetBuffMgr().Buffs()) count += buff->GetBuffId() == buff_id;
    return count;
  }
  SkillTestBattle battle;
};

// Three traits replace skill 1, by 2, 3 and 4. Trait 602 has the greatest id, so 3 is expected in
// both orders. Trait 600 names the greatest replacement and comes last in the first order, which
// shows that neither of these decides.
TEST_F(TraitTest, OnlyTheGreatestSkillReplacementIsFiled) {
  battle.tables.AddSpecial(Trait(601, S::REPLACE_SKILL_ALL, 1, 2));
  battle.tables.AddSpecial(Trait(602, S::REPLACE_SKILL_ALL, 1, 3));
  battle.tables.AddSpecial(Trait(600, S::REPLACE_SKILL_ALL, 1, 4));
  for (auto order : {std::vector<int>{601, 602, 600}, std::vector<int>{602, 600, 601}}) {
    battle.Start({WithTraits(Hero(1), order)}, {Hero(1)});
    EXPECT_EQ(battle.Our(1).GetNormalSkillID(), 3);
  }
}

// Two listings of 601 add 50 each to the attack of 100, giving 200. Id 9999 has no row and must
// neither stop the start nor keep the entry after it from acting.
TEST_F(TraitTest, TraitListedTwiceActsTwiceAndUnknownIdsAreSkipped) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ATTR_DURINGFIGHT, HEROATTRTYPE::ATK, 50));
  battle.Start({WithTraits(Hero(1), {601, 9999, 601})}, {Hero(1)});
  EXPECT_EQ(battle.Our(1).GetATK(), 200);
}

// The immunity has to be in force before the opening buffs are handed out, or buff 30 would
// already be on the list when the battle starts.
TEST_F(TraitTest, BuffImmunityRefusesEvenTheOpeningBuffs) {
  battle.tables.AddSpecial(Trait(601, S::IMMUNE_BUFF_DURINGFIGHT));
  HeroRecord hero = WithTraits(Hero(1), {601});
  hero.begining_buffs = std::vector<int>{30};
  battle.Start({hero}, {Hero(1)});
  EXPECT_TRUE(battle.Our(1).GetBuffMgr().Buffs().empty());
  // The peer takes the same buff without trouble, so the refusal below comes from the trait and
  // not from the buff row. Mark follows so that this pack is not counted; a refused buff queues no
  // pack at all.
  battle.Peer(1).AddBuff(&battle.Peer(1), 30);
  battle.Mark();
  battle.Our(1).AddBuff(&battle.Peer(1), 30);
  EXPECT_TRUE(battle.Packs().empty());
}

// Both sides hold the copying trait, so a copy that set off the trait again would go back and
// forth. One entry on each side shows that the chain stops after the first copy.
TEST_F(TraitTest, CopyBuffGivesTheGiverTheSameBuffOnce) {
  battle.tables.AddSpecial(Trait(601, S::TARGET_COPY_BUFF));
  battle.Start({WithTraits(Hero(1), {601})}, {WithTraits(Hero(1), {601})});
  HeroController& mirror = battle.Peer(1);
  HeroController& giver = battle.Our(1);
  mirror.AddBuff(&giver, 31);
  EXPECT_EQ(BuffCount(giver, 31), 1);  // and not copied back to the mirror by the giver's trait
  EXPECT_EQ(BuffCount(mirror, 31), 1);
  // The copy on the giver is not filed among the buffs cast by the mirror, so counting down the
  // mirror's own casts does not reach it.
  EXPECT_EQ(mirror.GetSelfCastBuffs().size(), 0u);
  mirror.AddBuff(&mirror, 30);  // a buff the holder gives itself is not copied
  EXPECT_EQ(BuffCount(giver, 30), 0);
  // The shield row has no amount of its own, so the copy has to carry the 70 passed here; a copy
  // made from the row alone would lose it.
  mirror.AddBuffByIdNum(&giver, 32, 70);
  ASSERT_EQ(BuffCount(giver, 32), 1);
  for (const auto& buff : giver.GetBuffMgr().Buffs()) {
    if (buff->GetBuffId() == 32) {
      EXPECT_EQ(buff->GetNum(), 70);
    }
  }
}

// The trait's 1 takes the place of the 2 that a normal cast otherwise gives back, and is not added
// to it. The enemy's 10000 HP outlasts a hit of 100, so no kill takes part in the result.
TEST_F(TraitTest, SlowTemperGivesOneAngerAfterANormalCast) {
  battle.tables.AddSpecial(Trait(601, S::RECOVER_ONE_ANGER_DURINGFIGHT));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1, 100, 10000)});
  SkillController::CastSkill(battle.Our(1), 1);
  EXPECT_EQ(battle.Our(1).GetAnger(), 1);
}

TEST_F(TraitTest, HealsByAttackAtRoundOver) {
  struct Case {
    int kind;
    double atk;
    std::vector<double> heals;
  };
  // The share is per mille of attack: 1000 * 15 / 1000 = 15. At attack 0 the two kinds differ, as
  // one queues no heal and the other a heal of 0. A negative attack gives 0 and never a negative
  // heal. The holder is at full HP, so the pack reports the computed amount and not the HP gained.
  for (const Case& c :
       {Case{S::RECOVER_DAMAGE_HP_ROUNDOVER, 0, {}}, Case{S::RECOVER_HP_BY_ATK_ROUNDOVER, 0, {0}},
        Case{S::RECOVER_DAMAGE_HP_ROUNDOVER, 1000, {15}}, Case{S::RECOVER_HP_BY_ATK_ROUNDOVER, 1000, {15}},
        Case{S::RECOVER_HP_BY_ATK_ROUNDOVER, -1000, {0}}}) {
    // Id 601 is registered again for each case, so the new row must take the place of the last
    // one, and it must do so before Start files the trait.
    battle.tables.AddSpecial(Trait(601, c.kind, 15));
    battle.Start({WithTraits(Hero(1, c.atk), {601})}, {Hero(1)});
    battle.Mark();
    battle.Our(1).GetSpecialMgr().Trigger(TriggerPoint::ROUNDOVER);
    std::vector<double> heals;
    for (const FightPack& p : battle.PacksOf(FIGHTCMD::ADDHP)) {
      heals.push_back(DataOf<AddHpData>(p).add_hp);
      EXPECT_EQ(DataOf<AddHpData>(p).id, 601);
      EXPECT_EQ(DataOf<AddHpData>(p).skill_or_buff, SKILL_OR_BUFF::SPECIAL);
    }
    EXPECT_EQ(heals, c.heals) << c.kind << " at attack " << c.atk;
  }
}

// One trait at a trigger point, and what it leaves on the holder.
struct TriggerCase {
  const char* name;
  SpecialRow trait;
  TriggerPoint point;
  // Runs after the trigger. The packs and draws it sees are those made since the Mark just before
  // the trigger, without the ones from the start or the debuff.
  std::function<void(SkillTestBattle&)> check;
};

// Inherits the fixture for its buffs and battle, and adds the table of cases, so each case starts
// from a newly built battle.
class TriggerEffectTest : public TraitTest, public ::testing::WithParamInterface<TriggerCase> {};

// The holder stands at position 1 with a camp-mate at 2, so an effect on the whole camp can be
// told from one on the holder alone. The debuff is there for the cleaning case and is put on
// before Mark, which keeps its pack out of the counts.
TEST_P(TriggerEffectTest, ActsOnItsHolder) {
  const TriggerCase& c = GetParam();
  battle.tables.AddSpecial(c.trait);
  battle.Start({WithTraits(Hero(1), {c.trait.config_id}), Hero(2)}, {Hero(1)});
  battle.Our(2).AddBuff(&battle.Peer(1), 31);  // a debuff on the camp-mate
  battle.Mark();
  battle.Our(1).GetSpecialMgr().Trigger(c.point);
  c.check(battle);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerEffectTest,
    ::testing::Values(
        TriggerCase{"buff after act", Trait(601, S::ADD_BUFF_AFTERACT, T::FRIEND_ALL_MULTI, 30),
                    TriggerPoint::AFTER_ACT,
                    [](SkillTestBattle& b) { EXPECT_EQ(b.PacksOf(FIGHTCMD::ADDBUFF).size(), 2u); }},
        TriggerCase{"attribute after act", Trait(601, S::ADD_ATTR_AFTERACT, HEROATTRTYPE::ATK, 30),
                    TriggerPoint::AFTER_ACT, [](SkillTestBattle& b) { EXPECT_EQ(b.Our(1).GetATK(), 130); }},
        TriggerCase{"damage and reduction at round over", Trait(601, S::ADD_DMG_DECDMG_ROUNDOVER, 20, 30),
                    TriggerPoint::ROUNDOVER,
                    [](SkillTestBattle& b) {
                      // The two parameters go to different attributes: the first, 20, to damage
                      // dealt and the second, 30, to damage reduction.
                      EXPECT_EQ(b.Our(1).GetAttrTable().INC_DMG, 20);
                      EXPECT_EQ(b.Our(1).GetAttrTable().DEC_DMG, 30);
                    }},
        TriggerCase{"buff at round over", Trait(601, S::ADD_BUFF_ROUNDOVER, T::ENEMY_FRONT_SINGLE, 31),
                    TriggerPoint::ROUNDOVER,
                    [](SkillTestBattle& b) { EXPECT_TRUE(b.Peer(1).GetBuffMgr().HasDebuff()); }},
        TriggerCase{"clean at round over", Trait(601, S::CLEAN_DEBUFF_ROUNDOVER, T::FRIEND_ALL_MULTI),
                    TriggerPoint::ROUNDOVER,
                    [](SkillTestBattle& b) { EXPECT_FALSE(b.Our(2).GetBuffMgr().HasDebuff()); }},
        TriggerCase{"buff after kill", Trait(601, S::ADD_BUFF_AFTERKILL, T::FRIEND_CASTERSELF_SINGLE, 30),
                    TriggerPoint::KILL_ENEMY,
                    [](SkillTestBattle& b) { EXPECT_TRUE(b.Our(1).GetBuffMgr().HasBuff()); }},
        TriggerCase{"buff after block", Trait(601, S::ADD_BUFF_AFTERBLOCK, T::FRIEND_CASTERSELF_SINGLE, 30),
                    TriggerPoint::AFTER_BLOCK,
                    [](SkillTestBattle& b) { EXPECT_TRUE(b.Our(1).GetBuffMgr().HasBuff()); }},
        TriggerCase{"nothing acts before the act", Trait(601, S::ADD_BUFF_AFTERACT, T::FRIEND_ALL_MULTI, 30),
                    TriggerPoint::BEFORE_ACT, [](SkillTestBattle& b) {
                      // Same trait as in the first case, but at another trigger point. It must
                      // leave no trace, not even a draw, since an extra draw would shift the
                      // outcome of later random checks.
                      EXPECT_TRUE(b.Packs().empty());
                      EXPECT_EQ(b.Draws(), 0);
                    }}));

// A survivor keeps the gain of the first wave and receives it again with the next: 100 + 50 = 150,
// then 150 + 50 = 200. The opening debuff is likewise handed out again when the wave changes.
TEST_F(TraitTest, BeginEffectsRepeatForSurvivorsOfEveryWave) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ATTR_DURINGFIGHT, HEROATTRTYPE::ATK, 50));
  battle.tables.AddSpecial(Trait(602, S::ADD_TARGET_BUFF_BEGIN, T::ENEMY_ALL_MULTI, 31));
  battle.Start({WithTraits(Hero(1), {601, 602})}, {Hero(1)});
  EXPECT_EQ(battle.Our(1).GetATK(), 150);
  EXPECT_TRUE(battle.Peer(1).GetBuffMgr().HasDebuff());
  battle.Controller().InitNextBattle({Hero(1)});
  EXPECT_EQ(battle.Our(1).GetATK(), 200);
  EXPECT_TRUE(battle.Peer(1).GetBuffMgr().HasDebuff());
}

// The skill's factor of 100000 turns an attack of 100 into a hit of 100000, far above the 1000 HP
// of the holder, so the kill does not depend on other values.
TEST_F(TraitTest, KilledHolderGivesItsKillerABuffThatCountsDownOnTheDeadHolder) {
  battle.tables.AddSpecial(Trait(601, S::TARGET_ADD_BUFF_BEKILLED, 31));
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100000));
  battle.Start({Hero(1)}, {WithTraits(Hero(1), {601}), Hero(2)});
  SkillCommand cmd(battle.Our(1), 20);
  SkillController::DoSkillCommand(cmd, battle.Roles(), true);
  ASSERT_TRUE(battle.Peer(1).IsDead());
  EXPECT_EQ(BuffCount(battle.Our(1), 31), 1);
  // The dead holder counts as the caster of the buff. The entry is therefore kept in its own list
  // of cast buffs, and the countdown goes through that list although the buff sits on the killer.
  EXPECT_EQ(battle.Peer(1).GetSelfCastBuffs().size(), 1u);
}

TEST_F(TraitTest, AngerOnKillOncePerStepWhateverTheNumberOfKillsOrTraits) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ANGER_AFTERKILL, 2));
  battle.tables.AddSpecial(Trait(602, S::ADD_ANGER_AFTERKILL, 3));
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONTROW_MULTI, 100000));
  HeroRecord killer = WithTraits(Hero(1), {601, 602});
  killer.normal_skill = 20;
  // Position 4 outlives the cast, since even a hit of 100000 would hardly dent its 1e9 HP. The
  // peer camp is therefore not emptied by the two kills.
  battle.Start({killer}, {Hero(1), Hero(2), Hero(4, 100, 1e9)});
  battle.Controller().Update();  // step 1: the killer acts first
  // 2 for the kills (the first trait only, once) and 2 given back by the normal cast.
  EXPECT_EQ(battle.Our(1).GetAnger(), 4);
}

TEST_F(TraitTest, BleedingStepsFollowDoublePrecision) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ATTR_UNDERBLEEDING, 100, 20, 10));
  struct Case {
    double lost;
    double inc, dec;
  };
  for (const Case& c : {Case{35, 60, 30}, Case{20, 20, 10}, Case{10, 0, 0}}) {
    battle.Start({WithTraits(Hero(1, 100, 100), {601})}, {Hero(1)});
    Hurt(battle.Our(1), c.lost);
    EXPECT_EQ(battle.Our(1).GetSpecialMgr().GetSpecialAddonIncDmg(), c.inc) << c.lost;
    EXPECT_EQ(battle.Our(1).GetSpecialMgr().GetSpecialAddonDecDmg(), c.dec) << c.lost;
  }
}

TEST_F(TraitTest, UnderDebuffBonusLastsWhileTheExpiredDebuffStaysListed) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ATTR_UNDERDEBUFF, HEROATTRTYPE::CRIT, 100));
  battle.tables.AddBuff(BuffOf(33, BUFFTYPE::DEF_CHANGE, 1, 1, -100, 0, 0, 1));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1)});
  EXPECT_EQ(battle.Our(1).GetAttrTable().CRIT, 0);
  battle.Our(1).AddBuff(&battle.Peer(1), 33);
  // The countdown runs on the caster of the debuff, not on its holder. Two calls take the time
  // from 1 to -1, yet the entry stays in the holder's list, and the bonus depends on the list and
  // not on the time left.
  battle.Peer(1).UpdateSelfCastBuff();
  battle.Peer(1).UpdateSelfCastBuff();
  ASSERT_EQ(battle.Our(1).GetBuffMgr().Buffs().at(0)->GetBuffTime(), -1);
  EXPECT_EQ(battle.Our(1).GetAttrTable().CRIT, 100);
}

// The bonus follows the list on the next read, also for a debuff that changes no attribute.
TEST_F(TraitTest, UnderDebuffBonusFollowsADebuffOfNoAttribute) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ATTR_UNDERDEBUFF, HEROATTRTYPE::CRIT, 100));
  battle.tables.AddBuff(BuffOf(34, BUFFTYPE::DIZZ, 2, 1, 0, 0, 0, 1));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1)});
  HeroController& holder = battle.Our(1);
  // Reading the rate before the buff is added matters: if this value were stored and not renewed,
  // the next read would still return 0. The stun changes no attribute, so no attribute change can
  // prompt the renewal.
  EXPECT_EQ(holder.GetCritRate(), 0);
  holder.AddBuff(&battle.Peer(1), 34);
  EXPECT_EQ(holder.GetCritRate(), 100);
  EXPECT_EQ(holder.GetAttrTable().CRIT, 100);
  holder.RemoveBuff(34);
  EXPECT_EQ(holder.GetCritRate(), 0);
}

// Trait 502 is listed before 501 and still wins by its greater id: 100 + 50 = 150, neither 120 nor
// the sum 170. The second command uses skill 1, which is of another type, and so keeps its factor
// of 100.
TEST_F(TraitTest, SkillModifiersTakeTheGreatestIdForTheSkillType) {
  battle.tables.AddSpecial(Trait(501, S::MODIFY_SKILL_EFFECT_ALL, SKILLTYPE::ANGER, 20));
  battle.tables.AddSpecial(Trait(502, S::MODIFY_SKILL_EFFECT_ALL, SKILLTYPE::ANGER, 50));
  battle.tables.AddSpecial(Trait(503, S::MODIFY_SKILL_BUFF_ALL, SKILLTYPE::ANGER, 31, 0));
  battle.tables.AddSpecial(Trait(504, S::MODIFY_SKILL_STUNT_ALL, SKILLTYPE::ANGER, 7, 9));
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::ANGER));
  battle.Start({WithTraits(Hero(1), {502, 501, 503, 504})}, {Hero(1)});
  SkillCommand anger(battle.Our(1), 20);
  battle.Our(1).GetSpecialMgr().CheckSkillSpecial(anger);
  EXPECT_EQ(anger.GetDamageFactor(), 150);
  // The two parameters of trait 503 fill the two buff slots of the command, so its second
  // parameter of 0 leaves the second slot empty.
  EXPECT_EQ(anger.GetBuffId(0), 31);
  EXPECT_EQ(anger.GetBuffId(1), 0);
  SkillCommand normal(battle.Our(1), 1);
  battle.Our(1).GetSpecialMgr().CheckSkillSpecial(normal);
  EXPECT_EQ(normal.GetDamageFactor(), 100);
}

TEST_F(TraitTest, AttackTimeQueries) {
  battle.tables.AddSpecial(Trait(601, S::TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING, 100, 10));
  battle.tables.AddSpecial(Trait(602, S::TARGET_HP_MORE_VAMPIRISM_LESS_ADDDMG_ATTACKING, 300, 20));
  battle.tables.AddSpecial(Trait(603, S::TARGET_HAS_BUFF_ADD_DMG_DURINGFIGHT, BUFFTYPE::DEF_CHANGE, 5, 7));
  battle.tables.AddSpecial(Trait(604, S::TARGET_HP_LOSE_ADDHEAL, 500, 200));
  battle.tables.AddBuff(BuffOf(33, BUFFTYPE::DEF_CHANGE, 2, 3, -10, 0, 0, 1));
  battle.Start({WithTraits(Hero(1), {601, 602, 603, 604})}, {Hero(1)});
  SpecialManager& traits = battle.Our(1).GetSpecialMgr();
  AttrTable t;
  // Equal values count on the vampirism side. The result is the 300 of one trait and not the sum
  // of 400, and the damage bonus stays untouched.
  EXPECT_EQ(traits.GetAttrByHpCompare(t, 500, 500), 300);
  EXPECT_EQ(t.INC_DMG, 0);
  EXPECT_EQ(traits.GetAttrByHpCompare(t, 400, 500), 0);
  // On the other side the traits do add up, 10 + 20 = 30, unlike the vampirism above.
  EXPECT_EQ(t.INC_DMG, 30);
  // Buff 33 allows three layers, and the bonus is paid per layer: 3 * 5 = 15 crit and 3 * 7 = 21
  // damage.
  for (int i = 0; i < 3; ++i) battle.Peer(1).AddBuff(&battle.Our(1), 33);
  AttrTable s;
  traits.CheckEnemyBuff(s, battle.Peer(1));
  EXPECT_EQ(s.CRIT, 15);
  EXPECT_EQ(s.INC_DMG, 21);
  AttrTable h;
  traits.CheckHeal(h, 0.5, 4);
  EXPECT_EQ(h.HEAL, 0);  // strictly below half only
  traits.CheckHeal(h, 0.499, 4);
  EXPECT_EQ(h.HEAL, 200);
}

// The heal is 100 percent of an attack of 500. The camp-mate lacks 200, so 300 is left over, and
// the trait turns 500 per mille of that into a shield of 150. The healer is at full HP, so the
// hurt camp-mate has the lowest percentage and is the one chosen.
TEST_F(TraitTest, ExcessHealBecomesAShieldOfItsShare) {
  battle.tables.AddSpecial(Trait(601, S::EXCESSIVE_HEAL_ADDSHIELD, 500, 32));
  battle.tables.AddSkill(Skill(20, T::FRIEND_HPPERCENTLOWEST_SINGLE, 100));
  battle.Start({WithTraits(Hero(1, 500), {601}), Hero(2)}, {Hero(1)});
  Hurt(battle.Our(2), 200);
  SkillCommand cmd(battle.Our(1), 20);
  SkillController::DoSkillCommand(cmd, battle.Roles(), true);
  ASSERT_EQ(battle.Our(2).GetBuffMgr().Buffs().size(), 1u);
  EXPECT_EQ(battle.Our(2).GetBuffMgr().Buffs()[0]->GetNum(), 150);
}

// The bonus of 990 is 99 times the trait's 10, so it follows the nominal amount of the clearing
// and not the 3 anger the target holds. It is granted even though the target is immune and loses
// nothing.
TEST_F(TraitTest, ClearedAngerRaisesTheCastersDamageByTheNominalAmount) {
  battle.tables.AddSpecial(Trait(601, S::TARGET_LOSE_ANGER_ADD_DMG_AFTERRELEASEANGERSKILL, 10));
  battle.tables.AddSpecial(Trait(602, S::IMMUNE_LOSE_ANGER));
  SkillRow row = Skill(20, T::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::ANGER);
  row.stunt_id1 = STUNTTYPE::CLEAR_ANGER;
  row.param1 = 100;
  battle.tables.AddSkill(row);
  battle.Start({WithTraits(Hero(1), {601})}, {WithTraits(Hero(1, 100, 10000), {602})});
  battle.Peer(1).SetAnger(3, true);
  SkillCommand cmd(battle.Our(1), 20);
  SkillController::DoSkillCommand(cmd, battle.Roles(), true);
  EXPECT_EQ(battle.Our(1).GetAttrTable().INC_DMG, 990);
  EXPECT_EQ(battle.Peer(1).GetAnger(), 3);
}

TEST_F(TraitTest, RepeatChanceFallsByFiftyPerMillePerRepeat) {
  battle.tables.AddSpecial(Trait(601, S::PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL, 120));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1)});
  // A copy of the generator yields the same numbers without advancing the battle's own, so the
  // probe foretells each draw.
  Random probe = battle.Rng();
  for (int repeats = 0; repeats < 4; ++repeats) {
    // The rates are 120, 70, 20 and then 0, as 120 - 150 is held at 0. The count compared after
    // the loop shows one draw per check, even at rate 0.
    const int rate = std::max(120 - 50 * repeats, 0);
    EXPECT_EQ(battle.Our(1).GetSpecialMgr().CheckDoubleNormalSkill(repeats), probe.random(1000) <= rate);
  }
  EXPECT_EQ(battle.Rng().Count(), probe.Count());
}

// Each enemy loses 50 per mille of its maximum HP, rounded up: 1000 gives 50, 1500 gives 75 and
// 2001 gives 100.05, so 101. The holder is healed once by the sum of the rounded amounts, 226.
// Hurting it by 500 beforehand leaves room for that heal.
TEST_F(TraitTest, AngerCastDrainsAShareOfMaxHpAndHealsTheSum) {
  battle.tables.AddSpecial(Trait(601, S::VAMPIRISM_AFTERRELEASEANGERSKILL, T::ENEMY_ALL_MULTI, 50));
  battle.tables.AddSpecial(Trait(602, S::VAMPIRISM_AFTERACT, 100));
  battle.Start({WithTraits(Hero(1), {601, 602})},
               {Hero(1, 100, 1000), Hero(2, 100, 1500), Hero(3, 100, 2001)});
  Hurt(battle.Our(1), 500);
  battle.Mark();
  battle.Our(1).GetSpecialMgr().VampirismAfterAngerSkill();
  std::vector<double> drained;
  for (const FightPack& p : battle.PacksOf(FIGHTCMD::SUBHP)) drained.push_back(DataOf<SubHpData>(p).sub_hp);
  EXPECT_EQ(drained, (std::vector<double>{50, 75, 101}));
  EXPECT_EQ(DataOf<AddHpData>(battle.PacksOf(FIGHTCMD::ADDHP).at(0)).add_hp, 226);
  // The share of damage dealt is returned unrounded: 100 per mille of 1234 is 123.4.
  EXPECT_DOUBLE_EQ(battle.Our(1).GetSpecialMgr().GetRecoverHpByDamage(1234), 123.4);
}

// The aura buff lasts 2 and is counted down by its holder. It withstands two countdowns and lapses
// at the third, after which it stays listed but inactive.
TEST_F(TraitTest, AuraLastsThroughTheHoldersActsAndLeavesWithItsDeath) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ARUA_BUFF_ALIVE, T::FRIEND_ALL_MULTI, 30));
  battle.Start({WithTraits(Hero(1), {601}), Hero(2)}, {Hero(1)});
  EXPECT_EQ(BuffCount(battle.Our(1), 30) + BuffCount(battle.Our(2), 30), 2);
  HeroController& holder = battle.Our(1);
  holder.UpdateSelfCastBuff();
  holder.UpdateSelfCastBuff();
  EXPECT_TRUE(battle.Our(2).GetBuffMgr().Buffs()[0]->IsActive());
  holder.UpdateSelfCastBuff();
  EXPECT_FALSE(battle.Our(2).GetBuffMgr().Buffs()[0]->IsActive());

  // A new battle is needed because the aura has lapsed in the first one. Death takes the entry off
  // the camp-mate's list altogether, unlike the lapse above.
  battle.Start({WithTraits(Hero(1), {601}), Hero(2)}, {Hero(1)});
  battle.Mark();
  battle.Our(1).Die();
  EXPECT_EQ(BuffCount(battle.Our(2), 30), 0);
}

TEST_F(TraitTest, PartnerReactsToCampMatesActsOnly) {
  battle.tables.AddSpecial(Trait(601, S::EXTRA_NORMAL_SKILL_AFTERPARTNERACT, 1000, T::ENEMY_ALL_MULTI));
  battle.Start({Hero(1), WithTraits(Hero(2), {601})}, {Hero(1, 100, 10000), Hero(2, 100, 10000)});
  RoleManager& roles = battle.Roles();
  // Neither the holder's own act nor an enemy's act sets off the reaction. The chance of 1000 per
  // mille rules out a failed roll as the reason for the silence.
  for (HeroController* actor : {&battle.Our(2), &battle.Peer(1)}) {
    battle.Mark();
    roles.TriggerNotify(SpecialManager::kPartnerActNotify, actor);
    EXPECT_TRUE(battle.Packs().empty());
  }
  battle.Mark();
  roles.TriggerNotify(SpecialManager::kPartnerActNotify, &battle.Our(1));
  auto releases = battle.PacksOf(FIGHTCMD::RELEASESKILL);
  ASSERT_EQ(releases.size(), 1u);
  // The release belongs to the holder at position 2 and not to the camp-mate who acted. It is
  // marked as an extra release and strikes both enemies, as the trait's target type asks, although
  // the holder's normal skill hits a single one.
  EXPECT_EQ(releases[0].id, 2);
  EXPECT_EQ(DataOf<ReleaseSkillData>(releases[0]).is_first_skill, 0);
  EXPECT_EQ(DataOf<ReleaseSkillData>(releases[0]).target_count, 2);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::SUBHP).size(), 2u);
}

TEST_F(TraitTest, BuffAfterKillRunsForEveryKill) {
  battle.tables.AddSpecial(Trait(601, S::ADD_BUFF_AFTERKILL, T::FRIEND_CASTERSELF_SINGLE, 30));
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONTROW_MULTI, 100000));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1), Hero(2), Hero(3), Hero(4)});
  battle.Mark();
  SkillCommand cmd(battle.Our(1), 20);
  SkillController::DoSkillCommand(cmd, battle.Roles(), true);
  // the first kill grants, the next two refresh
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::ADDBUFF).size(), 3u);
  EXPECT_EQ(battle.PacksOf(FIGHTCMD::BUFFCHANGE).size(), 2u);
  // Grants and refreshes are both filed with the caster, so one buff on the holder has three
  // entries here. Code that walks this list must expect repeats.
  EXPECT_EQ(battle.Our(1).GetSelfCastBuffs().size(), 3u);
}

// The rates are 500 and 300 per mille. A fresh copy of the generator is taken for each check, and
// the equal counts show that a success of the first trait spends one draw and a failure two.
TEST_F(TraitTest, SecondRepeatTraitDrawsOnlyWhenTheFirstFailed) {
  battle.tables.AddSpecial(Trait(601, S::PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL, 500));
  battle.tables.AddSpecial(Trait(602, S::PROBABLY_DOUBLE_HIT_AFTERNORMALSKILL, 300));
  battle.Start({WithTraits(Hero(1), {601, 602})}, {Hero(1)});
  for (int check = 0; check < 6; ++check) {
    Random probe = battle.Rng();
    const bool first = probe.random(1000) <= 500;
    const bool expected = first || probe.random(1000) <= 300;
    EXPECT_EQ(battle.Our(1).GetSpecialMgr().CheckDoubleNormalSkill(0), expected);
    EXPECT_EQ(battle.Rng().Count(), probe.Count());
  }
}

// The holder carries skill 1 and the trait replaces skill 77, so there is nothing to exchange and
// the normal skill stays 1.
TEST_F(TraitTest, ReplacementOfASkillTheHolderLacksChangesNothing) {
  battle.tables.AddSpecial(Trait(601, S::REPLACE_SKILL_ALL, 77, 2));
  battle.Start({WithTraits(Hero(1), {601})}, {Hero(1)});
  EXPECT_EQ(battle.Our(1).GetNormalSkillID(), 1);
}

// The targets of the aura are not remembered but chosen again at death, which costs a draw with a
// random type. With two camp-mates present, the second choice can fall on another fighter than the
// first.
TEST_F(TraitTest, AuraWithARandomTypeDrawsAgainAtTheHoldersDeath) {
  battle.tables.AddSpecial(Trait(601, S::ADD_ARUA_BUFF_ALIVE, T::FRIEND_RANDOMONE_SINGLE, 30));
  battle.Start({WithTraits(Hero(1), {601}), Hero(2), Hero(3)}, {Hero(1)});
  battle.Mark();
  battle.Our(1).Die();
  EXPECT_GT(battle.Draws(), 0);
}

// The trait that adds 50 to the factor touches the main cast alone, so the hits are 150, 100 and
// 100. The heal is taken once from their sum: 100 per mille of 350 is 35. The defence bonus is
// also granted once, although skill 20 is released twice.
TEST_F(TraitTest, AngerCastRunsItsFollowUpsUnadjustedAndHealsFromTheWholeAct) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100, SKILLTYPE::ANGER));
  battle.tables.AddSkill(Skill(21, T::ENEMY_FRONT_SINGLE, 100));
  battle.tables.AddSpecial(Trait(601, S::DOUBLE_SKILL_AFTERRELEASEANGERSKILL, 21));
  battle.tables.AddSpecial(Trait(602, S::MODIFY_SKILL_EFFECT_ALL, SKILLTYPE::ANGER, 50));
  battle.tables.AddSpecial(Trait(603, S::ADD_ATTR_AFTERRELEASEANGERSKILL, HEROATTRTYPE::DEF, 7));
  battle.tables.AddSpecial(Trait(604, S::VAMPIRISM_AFTERACT, 100));
  battle.tables.AddSpecial(Trait(605, S::PROBABLY_DOUBLE_HIT_ATTACKING, 1000));
  HeroRecord caster = WithTraits(Hero(1), {601, 602, 603, 604, 605});
  caster.anger_skill = 20;
  battle.Start({caster}, {Hero(1, 100, 10000)});
  battle.Our(1).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Our(1).SetAnger(4, true);
  battle.Mark();
  SkillController::CastSkill(battle.Our(1), 20);
  // the adjusted main cast, the follow-up skill 21, then the double release of skill 20 unadjusted
  std::vector<std::pair<int, int>> releases;
  for (const FightPack& p : battle.PacksOf(FIGHTCMD::RELEASESKILL)) {
    releases.emplace_back(DataOf<ReleaseSkillData>(p).skill_id, DataOf<ReleaseSkillData>(p).is_first_skill);
  }
  EXPECT_EQ(releases, (std::vector<std::pair<int, int>>{{20, 1}, {21, 0}, {20, 0}}));
  std::vector<double> hits;
  for (const FightPack& p : battle.PacksOf(FIGHTCMD::SUBHP)) hits.push_back(DataOf<SubHpData>(p).sub_hp);
  EXPECT_EQ(hits, (std::vector<double>{150, 100, 100}));
  EXPECT_EQ(battle.Our(1).GetAnger(), 0);  // paid once, nothing given back
  EXPECT_EQ(battle.Our(1).GetAttrTable().DEF, 7);
  auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(DataOf<AddHpData>(heals[0]).add_hp, 35);
  EXPECT_EQ(DataOf<AddHpData>(heals[0]).id, 0);
}

// The enemy carries no buff, so skill 20 finds no target and releases nothing, yet the follow-up
// still runs. With both traits the first one names skill 0 and ends the matter, so no release
// follows; with 602 alone skill 21 is released once.
TEST_F(TraitTest, FollowUpNamedByTheFirstTraitOnlyAndAfterACastWithoutTarget) {
  battle.tables.AddSkill(Skill(20, T::ENEMY_RANDOM_BUFF_SINGLE, 100, SKILLTYPE::ANGER));
  battle.tables.AddSkill(Skill(21, T::ENEMY_FRONT_SINGLE, 100));
  battle.tables.AddSpecial(Trait(601, S::DOUBLE_SKILL_AFTERRELEASEANGERSKILL, 0));
  battle.tables.AddSpecial(Trait(602, S::DOUBLE_SKILL_AFTERRELEASEANGERSKILL, 21));
  for (auto traits : {std::vector<int>{601, 602}, std::vector<int>{602}}) {
    battle.Start({WithTraits(Hero(1), traits)}, {Hero(1)});
    battle.Our(1).SetAnger(4, true);
    battle.Mark();
    SkillController::CastSkill(battle.Our(1), 20);
    EXPECT_EQ(battle.PacksOf(FIGHTCMD::RELEASESKILL).size(), traits.size() == 1 ? 1u : 0u);
  }
}

TEST_F(TraitTest, ReactionsOfADefenderKilledByTheHit) {
  battle.tables.AddSpecial(Trait(601, S::REFLECTING_DMG_AFTERUNDERATTACK, 1000, 500));
  battle.tables.AddSpecial(Trait(602, S::ADD_ANGER_UNDER_ATTACK, 1000, 2));
  battle.tables.AddSkill(Skill(20, T::ENEMY_FRONT_SINGLE, 100000));
  for (int trait : {601, 602}) {
    battle.Start({Hero(1)}, {WithTraits(Hero(1), {trait})});
    battle.Mark();
    SkillCommand cmd(battle.Our(1), 20);
    SkillController::DoSkillCommand(cmd, battle.Roles(), true);
    ASSERT_TRUE(battle.Peer(1).IsDead());
    // hit, crit and block; the anger trait still draws, the reflection does not
    EXPECT_EQ(battle.Draws(), trait == 601 ? 3 : 4) << trait;
    // The attacker keeps its full HP in both cases, so a defender killed by the hit reflects
    // nothing, even at a chance of 1000 per mille.
    EXPECT_EQ(battle.Our(1).GetCurrentHp(), 1000);
  }
}

// The trait decides who is targeted and the skill decides what happens to them. Skill 2 is aimed
// at friends and therefore heals, even when the trait points it at the enemy camp. The enemy is
// hurt first so that it has HP to regain.
TEST_F(TraitTest, PartnerReactionUsesItsNormalSkillsOwnSideRules) {
  battle.tables.AddSpecial(Trait(601, S::EXTRA_NORMAL_SKILL_AFTERPARTNERACT, 1000, T::ENEMY_ALL_MULTI));
  battle.tables.AddSkill(Skill(2, T::FRIEND_ALL_MULTI, 100));
  HeroRecord healer = WithTraits(Hero(2), {601});
  healer.normal_skill = 2;
  battle.Start({Hero(1), healer}, {Hero(1)});
  Hurt(battle.Peer(1), 500);
  battle.Mark();
  battle.Roles().TriggerNotify(SpecialManager::kPartnerActNotify, &battle.Our(1));
  auto heals = battle.PacksOf(FIGHTCMD::ADDHP);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(heals[0].camp, CAMPTYPE::PEER);  // the enemy chosen by the trait is healed
}

// Position 1 already held the trait in the first wave, and the fighter who takes that place later
// does not react. Position 3 was empty before, so its fighter is registered with the new wave and
// makes the one release. The actor at position 2 has no trait and serves as the camp-mate who
// acted.
TEST_F(TraitTest, LaterWaveFighterAtARegisteredPositionNeverReacts) {
  battle.tables.AddSpecial(Trait(601, S::EXTRA_NORMAL_SKILL_AFTERPARTNERACT, 1000, T::ENEMY_ALL_MULTI));
  battle.Start({Hero(1)}, {WithTraits(Hero(1), {601}), Hero(2)});
  battle.Peer(1).Die();
  battle.Peer(2).Die();
  battle.Controller().InitNextBattle({WithTraits(Hero(1), {601}), WithTraits(Hero(3), {601}), Hero(2)});
  battle.Mark();
  battle.Roles().TriggerNotify(SpecialManager::kPartnerActNotify, &battle.Peer(2));
  auto releases = battle.PacksOf(FIGHTCMD::RELEASESKILL);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].id, 3);
}

}  // namespace
}  // namespace fight::test
