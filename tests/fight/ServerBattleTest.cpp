/*
 * Runs whole server battles of one side against a list of enemy waves, through
 * RunServerBattleGuarded with records and through run_battle with JSON, and checks result, round,
 * error, packs and log lines. Failures come back as result -1 instead of an exception. Fixed seeds
 * make runs repeatable, so whole outcomes can be compared as text. The last tests read and write
 * single fighter records without a battle, and there bad data does throw BattleDataError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fight/BattleDataError.h"
#include "fight/ServerBattle.h"
#include "fight/json/HeroRecordJson.h"
#include "fight/json/RunBattleJson.h"
#include "skills/SkillTestBattle.h"

namespace fight::test {
namespace {

using nlohmann::json;

// Attackers that kill any weak defender in one hit and shrug off the hits they take.
HeroRecord Strong(int pos) {
  // Defence 1000 against Weak's attack of 100 leaves the minimum damage of 1 a hit, which 100000
  // HP outlast in every battle here.
  HeroRecord r = Hero(pos, 5000, 100000);
  r.attr[HEROATTRTYPE::DEF] = 1000;
  return r;
}
HeroRecord Weak(int pos) { return Hero(pos, 100, 1000); }
// Stronger than Strong in the same way: an attack of 5000 does nothing notable against a defence
// of 1.0e6, and one hit of its own is enough to win.
HeroRecord Tough(int pos) {
  HeroRecord r = Hero(pos, 1.0e6, 1.0e9);
  r.attr[HEROATTRTYPE::DEF] = 1.0e6;
  return r;
}

class ServerBattle : public ::testing::Test {
 protected:
  // Skill 1 is the normal skill that HeroJson's fighters name; without its row they would fail
  // with an unknown skill when they cast.
  ServerBattle() { tables.AddSkill(Skill(1, TARGET_TYPE::ENEMY_FRONT_SINGLE)); }
  // Pits one Strong fighter against the given waves with a fixed seed and no log sink. The waves
  // are taken by value and moved on, so a caller can run the same list again.
  ServerBattleOutcome Run(std::vector<std::vector<HeroRecord>> waves, int mode = FIGHTMODE::MODE1) {
    ServerBattleInput input;
    input.our = {Strong(1)};
    input.peer = std::move(waves);
    input.mode = mode;
    input.seed = 6334;
    return RunServerBattleGuarded(tables, input, {}, true);
  }
  MemoryTables tables;
};

// A lost wave ends the battle: with the second of three lost, two waves have packs and the third
// is not fought. The round is not summed over waves, as three waves won in one round each still
// give 1. With 1.0e9 HP nobody falls and the round cap decides: a time-out in mode 1, a win in
// modes 2, 5 and 6.
TEST_F(ServerBattle, ResultsPerOutcome) {
  struct Case {
    const char* name;
    std::vector<std::vector<HeroRecord>> waves;
    int mode, result, round;
    size_t waves_fought;
  } cases[] = {
      {"one wave won", {{Weak(1)}}, FIGHTMODE::MODE1, FIGHTRESULT::WIN, 1, 1},
      {"every wave won", {{Weak(1)}, {Weak(2)}, {Weak(3)}}, FIGHTMODE::MODE1, FIGHTRESULT::WIN, 1, 3},
      {"second of three lost", {{Weak(1)}, {Tough(1)}, {Weak(1)}}, FIGHTMODE::MODE1, FIGHTRESULT::LOSE, 1, 2},
      {"first of two lost", {{Tough(1)}, {Weak(1)}}, FIGHTMODE::MODE1, FIGHTRESULT::LOSE, 1, 1},
      {"time-out", {{Hero(1, 100, 1.0e9)}}, FIGHTMODE::MODE1, FIGHTRESULT::TIMEOUT, 21, 1},
      {"cap of mode 2", {{Hero(1, 100, 1.0e9)}}, FIGHTMODE::MODE2, FIGHTRESULT::WIN, 6, 1},
      {"cap of mode 5", {{Hero(1, 100, 1.0e9)}}, FIGHTMODE::MODE5, FIGHTRESULT::WIN, 4, 1},
      {"cap of mode 6", {{Hero(1, 100, 1.0e9)}}, FIGHTMODE::MODE6, FIGHTRESULT::WIN, 21, 1},
  };
  for (const Case& c : cases) {
    const ServerBattleOutcome out = Run(c.waves, c.mode);
    EXPECT_EQ(out.result, c.result) << c.name;
    EXPECT_EQ(out.round, c.round) << c.name;
    EXPECT_EQ(out.wave_packs.size(), c.waves_fought) << c.name;
    EXPECT_TRUE(out.detail.has_value()) << c.name;
  }
}

TEST_F(ServerBattle, BadDataGivesMinusOne) {
  // A Weak fighter would die before its turn, and the missing skill would not be noticed.
  HeroRecord unknown_skill = Tough(1);  // lives to cast
  unknown_skill.normal_skill = 999;
  HeroRecord no_hero_id = Weak(1);
  no_hero_id.hero_id.reset();
  struct Case {
    const char* name;
    std::vector<std::vector<HeroRecord>> waves;
    const char* error;
  } cases[] = {
      {"empty later wave", {{Weak(1)}, {}}, "no fighter"},
      {"no wave at all", {}, "no enemy wave"},
      {"unknown skill", {{unknown_skill}}, "unknow skill id999"},
      {"no hero_id", {{no_hero_id}}, "invalid data no hero_id on init hero model data"},
      {"two at one position", {{Weak(1), Weak(1)}}, "two fighters at position 1"},
  };
  for (const Case& c : cases) {
    const ServerBattleOutcome out = Run(c.waves);
    EXPECT_EQ(out.result, -1) << c.name;
    // Nothing of a failed battle is kept, not even the first wave already won in the case of the
    // empty later wave.
    EXPECT_EQ(out.round, 0) << c.name;
    EXPECT_FALSE(out.detail.has_value()) << c.name;
    // Looks for the text inside the error, so these strings have to follow the engine's messages
    // letter by letter.
    EXPECT_NE(out.error.find(c.error), std::string::npos) << c.name << ": " << out.error;
  }
}

// The driver reuses its thread's memory from battle to battle: neither a battle that failed half
// way nor one run from inside another's log sink may leave a trace in the next.
TEST_F(ServerBattle, BattlesOnOneThreadDoNotShareState) {
  // Joins everything a leftover could alter into one string: result, round, error, all packs and
  // the HP our side ends with.
  const auto fingerprint = [](const ServerBattleOutcome& out) {
    std::string text = std::to_string(out.result) + "/" + std::to_string(out.round) + "/" + out.error;
    for (const std::string& packs : out.wave_packs) text += packs;
    if (out.detail) {
      for (const TeamEntry& e : out.detail->our.team) text += "|" + std::to_string(e.current_hp);
    }
    return text;
  };
  const std::vector<std::vector<HeroRecord>> waves = {{Weak(1), Weak(2)}, {Weak(3)}};
  const std::string alone = fingerprint(Run(waves));

  HeroRecord unknown_skill = Tough(1);
  unknown_skill.normal_skill = 999;
  // The first wave is won before the second throws, so the failure comes with memory already in
  // use.
  EXPECT_EQ(Run({{Weak(1)}, {unknown_skill}}).result, -1);  // throws in the second wave
  EXPECT_EQ(fingerprint(Run(waves)), alone);

  ServerBattleInput outer;
  outer.our = {Strong(1)};
  outer.peer = {{Weak(4)}};
  outer.seed = 77;
  std::string nested;
  // Called for the outer battle's log lines, so it starts a battle while another is running on the
  // thread. The check for an empty string runs it once, and Run has no sink, so it does not nest
  // further.
  const SaveLog run_another = [&](const std::string&) {
    if (nested.empty()) nested = fingerprint(Run(waves));
  };
  const ServerBattleOutcome before = RunServerBattleGuarded(tables, outer, {}, true);
  const ServerBattleOutcome with_nested = RunServerBattleGuarded(tables, outer, run_another, true);
  EXPECT_EQ(nested, alone);
  // The outer battle has to end as it did without a sink, though another one ran in the middle of
  // it.
  EXPECT_EQ(fingerprint(with_nested), fingerprint(before));
  EXPECT_EQ(fingerprint(Run(waves)), alone);
}

// Builds a complete record in stored form. attr needs all 34 entries: a list one shorter is
// refused below. Positions count from 0, with attack at 0, maximum HP at 2 and the value read as
// HEROATTRTYPE::HIT at 8. cur_hp 0 does not mean dead, since our side wins with it.
json HeroJson(int id, double atk, double hp) {
  json attr = json::array();
  for (int i = 1; i <= 34; ++i) attr.push_back(0);
  attr[0] = atk;
  attr[2] = hp;
  attr[8] = 1000;
  return {{"id", id}, {"hero_id", 100 + id}, {"level", 1},   {"career", 1},       {"partner_id", 0},
          {"normal_skill", 1}, {"anger_skill", 0}, {"morlball_skill", 0}, {"special", json::array()},
          {"cur_hp", 0}, {"cur_anger", 0}, {"attr", attr}};
}

TEST_F(ServerBattle, JsonEntryEchoesItsInputsAndGuardsEveryFault) {
  const json our = {{"heros", {HeroJson(1, 5000, 100000)}}, {"player_extra_attr", json::array()}};
  const json peer = json::array({json{{"heros", {HeroJson(1, 100, 1000)}}}});
  const RunBattleResult number = run_battle(tables, our, peer, 1, 6334, nullptr, nullptr);
  // A seed given as text has to lead to the very same result as the number.
  const RunBattleResult text = run_battle(tables, our, peer, 1, "6334", nullptr, nullptr);
  EXPECT_EQ(number.result, FIGHTRESULT::WIN);
  EXPECT_EQ(number.our_json, our.dump());
  EXPECT_EQ(number.peers_json, peer.dump());
  EXPECT_EQ(RunBattleResultToJson(number), RunBattleResultToJson(text));

  // Three kinds of fault: text where a number belongs, an attribute list of 33, and a document
  // that is no list of waves.
  json bad_hp = peer;
  bad_hp[0]["heros"][0]["cur_hp"] = "full";
  json short_attr = peer;
  short_attr[0]["heros"][0]["attr"].erase(0);
  for (const json& broken : {bad_hp, short_attr, json("not waves")}) {
    const RunBattleResult out = run_battle(tables, our, broken, 1, 6334, nullptr, nullptr);
    EXPECT_EQ(out.result, -1) << broken.dump();
    EXPECT_EQ(out.peers_json, broken.dump());
    // The position found equals the length of the text before it, which proves that an empty
    // detail comes directly after result and round.
    EXPECT_EQ(RunBattleResultToJson(out).find("\"detail\":{}"), std::string("{\"result\":-1,\"round\":0,").size());
  }
  EXPECT_EQ(run_battle(tables, our, peer, 1, "six", nullptr, nullptr).result, -1);
}

TEST_F(ServerBattle, LogsInputsAndDetailInOrder) {
  std::vector<std::string> lines;
  const json our = {{"heros", {HeroJson(1, 5000, 100000)}}};
  const json peer = json::array({json{{"heros", {HeroJson(1, 100, 1000)}}}});
  run_battle(tables, our, peer, 1, 6334, nullptr, nullptr, [&](const std::string& line) { lines.push_back(line); });
  // Guards the indexing below. Labels and values alternate, so labels stand at 0, 2, 4 and 6, and
  // the detail's label is the last but one line, before its value.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "our data:");
  EXPECT_EQ(lines[2], "peer data:");
  EXPECT_EQ(lines[4], "mode:");
  EXPECT_EQ(lines[6], "seed:");
  EXPECT_EQ(lines[lines.size() - 2], "detail");
}

}  // namespace
}  // namespace fight::test

namespace fight::test {
namespace {

// Stored records are loose about types: false counts as absent, and an empty object as an empty
// list. Both have to be read without an error.
TEST(FighterRecordJson, ReadsAsStoredBattlesWriteIt) {
  json record = HeroJson(2, 100, 1000);
  record["career"] = false;            // false: not given
  record["special"] = json::object();  // an empty list written as an object
  record["story"] = {{"enter", 3}};    // a screen field: ignored
  const HeroRecord r = HeroRecordFromJson(record);
  EXPECT_EQ(r.id, 2);
  EXPECT_FALSE(r.career.has_value());
  ASSERT_TRUE(r.special.has_value());
  EXPECT_TRUE(r.special->empty());
  EXPECT_EQ(r.attr[HEROATTRTYPE::HIT], 1000);
}

// Records without carried skills are written as before (no key), so stored sides stay as they
// were; carried skills come back as written, a missing level read as 1.
TEST(FighterRecordJson, CarriedSkillsAreWrittenOnlyWhenGiven) {
  const HeroRecord plain = HeroRecordFromJson(HeroJson(1, 100, 1000));
  EXPECT_FALSE(HeroRecordToJson(plain).contains("extra_skills"));

  json record = HeroJson(1, 100, 1000);
  record["extra_skills"] = json::array({json{{"skill_id", 3}}, json{{"skill_id", 7}, {"skill_level", 2}}});
  const HeroRecord carried = HeroRecordFromJson(record);
  ASSERT_TRUE(carried.extra_skills.has_value());
  // The order of the list is kept, and the first entry, written without a level, gets 1.
  EXPECT_EQ(*carried.extra_skills, (std::vector<SkillRef>{{3, 1}, {7, 2}}));
  // Reading, writing and reading again must lose nothing, including the level filled in.
  EXPECT_EQ(HeroRecordFromJson(HeroRecordToJson(carried)).extra_skills, carried.extra_skills);
}

// Story marks are kept and written back as they came; a record without them keeps its shape.
TEST(FighterRecordJson, StoryMarksAreWrittenOnlyWhenGiven) {
  // Goes through reading and writing once, so a key added by either step would be seen.
  const json plain = HeroRecordToJson(HeroRecordFromJson(HeroJson(1, 100, 1000)));
  EXPECT_FALSE(plain.contains("sky") || plain.contains("exeunt"));

  json record = HeroJson(3, 100, 1000);
  record["sky"] = {{"scene", 2}, {"debut", 4}};
  record["exeunt"] = {{"debut", 6}};
  const HeroRecord marked = HeroRecordFromJson(record);
  EXPECT_EQ(marked.sky, (StoryMark{2, 4}));
  EXPECT_EQ(marked.exeunt, (StoryMark{1, 6})) << "a missing wave is wave 1";
  const json written = HeroRecordToJson(marked);
  EXPECT_EQ(written["sky"], (json{{"scene", 2}, {"debut", 4}}));
  EXPECT_EQ(HeroRecordFromJson(written).exeunt, marked.exeunt);
}

// Each case spoils one key of an otherwise valid record, so the exception can come from that key
// alone. A hero_id of null counts as missing and is refused.
TEST(FighterRecordJson, RefusesRecordsTheEngineCannotRead) {
  struct Case {
    const char* name;
    const char* key;
    json value;
  } cases[] = {
      {"position out of range", "id", 7},
      {"fractional position", "id", 1.5},
      {"text anger", "cur_anger", "full"},
      {"skill id as text", "normal_skill", "1"},
      {"no hero_id", "hero_id", nullptr},
      {"attr not a list", "attr", 5},
      {"carried skills not a list", "extra_skills", 3},
      {"carried skill without id", "extra_skills", json::array({json{{"skill_level", 1}}})},
      {"carried skill of level 0", "extra_skills", json::array({json{{"skill_id", 3}, {"skill_level", 0}}})},
      {"entry mark not an object", "sky", 2},
      {"leave mark with a text round", "exeunt", json{{"debut", "two"}}},
  };
  for (const Case& c : cases) {
    json record = HeroJson(1, 100, 1000);
    record[c.key] = c.value;
    EXPECT_THROW(HeroRecordFromJson(record), BattleDataError) << c.name;
  }
  // Taking a key out needs its own check, because the table above can only replace values:
  // cur_anger has no default.
  json no_anger = HeroJson(1, 100, 1000);
  no_anger.erase("cur_anger");
  EXPECT_THROW(HeroRecordFromJson(no_anger), BattleDataError);
}

}  // namespace
}  // namespace fight::test
