/*
 * Checks the data behind the scratch scene: battle files read from JSON, and the fixed pets,
 * masters, shop goods and task. For battle files, fromText either gives a parsed file or fills in
 * an error that names the faulty place, and handOver then writes the parsed file into the stage
 * records a battle starts from. The helpers build one valid file, and the refusal cases each spoil
 * a single part of it, so an error can be traced to that change.
 */
#include "app/application/views/ScratchTestData.h"
#include "app/application/views/TestReplayFile.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/records/hero/DyMaster.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Each attribute's value equals its position, 1 to 34, so a shift by one slot shows up at once.
// The hero id is 60 + id, which keeps the two apart in the checks: fighter 1 is hero 61.
json ScratchFighter(int id, int bossStrips = 0) {
  json attrs = json::array();
  for (int i = 1; i <= 34; ++i) attrs.push_back(i);
  return {{"attrs", attrs}, {"hero_id", 60 + id}, {"advance", 1}, {"star", 2}, {"level", 12}, {"id", id},
          {"cur_hp", 0}, {"boss_hp_strip", bossStrips}, {"normal_skill", {1108, 1}}, {"skills", json::array()},
          {"s_skill", {1201, 1}}, {"f_skill", {1101, 1}}};
}

// One line-up with its master. Our side is a single such object, while the peer holds an array of
// them, one for each wave.
json Side(json heros) { return {{"master", {{"master_id", 0}, {"link_pos", 0}}}, {"mode", 1}, {"heros", heros}}; }

// json::array is spelled out where a list is needed, because nlohmann's braces turn a list of
// pairs that begin with a string into an object.
json File() {
  return {{"seed", 77},
          {"our", Side(json::array({ScratchFighter(1)}))},
          {"peer", json::array({Side(json::array({ScratchFighter(2), ScratchFighter(5, 3)})),
                               Side(json::array({ScratchFighter(3), ScratchFighter(4)}))})},
          {"use_skills", json::array({{{"scene", 1}, {"id", 1}, {"camp", 1}, {"count", 4}}})}};
}

TEST(TestReplayFile, ABattleFileBecomesAManualTestBattleAgainstStageZero) {
  std::string error;
  auto file = app::TestReplayFile::fromText(File().dump(), &error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->use_skills.size(), 1u);
  EXPECT_EQ(file->use_skills[0].count, 4);
  app::StageRecords stage;
  stage.tollgate.current_tollgate_id = 101;
  // handOver must clear this list and not just append to it; otherwise two waves would be waiting
  // below instead of one.
  stage.fight.peer_heroes_voide.push_back({});  // left over from an earlier battle
  file->handOver(stage);
  EXPECT_EQ(stage.fight.seed, 77);
  ASSERT_EQ(stage.fight.our_heroes.size(), 1u);
  const fight::HeroRecord& ours = stage.fight.our_heroes[0];
  EXPECT_EQ(ours.hero_id, 61);
  EXPECT_EQ(ours.level, 12);
  // The slots count from 1, so the first value of the file lands in attr[1] and the last in
  // attr[34].
  EXPECT_EQ(ours.attr[1], 1);
  EXPECT_EQ(ours.attr[34], 34) << "the 34 values in their slots";
  // Each skill is a pair in the file, and its first number is what the record keeps.
  EXPECT_EQ(ours.normal_skill, 1108);
  EXPECT_EQ(ours.anger_skill, 1201);
  EXPECT_EQ(ours.morlball_skill, 1101);
  EXPECT_EQ(ours.cur_anger, 0);
  ASSERT_EQ(stage.fight.peer_heroes.size(), 2u) << "the first wave";
  // The boss position is the fighter's id, 5, not its place in the wave's list, where it comes
  // second.
  EXPECT_EQ(stage.fight.boss_pos, 5) << "its fighter with boss strips";
  ASSERT_EQ(stage.fight.peer_heroes_voide.size(), 1u) << "only the file's second wave waits";
  EXPECT_EQ(stage.fight.peer_heroes_voide.front().heros.size(), 2u);
  EXPECT_EQ(stage.fight.fight_type, 1);
  EXPECT_TRUE(stage.fight.is_test_replay);
  ASSERT_EQ(stage.fight.test_replay_skills.size(), 1u) << "the recorded release travels with the battle";
  EXPECT_EQ(stage.fight.test_replay_skills[0].count, 4);
  EXPECT_TRUE(stage.fight.test_battle);
  EXPECT_EQ(stage.tollgate.current_tollgate_id, 0);
}

// The engine's battle files may carry the seed as text; the loader takes it as the engine does.
TEST(TestReplayFile, ATextSeedIsTheSeedItSpells) {
  json file = File();
  file["seed"] = "777";
  std::string error;
  auto loaded = app::TestReplayFile::fromText(file.dump(), &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->seed, 777);
}

