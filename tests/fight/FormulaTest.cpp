/*
 * Checks the damage, heal and shield formulas as pure functions of two attribute tables, with no
 * battle around them. Attacker and Defender fill just the attributes a formula needs, and the
 * expected values are exact, so a changed order of multiplication or rounding shows up.
 */
#include <gtest/gtest.h>

#include "fight/AttrTable.h"
#include "fight/BattleCalculater.h"

namespace fight {
namespace {

// Rates count in thousandths: the default HEAL of 1000 is 100 %, and with 0 a heal gives nothing.
AttrTable Attacker(double atk, double crit_dmg = 0, double inc_dmg = 0, double heal = 1000) {
  AttrTable t;
  t.ATK = atk;
  t.CRIT_DMG = crit_dmg;
  t.INC_DMG = inc_dmg;
  t.HEAL = heal;
  return t;
}

AttrTable Defender(double def, double dec_dmg = 0, double dec_crit_dmg = 0, double be_heal = 0) {
  AttrTable t;
  t.DEF = def;
  t.DEC_DMG = dec_dmg;
  t.DEC_CRIT_DMG = dec_crit_dmg;
  t.BE_HEAL = be_heal;
  return t;
}

// The base is (attack - defence) x factor %: (300 - 100) x 1.5 = 300. A block halves it, CRIT_DMG
// 500 makes a crit 1.5 times as strong, and a larger DEC_CRIT_DMG takes a crit no lower than the
// plain 300.
TEST(Formulas, SkillDamage) {
  struct Case {
    AttrTable attacker, defender;
    bool crit, block;
    double factor, expected;
  } cases[] = {
      {Attacker(300), Defender(100), false, false, 150, 300},
      {Attacker(300), Defender(100), false, true, 150, 150},
      {Attacker(300, 500), Defender(100), true, false, 150, 450},
      {Attacker(300, 500), Defender(100), true, true, 150, 225},
      {Attacker(300), Defender(100, 900), false, false, 150, 75},     // multiplier held at 0.25
      {Attacker(300, 500), Defender(100, 0, 600), true, false, 150, 300},
      {Attacker(300, 500), Defender(350), true, false, 150, 1},      // attack below defence
      {Attacker(200, 0, 100), Defender(100), false, false, 100, 111},  // 100 x 1.1 lies above 110
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleCalculater::GetDamage(c.attacker, c.defender, c.crit, c.block, c.factor, 0, 1), c.expected)
        << "atk " << c.attacker.ATK << " def " << c.defender.DEF << " factor " << c.factor;
  }
}

TEST(Formulas, BuffDamageHasNoQuarterFloor) {
  // 300 x 20 % = 60, and 900 of reduction leaves a tenth, 6. Full reduction still deals 1.
  EXPECT_EQ(BattleCalculater::BuffDamage(Attacker(300), Defender(0, 900), 20), 6);
  EXPECT_EQ(BattleCalculater::BuffDamage(Attacker(300), Defender(0, 1000), 20), 1);
  EXPECT_EQ(BattleCalculater::BuffDamage(Attacker(100, 0, 100), Defender(0), 100), 110);  // exact product
}

TEST(Formulas, HealsTakeTheFactorInTheirOwnOrder) {
  EXPECT_EQ(BattleCalculater::GetHeal(Attacker(300), Defender(0), false, 100, 0), 300);
  EXPECT_EQ(BattleCalculater::GetHeal(Attacker(300, 500), Defender(0), true, 100, 0), 450);
  EXPECT_EQ(BattleCalculater::GetHeal(Attacker(300, 0, 0, 0), Defender(0), false, 100, 0), 0);
  // The same 110 % of 100 gives 110 here and 111 in BuffHeal: one order of products lands just
  // above 110 and is rounded up.
  EXPECT_EQ(BattleCalculater::GetHeal(Attacker(100), Defender(0), false, 110, 0), 110);
  EXPECT_EQ(BattleCalculater::BuffHeal(Attacker(100), Defender(0), 110), 111);
  EXPECT_EQ(BattleCalculater::BuffHeal(Attacker(300), Defender(0), 20), 60);
}

TEST(Formulas, ShieldRoundsUp) { EXPECT_EQ(BattleCalculater::Shield(Attacker(301), 50), 151); }

}  // namespace
}  // namespace fight
