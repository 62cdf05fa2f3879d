/*
 * Checks how a hero record becomes a fighter's attributes and how later changes move them. Build
 * starts a one-against-one battle, and the tests read the results through the controller or its
 * AttrManager. Derived values are kept between reads, while current HP and anger are running
 * amounts with limits of their own, so the tests look both at starting values and at what a change
 * to a base attribute does to them.
 */
#include <gtest/gtest.h>

#include "skills/SkillTestBattle.h"

namespace fight::test {
namespace {

// One fighter per camp, built from the record the case changes.
HeroController& Build(SkillTestBattle& battle, const HeroRecord& ours) {
  // The returned reference points to a fighter of this battle, so callers keep the battle alive
  // while they use it.
  battle.Start({ours}, {Hero(1)});
  return battle.Our(ours.id.value());
}

// Percentages count in thousandths, and the expected values fit rounding up. 100 * (1 + 100 /
// 1000) lands a hair above 110 in double arithmetic, hence 111, while 10 * 1.1 is exactly 11. 100
// * 1.005 becomes 101.
TEST(Attributes, AttackAndDefenceScaleTermByTerm) {
  struct Case {
    double base, percent, expected;
  } cases[] = {{100, 100, 111}, {10, 100, 11}, {100, 5, 101}};
  for (const Case& c : cases) {
    SkillTestBattle battle;
    HeroRecord r = Hero(1);
    r.attr[HEROATTRTYPE::ATK] = c.base;
    r.attr[HEROATTRTYPE::ATK_PERCENT] = c.percent;
    r.attr[HEROATTRTYPE::DEF] = c.base;
    r.attr[HEROATTRTYPE::DEF_PERCENT] = c.percent;
    HeroController& f = Build(battle, r);
    EXPECT_EQ(f.GetATK(), c.expected) << c.base << " with " << c.percent;
    EXPECT_EQ(f.GetAttrTable().DEF, c.expected);
  }
}

// The maximum is rounded down, unlike attack and defence: 2308 * (1 - 0.719) = 648.548 gives 648,
// and 999 * 1.001 = 999.999 gives 999. A cur_hp of zero or less means the fighter starts full.
TEST(Attributes, MaximumAndStartingHp) {
  struct Case {
    double hp, percent, cur_hp, max_hp, current;
  } cases[] = {
      {2308, -719, 0, 648, 648},
      {999, 1, 0, 999, 999},
      {200, 0, 200, 200, 200},   // at the maximum: full
      {200, 0, 99.5, 200, 100},  // kept unrounded, read rounded up
      {200, 0, -5, 200, 200},
  };
  for (const Case& c : cases) {
    SkillTestBattle battle;
    HeroRecord r = Hero(1, 100, c.hp);
    r.attr[HEROATTRTYPE::HP_PERCENT] = c.percent;
    r.cur_hp = c.cur_hp;
    HeroController& f = Build(battle, r);
    EXPECT_EQ(f.GetMaxHp(), c.max_hp) << c.hp << " with " << c.percent;
    EXPECT_EQ(f.GetCurrentHp(), c.current) << "cur_hp " << c.cur_hp;
  }
}

// A cur_anger above zero wins and may exceed the full mark; zero or less falls back to the anger
// attribute.
TEST(Attributes, StartingAnger) {
  struct Case {
    double cur_anger, anger_attr, expected;
  } cases[] = {{0, 4, 4}, {6, 4, 6}, {-1, 3, 3}};
  for (const Case& c : cases) {
    SkillTestBattle battle;
    HeroRecord r = Hero(1);
    r.cur_anger = c.cur_anger;
    r.attr[HEROATTRTYPE::ANGER] = c.anger_attr;
    EXPECT_EQ(Build(battle, r).GetAnger(), c.expected);
  }
}

TEST(Attributes, AngerRules) {
  SkillTestBattle battle;
  HeroRecord r = Hero(1);
  r.cur_anger = 4;
  AttrManager& a = Build(battle, r).GetModel().Attrs();
  // Already at the full mark of 4, so an unforced gain adds nothing; a forced one may go beyond
  // it.
  a.AddAnger(1, false);
  EXPECT_EQ(a.GetAnger(), 4);
  a.AddAnger(2, true);
  EXPECT_EQ(a.GetAnger(), 6);
  a.AddAnger(1, false);  // an unforced gain lowers anger above the full mark
  EXPECT_EQ(a.GetAnger(), 4);
  // Taking 5 from 4 stops at 0, and the forced gain of 200 further down stops at 99.
  a.SubAnger(5);
  EXPECT_EQ(a.GetAnger(), 0);
  a.AddAnger(200, true);
  EXPECT_EQ(a.GetAnger(), 99);
  // Brings 99 down to 4, so that the attribute change of 3 shows in both the running anger, now 7,
  // and the base, now 3.
  a.SubAnger(95);
  a.AddAttr(HEROATTRTYPE::ANGER, 3);
  EXPECT_EQ(a.GetAnger(), 7);
  EXPECT_EQ(a.GetBase(HEROATTRTYPE::ANGER), 3);
}

TEST(Attributes, BaseChangesIgnoreUnknownIds) {
  SkillTestBattle battle;
  AttrManager& a = Build(battle, Hero(1)).GetModel().Attrs();
  const AttrTable before = a.GetAttrTable();
  // Ids 0 and 35 name no attribute: changes to them are ignored, and reading such an id gives -1.
  a.AddAttr(0, 5);
  a.SubAttr(35, 5);
  EXPECT_EQ(a.GetAttrTable().ATK, before.ATK);
  EXPECT_EQ(a.GetAttrById(35), -1);
  EXPECT_EQ(a.GetAttrById(HEROATTRTYPE::ATK), 100);
  // The maximum falls from 1000 to 700, and the full fighter's current HP is pulled down with it.
  a.SubAttr(HEROATTRTYPE::HP, 300);
  EXPECT_EQ(a.GetMaxHp(), 700);
  EXPECT_EQ(a.GetCurrentHp(), 700);
}

// Values are kept between reads: a base change made after they were read reaches every value
// resting on the changed attribute (a percentage reaches the value it scales) and no other.
TEST(Attributes, BaseChangeReachesTheKeptValuesRestingOnIt) {
  struct Case {
    int attr;
    double amount;
    // A pointer to member picks the field each case expects to change, so one loop can serve every
    // attribute.
    double AttrTable::*changed;
    double expected;
  } cases[] = {
      {HEROATTRTYPE::ATK_PERCENT, 500, &AttrTable::ATK, 150},  // 100 * (1 + 500 / 1000)
      {HEROATTRTYPE::DEF, 20, &AttrTable::DEF, 20},
      {HEROATTRTYPE::CRIT, 30, &AttrTable::CRIT, 30},
      {HEROATTRTYPE::INC_DMG, 40, &AttrTable::INC_DMG, 40},
      {HEROATTRTYPE::DEC_DMG, 50, &AttrTable::DEC_DMG, 50},
      {HEROATTRTYPE::HP_PERCENT, 100, &AttrTable::MAX_HP, 1100},
      {HEROATTRTYPE::PVP_DEC_DMG, 60, &AttrTable::PVP_DEC_DMG, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    SkillTestBattle battle;
    AttrManager& a = Build(battle, Hero(1)).GetModel().Attrs();
    // This read is needed: it fills the kept values, and without it a value left stale by AddAttr
    // could not show up.
    const AttrTable before = a.GetAttrTable();
    a.AddAttr(c.attr, c.amount);
    AttrTable after = a.GetAttrTable();
    EXPECT_EQ(after.*c.changed, c.expected);
    // Puts the expected change back so that the whole table can be compared at once. The HP and
    // attack percentages are table fields themselves and have to be restored as well.
    after.*c.changed = before.*c.changed;
    if (c.attr == HEROATTRTYPE::HP_PERCENT) after.HP_PERCENT = before.HP_PERCENT;
    if (c.attr == HEROATTRTYPE::ATK_PERCENT) after.ATK_PERCENT = before.ATK_PERCENT;
    EXPECT_EQ(after, before) << "a value resting on another attribute changed";
  }
}

TEST(Attributes, StoredOnlyValuesReadZeroAndLevelIsCopied) {
  SkillTestBattle battle;
  HeroRecord r = Hero(1);
  // Runs over the whole range of ids between the two names; 77 is not zero, so a value that came
  // through would be noticed.
  for (int id = HEROATTRTYPE::BEAT_BACK; id <= HEROATTRTYPE::VAMPIRISM_RESISTANCE; ++id) r.attr[id] = 77;
  r.level = 12;
  const AttrTable t = Build(battle, r).GetAttrTable();
  for (double v : {t.BEAT_BACK, t.REFLECT_RATE, t.REFLECT_DMG, t.HOLY_DMG, t.HOLY_CRIT, t.SELF_HEAL,
                   t.FORCE_SELF_HEAL, t.VAMPIRISM, t.VAMPIRISM_RESISTANCE}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(t.LEVEL, 12);
}

TEST(Attributes, HpBuffEndingCapsStoredHp) {
  SkillTestBattle battle;
  battle.tables.AddBuff(BuffOf(70, BUFFTYPE::HP_CHANGE, 1, 1, 500));
  HeroRecord r = Hero(1, 100, 1000);
  r.begining_buffs = std::vector<int>{70};
  HeroController& f = Build(battle, r);
  const double raised = f.GetMaxHp();
  // Without a raised maximum the rest would prove nothing, so the test stops here if the buff had
  // no effect.
  ASSERT_GT(raised, 1000);
  f.AddHp(raised, {});  // fill up to the raised maximum
  // Removing the buff lowers the maximum to 1000 again, and the HP filled above it must not
  // remain.
  f.RemoveAllBuff();
  EXPECT_EQ(f.GetMaxHp(), 1000);
  EXPECT_EQ(f.GetCurrentHp(), 1000);
}

}  // namespace
}  // namespace fight::test
