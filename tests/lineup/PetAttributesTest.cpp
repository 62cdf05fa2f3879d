// The local server's attribute rule, worked by hand on the sample tables: the base of a pet's
// kind at its level and breakthrough step, and for a pet in a battle slot the slot's pieces, its
// treasures and its ball; the default rates on every pet.
#include "GrowthTables.h"
#include "PetAttributes.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

using devserver::PetAttributes;
using Values = PetAttributes::Values;
constexpr int kAtk = 1, kDef = 2, kHp = 3, kAtkBonus = 4, kDefBonus = 5, kHitRate = 9;

// The sample tables with one more pet kind, 7: the growth example of the level formula (init
// attack 100 growing 20 a level).
std::shared_ptr<const devserver::GrowthTables> tables() {
  static const auto loaded = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("pet-attributes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(testsupport::sourceDir() + "/res/data"))
      if (file.path().extension() == ".json")
        std::filesystem::copy_file(file.path(), folder / file.path().filename(), std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(folder / "st_hero.json");
    nlohmann::json heroes = nlohmann::json::parse(in);
    heroes.push_back({{"config_id", 7}, {"type", 1}, {"quality", 4}, {"aptitude", 10}, {"init_atk", 100}, {"atk_growup", 20},
                      {"init_def", 10}, {"def_growup", 1}, {"init_hp", 100}, {"hp_growup", 10}});
    std::ofstream(folder / "st_hero.json") << heroes.dump();
    std::string error;
    auto made = devserver::GrowthTables::load(folder.string(), devserver::ServerRules::of(folder.string()), &error);
    EXPECT_TRUE(made) << error;
    std::filesystem::remove_all(folder);
    return std::make_shared<const devserver::GrowthTables>(std::move(*made));
  }();
  return loaded;
}

const Values kRates{{7, 150}, {kHitRate, 950}, {11, 500}, {19, 1000}};

pro_hero::heroProto pet(int kind, int level, int breakup, int position = 0, int ballLevel = 1) {
  pro_hero::heroProto p;
  p.set_id(100);
  p.set_hero_id(kind);
  p.set_hero_level(level);
  p.set_breakup_level(breakup);
  p.set_position(position);
  p.mutable_morlball_info()->set_level(ballLevel);
  return p;
}

// The given values over the rates.
Values withRates(Values values) {
  for (const auto& [id, value] : kRates) values.emplace(id, value);
  return values;
}

TEST(PetAttributes, WorkedCasesOfTheBaseAndTheGear) {
  const PetAttributes rule(tables(), kRates);
  pro_formation::TFData slot;
  slot.set_position(2);
  slot.set_hero_unique_id(100);
  auto* claw = slot.add_equip_info();
  claw->set_equip_type(1);
  claw->set_level(3);
  claw->set_grade(2);
  claw->set_wakeup_level(1);
  slot.set_atk_treasure_unique_id(300);
  slot.set_def_treasure_unique_id(301);
  pro_treasure::bjdata blade, shell;
  blade.set_id(300);
  blade.set_treasure_id(3001);  // attack: 50 + 5 a level, bonus 100 + 15; refine 30 + 10, 50 + 5
  blade.set_level(2);
  blade.set_refine_level(1);
  shell.set_id(301);
  shell.set_treasure_id(3002);  // defence, the same columns, never refined
  shell.set_level(1);
  const auto treasureOf = [&](std::int64_t id) -> const pro_treasure::bjdata* { return id == 300 ? &blade : id == 301 ? &shell : nullptr; };

  struct Case {
    const char* what;
    pro_hero::heroProto pet;
    const pro_formation::TFData* slot;
    Values expected;
  };
  const Case cases[] = {
      // floor(100 x 110 / 100 + 20 x 105 / 100 x 9) = 299; defence floor(11 + 9.45), HP floor(110 + 94.5).
      {"the level formula's own example", pet(7, 10, 1), nullptr, withRates({{kAtk, 299}, {kDef, 20}, {kHp, 204}})},
      // Emberfox at level 10, step 1: floor(110 + 23.625), floor(55 + 14.175), floor(1100 + 189).
      {"an idle pet: the base only, no ball", pet(60, 10, 1, 0, 3), nullptr, withRates({{kAtk, 133}, {kDef, 69}, {kHp, 1289}})},
      {"step 0 at level 1 is the kind's initial values", pet(60, 1, 0), nullptr, withRates({{kAtk, 100}, {kDef, 50}, {kHp, 1000}})},
      // In slot 2: the claw's own 30, grade 2 at level 3 (200 + 12 x 2), wake-up 1 (40 + 5 and a
      // bonus of 10); the blade 55 + 30 with bonus 115 + 50; the shell 50 + (30 - 10) with bonus
      // 100 + (50 - 5) at refine 0, as the treasure list shows it; ball 501 at level 3: 28, 14, 280.
      {"a battle-slot pet: gear, treasures and ball", pet(60, 10, 1, 2, 3), &slot,
       withRates({{kAtk, 133 + 30 + 224 + 45 + 85 + 28}, {kAtkBonus, 10 + 165}, {kDef, 69 + 70 + 14}, {kDefBonus, 145}, {kHp, 1289 + 280}})},
      {"a pet outside a battle slot has no ball", pet(61, 1, 0, 2, 2), nullptr, withRates({{kAtk, 90}, {kDef, 55}, {kHp, 1100}})},
      {"an unknown kind has the rates alone", pet(9999, 5, 0), nullptr, kRates},
  };
  for (const Case& c : cases) EXPECT_EQ(rule.of(c.pet, c.slot, treasureOf), c.expected) << c.what;

  pro_formation::TFData bare;
  bare.set_position(2);
  EXPECT_EQ(rule.of(pet(61, 1, 0, 2, 2), &bare, treasureOf),
            withRates({{kAtk, 90 + 21}, {kDef, 55 + 14}, {kHp, 1100 + 264}}))
      << "the ball counts in a battle slot: 18 + 3.5 floored, 12 + 2.5 floored, 220 + 44";
}

TEST(PetAttributes, ApplyRewritesTheListAndSaysWhetherItChanged) {
  const PetAttributes rule(tables(), kRates);
  pro_hero::heroProto p = pet(60, 1, 0);
  auto* stale = p.add_attrs();  // a placeholder left from before
  stale->set_attr_id(kAtk);
  stale->set_attr_value(1037);
  EXPECT_TRUE(rule.apply(p, nullptr, {}));
  Values now;
  for (const auto& attr : p.attrs()) now[attr.attr_id()] += attr.attr_value();
  EXPECT_EQ(now, withRates({{kAtk, 100}, {kDef, 50}, {kHp, 1000}}));
  EXPECT_FALSE(rule.apply(p, nullptr, {})) << "a second pass changes nothing";
}

}  // namespace
