/*
 * Feeds hand-built HurtInput values to the driver's damage_calc and compares the results with
 * numbers worked out by hand. Base describes a plain hit, and each test changes just the fields of
 * the rule it is about. The arena supplies the fight type and the seeded draws; the count of draws
 * shows which rolls a hit made, and a draw read back by its index explains a crit.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

struct FormulaCase {
  const char* name;
  HurtInput input;
  int fight_type;
  double damage;
  bool crit;
};

// A plain hit is (atk - defend) * factor / 100 + addon: (1000 - 400) * 1.5 + 50 = 950. The defence
// counts up to three quarters of the attack, so 900 acts as 750 and gives 250 * 1.5 + 50 = 425.
// Defender level 20 sets the divisor 30 for crit and block levels.
HurtInput Base(double atk, double defend, double factor, double addon) {
  HurtInput input;
  input.atk = atk;
  input.defend = defend;
  input.hurt_factor = factor;
  input.addon_hurt = addon;
  input.defend_level = 20;
  return input;
}

class FormulaGen1Test : public ::testing::Test {
 protected:
  // A battle must be running before CalcDamage, because the controller gives no draws without one.
  // MANUL leaves the PvP step out.
  void SetUp() override { arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1)}, FIGHTTYPE::MANUL); }
  Gen1Arena arena;
};

TEST_F(FormulaGen1Test, WorkedNumbers) {
  HurtInput always_crit = Base(1000, 400, 150, 50);
  always_crit.baoji_addon_rate = 3000;  // 3000 / 30 = 100: every draw crits
  // Crit damage adds to a base of 1.5: 1.5 + 20 / 100 = 1.7.
  always_crit.baoji_hurt_addon_rate = 20;
  // Attack and defence rates are netted first, 1 + (30 - 10) / 100 = 1.2; weaken (1.1) and cut
  // (0.5) then multiply, giving 627.
  HurtInput rates = Base(1000, 400, 150, 50);
  rates.attack_addon_rate = 30;
  rates.defend_addon_rate = 10;
  rates.defend_weaken = 10;
  rates.sub_hurt = 50;
  // The PvP factor is 1 + (10 - 60) / 100 = 0.5. With a reduce of 500 it falls to -3.9, and the
  // result is lifted to 1.
  HurtInput pvp = Base(1000, 400, 150, 50);
  pvp.pvp_hurt_addon = 10;
  pvp.pvp_hurt_reduce = 60;
  HurtInput crushed = pvp;
  crushed.pvp_hurt_reduce = 500;
  HurtInput negative = Base(1000, 400, 150, 50);
  negative.defend_addon_rate = 300;
  const FormulaCase cases[] = {
      {"base", Base(1000, 400, 150, 50), FIGHTTYPE::MANUL, 950, false},
      {"defence capped at three quarters", Base(1000, 900, 150, 50), FIGHTTYPE::MANUL, 425, false},
      {"defence far above the cap changes nothing", Base(1000, 5000, 150, 50), FIGHTTYPE::MANUL, 425, false},
      {"crit with crit damage 20 is x1.7", always_crit, FIGHTTYPE::MANUL, 950 * 1.7, true},
      {"hurt rates, weaken, cut", rates, FIGHTTYPE::MANUL, 950 * 1.2 * 1.1 * 0.5, false},
      {"PvP step in AUTO", pvp, FIGHTTYPE::AUTO, 950 * 0.5, false},
      {"no PvP step in PVP", pvp, FIGHTTYPE::PVP, 950, false},
      {"PvP reduce past 100 + addon gives 1", crushed, FIGHTTYPE::AUTO, 1, false},
      {"negative result gives 1", negative, FIGHTTYPE::MANUL, 1, false},
  };
  for (const FormulaCase& c : cases) {
    // The fight type is fixed when a battle starts, so each case needs its own.
    arena.Start({Gen1Arena::Plain(1)}, {Gen1Arena::Plain(1)}, c.fight_type);
    HurtResult result = arena.driver->damage_calc.CalcDamage(c.input, true);
    EXPECT_NEAR(result.num, c.damage, 1e-9) << c.name;
    EXPECT_EQ(result.is_cirt, c.crit) << c.name;
  }
}

TEST_F(FormulaGen1Test, CritAndBlockDraws) {
  HurtInput crit = Base(100, 0, 100, 0);
  crit.baoji_addon_rate = 3000;
  arena.driver->damage_calc.CalcDamage(crit, true);
  EXPECT_EQ(arena.Draws(), 1) << "a crit makes no block draw";

  HurtInput block = Base(100, 0, 100, 0);
  // 3000 / 30 = 100, so any block draw succeeds. The hit costs two draws, crit then block, which
  // brings the count from 1 to 3.
  block.gedang_level = 3000;
  HurtResult blocked = arena.driver->damage_calc.CalcDamage(block, true);
  EXPECT_EQ(arena.Draws(), 3);
  EXPECT_TRUE(blocked.is_gedang);
  EXPECT_DOUBLE_EQ(blocked.num, 50);

  block.defend_dizz = true;
  HurtResult stunned = arena.driver->damage_calc.CalcDamage(block, true);
  EXPECT_EQ(arena.Draws(), 5) << "the block draw is made for a stunned defender too";
  EXPECT_FALSE(stunned.is_gedang);

  HurtInput berserk = Base(100, 0, 100, 0);
  berserk.berserker_buff = true;
  EXPECT_TRUE(arena.driver->damage_calc.CalcDamage(berserk, true).is_cirt);
  EXPECT_EQ(arena.Draws(), 6) << "the crit draw is made even when the gift forces the crit";
  // A trial hit, marked by false, ignores the forced crit.
  EXPECT_FALSE(arena.driver->damage_calc.CalcDamage(berserk, false).is_cirt);
}

TEST_F(FormulaGen1Test, ThresholdAndComboTables) {
  // Crit level 300, anti-crit 0, defender level 20: 300 / 30 = 10, a crit on draws 1 to 10. The
  // draws of a seed are fixed, so each hit is checked against its own draw.
  HurtInput tenth = Base(100, 0, 100, 0);
  tenth.baoji_addon_rate = 300;
  for (int i = 0; i < 20; ++i) {
    // The crit is drawn first, so the count before the hit is the index of its crit draw.
    int before = arena.Draws();
    bool crit = arena.driver->damage_calc.CalcDamage(tenth, true).is_cirt;
    int draw = arena.driver->RandomSequence()[before];  // the crit draw of this hit
    EXPECT_EQ(crit, draw <= 10) << "draw " << draw;
  }
  // Up to 10 hits each adds 5, beyond that 1: 100 hits give 50 + 90 = 140, where the bonus stops.
  // Zero or negative counts give 0.
  const std::pair<int, double> combos[] = {{-3, 0}, {0, 0}, {3, 15}, {10, 50}, {11, 51}, {12, 52}, {100, 140}, {150, 140}};
  for (auto [hits, bonus] : combos) EXPECT_EQ(DamageCalc::GetCountRate(hits), bonus) << hits;

  HurtInput combo = Base(100, 0, 100, 0);
  combo.hit_count = 10;
  EXPECT_DOUBLE_EQ(arena.driver->damage_calc.CalcDamage(combo, true).num, 150);
  EXPECT_DOUBLE_EQ(arena.driver->damage_calc.CalcDamage(combo, false).num, 100) << "no combo for a trial hit";
}

TEST_F(FormulaGen1Test, Cure) {
  // 200 * 150 / 100 + 20 = 320. A negative cure stops at 0, whereas damage stops at 1.
  EXPECT_DOUBLE_EQ(arena.driver->damage_calc.CalcCure({200, 150, 20}), 320);
  EXPECT_DOUBLE_EQ(arena.driver->damage_calc.CalcCure({200, 0, -5}), 0);
  EXPECT_EQ(arena.Draws(), 0);
}

}  // namespace