TEST(TestReplayFile, WhatIsNotABattleFileIsRefusedWithItsReason) {
  // Builds a new valid file on each call and replaces one top-level key, so the cases cannot
  // affect one another.
  auto with = [](const char* key, json value) {
    json file = File();
    file[key] = std::move(value);
    return file.dump();
  };
  json shortAttrs = File();
  shortAttrs["our"]["heros"][0]["attrs"] = {1, 2, 3};
  json badPosition = File();
  badPosition["peer"][0]["heros"][0]["id"] = 7;
  json badSkill = File();
  badSkill["our"]["heros"][0]["s_skill"] = "big";
  json textSeed = File();
  // Text is accepted as a seed only if it spells a whole number: "777" passes above, while a word
  // or "77.5" is refused.
  textSeed["seed"] = "seventy";
  json fractionSeed = File();
  fractionSeed["seed"] = "77.5";
  json noOur = File();
  noOur.erase("our");
  // The second string is a part of the expected error, usually the path to the faulty value with
  // its index. A bare fighter in place of a wave, for example, is reported as "peer[0].heros",
  // because it is an object without that list.
  const std::pair<std::string, std::string> cases[] = {
      {"{not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {textSeed.dump(), "seed"},
      {fractionSeed.dump(), "seed"},
      {noOur.dump(), "our"},
      {with("our", Side(json::array())), "our: no fighter"},
      {with("peer", json::array()), "peer"},
      {with("peer", json::array({ScratchFighter(1)})), "peer[0].heros"},
      {shortAttrs.dump(), "our.heros[0].attrs"},
      {badPosition.dump(), "peer[0].heros[0].id"},
      {badSkill.dump(), "s_skill"},
      {with("use_skills", "all"), "use_skills"},
      {with("use_skills", json::array({{{"scene", 1}}})), "use_skills[0].id"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(app::TestReplayFile::fromText(text, &error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
  }
}

TEST(ScratchTestData, PetsAndMastersGoUnderTheirIds) {
  app::ConfigData config;
  app::DyDataManager data(config);
  app::DyMaster masters;
  app::initTestData(&data.dyHero(), &masters);
  const auto& heroes = data.dyHero().heroes();
  const std::tuple<int, int, int> pets[] = {{6005, 1, 3}, {6012, 2, 2}, {6013, 3, 1}, {6023, 4, 4}, {6029, 5, 5}};
  ASSERT_EQ(heroes.size(), 5u);
  for (auto [id, star, advance] : pets) {
    auto it = heroes.find(id);
    // Ends the test if the pet is missing, since the iterator is dereferenced right after.
    ASSERT_NE(it, heroes.end()) << id;
    EXPECT_EQ(it->second.star, star) << id;
    EXPECT_EQ(it->second.advance, advance) << id;
    EXPECT_EQ(it->second.level, 50);
    EXPECT_EQ(it->second.skilllevels.size(), 4u);
  }
  ASSERT_NE(masters.master(5002), nullptr);
  EXPECT_EQ(masters.master(5002)->master_level, 3);
  EXPECT_EQ(masters.master(5002)->master_star, 4);
  EXPECT_EQ(masters.master(5001)->master_exp, 20);
  app::initTestData(nullptr, nullptr);  // nothing to fill: nothing happens
}

TEST(ScratchTestData, ShopGoodsAreNumberedAcrossTheShops) {
  app::TestStore store = app::storeTestData();
  // Checks the sum of the three currencies, not how it is shared out among them.
  EXPECT_EQ(store.gold + store.diamond + store.integration, 300);
  struct Case {
    const app::TestGoods& goods;
    int id;
    const char* name;
    int num;
    bool lock;
    const char* currency;
  };
  // Ids run on through the four shops with three goods each, while the name joins the shop's digit
  // from 0 and the goods' digit from 1. The second goods of shop 2 is thus "22" with id 2 x 3 + 2
  // = 8, and num is the name read as a number, so "01" gives 1.
  const Case cases[] = {
      {store.storeNormal.equip, 1, "01", 1, false, "integration"},
      {store.storeNormal.hero, 2, "02", 2, true, "diamond"},
      {store.storeNormal.richang, 3, "03", 3, true, "integration"},
      {store.storeArena.equip, 4, "11", 11, true, "gold"},
      {store.storeArena.richang, 6, "13", 13, false, "gold"},
      {store.storeMystery.hero, 8, "22", 22, false, "diamond"},
      {store.storeHide.richang, 12, "33", 33, true, "integration"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.goods.id, c.id);
    // The price repeats the id and the description repeats the name.
    EXPECT_EQ(c.goods.price, c.id);
    EXPECT_EQ(c.goods.name, c.name);
    EXPECT_EQ(c.goods.desc, c.name);
    EXPECT_EQ(c.goods.num, c.num) << c.name;
    EXPECT_EQ(c.goods.lock, c.lock) << c.name;
    EXPECT_EQ(c.goods.currencyType, c.currency) << c.name;
    EXPECT_FALSE(c.goods.isbuy);
  }
  EXPECT_EQ(app::taskTestData().taskName, "1001任務");
}

}  // namespace
