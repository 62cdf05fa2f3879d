/*
 * Checks the text form of fight packs, from single numbers up to whole dumps, and the rounding to
 * three decimals. Packs are made through FightPackManager, gathered from its steps into one list
 * and written as JSON. The expected strings are compared character by character, so the order of
 * keys and the absence of a key count as much as the values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fight/FightPackJson.h"
#include "fight/FightPackManager.h"
#include "fight/JsonWriter.h"
#include "fight/Round3.h"

namespace fight {
namespace {

// Gives each case a manager of its own, so no pack of an earlier case gets into the dump. The
// cases are lambdas without captures, which is why a plain function pointer can hold them.
std::string Json(void (*make)(FightPackManager&)) {
  FightPackManager packs;
  make(packs);
  return packs.Dump();
}

TEST(FightPacks, LayoutPerKind) {
  // Optional keys are left out, not written as null: a partner of 0 drops partner_id, and a heal
  // without a source has add_hp alone. An empty target list is still written, as [].
  struct Case {
    void (*make)(FightPackManager&);
    const char* json;
  } cases[] = {
      {[](FightPackManager& p) {
         const FighterRef targets[] = {{2, 2}, {5, 2}};
         p.SkillReleasePack(1, 1, 1108, 2, true, 4, targets);
       },
       R"([{"cmd":1,"id":1,"camp":1,"is_first_skill":1,"partner_id":4,"ReleaseSkill":{"skill_id":1108,"release_num":2,"Target":[{"id":2,"camp":2},{"id":5,"camp":2}]}}])"},
      {[](FightPackManager& p) { p.SkillReleasePack(1, 1, 7, 1, false, 0, {}); },
       R"([{"cmd":1,"id":1,"camp":1,"is_first_skill":0,"ReleaseSkill":{"skill_id":7,"release_num":1,"Target":[]}}])"},
      {[](FightPackManager& p) { p.SubHp(3, 2, 70, 930.5, true, false, 1, 1, 1, 1108); },
       R"([{"cmd":2,"id":3,"camp":2,"SubHp":{"sub_hp":70,"is_crit":true,"hit_count":1,"effect_type":1,"skill_or_buff":1,"id":1108,"cur_hp":930.5,"is_gedang":false}}])"},
      {[](FightPackManager& p) { p.AddHp(1, 1, 5, std::nullopt, std::nullopt, std::nullopt); },
       R"([{"cmd":3,"id":1,"camp":1,"AddHp":{"add_hp":5}}])"},
      {[](FightPackManager& p) { p.AddHp(1, 1, 5, 2, 1001, false); },
       R"([{"cmd":3,"id":1,"camp":1,"AddHp":{"add_hp":5,"id":1001,"skill_or_buff":2,"is_crit":false}}])"},
      {[](FightPackManager& p) {
         p.AddBuff(1, 1, 9);
         p.RemoveBuff(1, 1, 9);
         p.BuffChange(1, 1, 9, 2, 3);
       },
       R"([{"cmd":4,"id":1,"camp":1,"AddBuff":{"buff_id":9}},{"cmd":5,"id":1,"camp":1,"RemoveBuff":{"buff_id":9}},{"cmd":6,"id":1,"camp":1,"BuffChange":{"buff_id":9,"buff_count":2,"buff_overlay":3}}])"},
      {[](FightPackManager& p) {
         p.SubAnger(1, 2, 4, 0);
         p.AddAnger(1, 2, 2, 6);
       },
       R"([{"cmd":8,"id":1,"camp":2,"SubAnger":{"sub_anger":4,"cur_anger":0}},{"cmd":9,"id":1,"camp":2,"AddAnger":{"add_anger":2,"cur_anger":6}}])"},
      {[](FightPackManager& p) {
         p.HeroDie(4, 2);
         p.AttackMiss(5, 1);
         p.AbsorbDamage(1, 1, 30);
       },
       R"([{"cmd":10,"id":4,"camp":2},{"cmd":14,"id":5,"camp":1},{"cmd":22,"id":1,"camp":1,"Absorb":{"num":30}}])"},
      {[](FightPackManager& p) {
         p.Transform(1, 1, true);
         p.MorlballSkillState(1, 2, 1, 1);
         // Combo packs belong to no fighter and carry neither id nor camp.
         p.Combo(0, 0);
         p.Combo(2, 10.4);
       },
       R"([{"cmd":26,"id":1,"camp":1,"transform":true},{"cmd":27,"id":1,"camp":1,"id_2":2,"state":1},{"cmd":28,"combo":0,"total_damage":0},{"cmd":28,"combo":2,"total_damage":10.4}])"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json(c.make), c.json);
}

TEST(FightPacks, StepListsAndClearing) {
  FightPackManager packs;
  packs.HeroDie(1, 1);  // made before the first step: comes first
  packs.NewQueue();
  packs.HeroDie(2, 1);
  const auto& first = packs.GetFightDatas();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].id, 1);
  // Asking again returns the same list at the same size: the packs of the steps are gathered once,
  // not appended a second time.
  EXPECT_EQ(&packs.GetFightDatas(), &first);
  EXPECT_EQ(packs.GetFightDatas().size(), 2u);
  packs.ClearAllData();
  EXPECT_EQ(packs.Dump(), "[]");
}

TEST(FightPacks, LogSwitchOnAnUnwritableFolderTurnsOff) {
  FightPackManager packs;
  // The folder does not exist, so no file can be opened; the switch reports failure and logging
  // stays off.
  EXPECT_FALSE(packs.LogSwitch("/nonexistent-folder/", "a.txt"));
  EXPECT_FALSE(packs.LogEnabled());
}

TEST(FightPacks, NumbersPrintExactly) {
  struct Case {
    double value;
    // The text is short but exact: 10.4 has no trailing digits, 1/3 keeps sixteen, and negative
    // zero loses its sign.
    const char* text;
  } cases[] = {{0, "0"}, {-0.0, "0"}, {70, "70"}, {10.4, "10.4"}, {0.715, "0.715"}, {1.0 / 3, "0.3333333333333333"},
               {-2.5, "-2.5"}, {1e20, "1e+20"}};
  for (const Case& c : cases) {
    std::string out;
    AppendNumberJson(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

// The writer gathers text in a buffer of its own: a dump far longer than that buffer, and keys
// longer than it, must come out whole and in order.
TEST(FightPacks, LongDumpsAndLongKeysComeOutWhole) {
  FightPackManager packs;
  std::string one_by_one = "[";
  for (int i = 0; i < 500; ++i) {
    // The changing id, HP values and flag vary the length of the packs, so the ends of the
    // writer's buffer fall at different places in them.
    packs.SubHp(i % 6 + 1, 2, 70.25 + i, 1.0e6 / (i + 3), i % 2 == 0, false, 1, 1, 1, 1108);
    const FighterRef targets[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};
    packs.SkillReleasePack(1, 1, 1108 + i, 2, true, 4, targets);
  }
  const std::vector<FightPack>& all = packs.GetFightDatas();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i) one_by_one += ',';
    // Writing each pack separately gives the reference text that the single long dump has to
    // match.
    AppendPackJson(one_by_one, all[i]);
  }
  one_by_one += ']';
  const std::string dumped = packs.Dump();
  EXPECT_GT(dumped.size(), 100000u);
  EXPECT_EQ(dumped, one_by_one);

  const std::string key(5000, 'k');
  // Starts with a character of its own to show that the writer appends to the string and does not
  // replace it.
  std::string out = "<";
  {
    // The writer's scope ends before out is read, so text still in its buffer has been handed over
    // by then.
    JsonWriter w(out);
    w.Open().Int("a", 1).Number(key.c_str(), 2.5).Bool("b", true).Close();
  }
  EXPECT_EQ(out, "<{\"a\":1,\"" + key + "\":2.5,\"b\":true}");
}

// The printed text, read back as a double, is the reference. Ties are the hard part: 0.0625 lies
// exactly between 0.062 and 0.063, and Round3 has to choose as printf does.
TEST(Round3, MatchesPrintingWithThreeDecimals) {
  auto printed = [](double v) {
    char text[512];  // room for every digit of 1e300
    std::snprintf(text, sizeof text, "%.3f", v);
    return std::strtod(text, nullptr);
  };
  for (double v : {0.0, 1.0, 0.0625, 0.1875, 0.0005, 0.0004999, 0.9995, 0.125, 2.0 / 3, 123456789.0625,
                   1e-320, 9007199254.7409915, 9007199254740.5, 987654321098.4375, 8796093022207.999,
                   8796093022208.0, 1e13 + 0.125, 4503599627370495.5, 1e300,
                   // around the smallest values that can round up, and below them; negatives
                   0.00048828125, 0.0009765625, 0.00146484375, 0.0004882812500000001, 5e-324, -0.0625,
                   -2.0 / 3}) {
    EXPECT_EQ(Round3(v), printed(v)) << v;
  }
  // Walks over shares of a maximum, from 0 to 1. ASSERT stops at the first mismatch instead of
  // reporting thousands.
  for (int max = 1; max <= 3000; max += 7) {
    for (int cur = 0; cur <= max; cur += 3) {
      const double v = static_cast<double>(cur) / max;
      ASSERT_EQ(Round3(v), printed(v)) << cur << "/" << max;
    }
  }
}

}  // namespace
}  // namespace fight
