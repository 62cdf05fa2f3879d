// The rules the static tables keep: the committed tables keep them all, and each rule fails on a
// copy of the tables where one small table breaks it.
#include "TableRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kData = PET_SOURCE_DIR "/res/data";
const std::string kLayouts = PET_SOURCE_DIR "/res/layouts";
const std::string kServerData = PET_SOURCE_DIR "/tools/devserver/data";

std::string describe(const std::vector<campaign::RuleBreak>& breaks) {
  std::string out;
  for (const auto& b : breaks) out += b.rule + ": " + b.what + "\n";
  return out;
}

TEST(TableRules, TheCommittedTablesKeepEveryRule) {
  const auto breaks = campaign::checkTables(kData, kLayouts, kServerData);
  EXPECT_TRUE(breaks.empty()) << describe(breaks);
}

// The data folder with one table replaced: every other file linked from res/data.
class BrokenTables {
 public:
  BrokenTables(const std::string& table, const std::string& rows)
      : folder_(fs::temp_directory_path() / ("table-rules-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(kData))
      if (entry.path().filename() != table + ".json") fs::create_symlink(entry.path(), folder_ / entry.path().filename());
    std::ofstream(folder_ / (table + ".json")) << rows;
  }
  ~BrokenTables() { fs::remove_all(folder_); }
  std::string folder() const { return folder_.string(); }

 private:
  fs::path folder_;
};

// A committed table's file as text, for a case to change a few characters of it.
std::string committedText(const std::string& table) {
  std::ifstream in(kData + "/" + table + ".json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool breaks(const std::vector<campaign::RuleBreak>& found, const std::string& rule, const std::string& part) {
  for (const auto& b : found)
    if (b.rule == rule && b.what.find(part) != std::string::npos) return true;
  return false;
}

TEST(TableRules, EachRuleFailsOnATableThatBreaksIt) {
  struct Case {
    const char* rule;
    const char* table;
    std::string rows;
    const char* part;  // in the break's text
  } cases[] = {
      {"reference", "st_monster_group", R"([{"config_id": 50003, "monster_id1": 79999}])", "79999"},
      {"reference", "st_prop", R"([{"config_id": 10012, "effect": 15, "param1": 1, "can_use": 1}])", "opens list 1"},
      {"reference", "st_prop", R"([{"config_id": 20316, "effect": 10, "param1": 116}])", "opens reward list 116"},
      {"reference", "st_story", R"([{"config_id": 4, "story_id": 3, "tollgate_id": 2}])", "st_story 4 tollgate_id 2:"},
      {"reference", "st_hero_talent", R"([{"config_id": 1003, "special_id": 7003, "special1": 7099}])", "special1 7099"},
      {"reference", "st_vip_level_config", R"([{"vip_level": 16, "reward_id": 116}])", "reward_id 116"},
      {"reference", "st_reward_choice", R"([{"config_id": 10010, "sub_id": 1, "reward_type": 5, "item_id": 99}])",
       "st_reward_choice 10010 item 99: no st_hero row"},
      {"reference", "st_hero_skill", R"([{"config_id": 1101, "buff_id1": 9999, "state_id": 7}])", "buff_id1 9999"},
      {"reference", "st_hero_skill", R"([{"config_id": 1101, "state_id": 7}])", "state_id 7"},
      {"reference", "st_prop", R"([{"config_id": 10010, "effect": 6, "param1": 99999}])", "opens reward list 99999"},
      {"column", "st_chapter", R"([{"config_id": 10001, "enter_level": 1, "beijing_id": 1}])", "lacks tollgate_num"},
      {"choice", "st_reward_choice",
       R"([{"config_id": 10010, "sub_id": 1}, {"config_id": 10010, "sub_id": 3},
           {"config_id": 10020, "sub_id": 1}, {"config_id": 10012, "sub_id": 1}, {"config_id": 30070, "sub_id": 1}])",
       "10010"},
      {"choice", "st_reward_choice",
       R"([{"config_id": 10010, "sub_id": 1}, {"config_id": 10010, "sub_id": 2}, {"config_id": 10010, "sub_id": 3},
           {"config_id": 10010, "sub_id": 4}, {"config_id": 10010, "sub_id": 5}, {"config_id": 10020, "sub_id": 1},
           {"config_id": 10012, "sub_id": 1}, {"config_id": 30070, "sub_id": 1}])",
       "5 rows"},
      // Chapter 2's fourth stage fights the first's monsters: weaker than the third.
      {"rising", "st_monster_group", "", "stage 40011"},
      {"badge", "st_lair", "", "badge stage 40008"},
      {"tutorial", "st_tollgate", R"([{"config_id": 47007, "lair": 31003, "monster_group": 50013, "monster_group1": 50004}])",
       "st_tollgate 47007 monster_group1 50004"},
      {"tutorial", "st_daily_tollgate", R"([{"config_id": 107, "player_level": 45, "monst_group_id": 50004}])",
       "st_daily_tollgate 107 monst_group_id 50004"},
      // The sixth degree of the first kind of daily stage fights the first degree's group.
      {"rising", "st_daily_tollgate",
       R"([{"config_id": 101, "monst_group_id": 51143}, {"config_id": 102, "monst_group_id": 51144},
           {"config_id": 103, "monst_group_id": 51143}])",
       "daily stages 1: 103"},
      {"tutorial", "st_trial_tower", R"([{"config_id": 1, "monster_group": 50001, "boss_group": 50003}])",
       "st_trial_tower 1 monster_group 50001"},
      {"tutorial", "st_tower", R"([{"config_id": 1, "tower_chapter_id": 1, "tower_id": 1, "type": 1, "value_1": 50001}])",
       "st_tower 1 value_1 50001"},
      {"reference", "st_tower", R"([{"config_id": 1, "tower_chapter_id": 1, "tower_id": 1, "type": 1, "value_1": 59999}])",
       "st_tower 1 value_1 59999: no st_monster_group row"},
      {"reference", "st_tower", R"([{"config_id": 3, "tower_chapter_id": 1, "tower_id": 3, "type": 2, "value_1": 99, "value_2": 301}])",
       "st_tower 3 value_1 99: no st_reward row"},
      // The fourth floor fights the first floor's group: weaker than the floor before it.
      {"rising", "st_tower", "", "chapter tower floor 4"},
      {"reference", "st_trial_tower", R"([{"config_id": 1, "monster_group": 59999, "boss_group": 50003}])",
       "st_trial_tower 1 monster_group 59999"},
      {"column", "st_trial_tower", R"([{"config_id": 1, "monster_group": 50003}])", "st_trial_tower 1 lacks boss_group"},
      {"column", "st_trial_tower", R"([{"config_id": 1, "monster_group": 50003, "boss_group": 50003, "place_gold": 100}])",
       "st_trial_tower 1 lacks box_gold"},
      {"column", "st_trial_tower",
       R"([{"config_id": 1, "monster_group": 50003, "boss_group": 50003, "place_gold": 100, "box_gold": 2000, "sweep_stones": 1,
           "sweep_bonus_places": 6, "sweep_bonus_stones": 1}])",
       "st_trial_tower 1 lacks box_stones"},
      // The second floor fights the first floor's groups: its normal places are weaker than the
      // first floor's bosses.
      {"rising", "st_trial_tower", "", "trial tower floor 2 monster_group"},
      // The association's boss row lists its stages strongest first.
      {"rising", "st_guild_boss",
       R"([{"config_id": 1, "weak_tollgate": 45003, "normal_tollgate": 45002, "boss_tollgate": 45001, "normal_reward": 12010}])",
       "association boss 1: stage 45002"},
      {"layout", "st_chapter",
       R"([{"config_id": 10002, "enter_level": 5, "beijing_id": 1, "tollgate_num": 6}])", "no FileNode_Button_6"},
      {"growth", "st_hero_breakup", R"([{"level": 0, "aptitude": 10}])", "aptitude 11"},
      {"skill", "st_hero_skill",
       R"([{"config_id": 1101, "skill_name": "前排橫掃", "desc": "前排橫掃"}, {"config_id": 1102, "skill_name": "後排齊射"}])",
       "1102"},
      {"skill", "st_hero_skill", R"([{"config_id": 1101, "skill_name": "前排橫掃", "desc": "前排橫掃"}])", "1101"},
      {"help", "st_activity", R"([{"type": 1, "desc1": "one", "desc2": "", "desc3": "three"}])", "type 1: desc3"},
      // The stages' lists reduced to pet coins: no table gives 暮色梟's chips any more.
      {"source", "st_reward", R"([{"reward_id": 301, "reward_type": 1, "item_id": 9, "number": 2}])", "st_chip 2101"},
      // A prop and a master's chip that no table gives.
      {"source", "st_prop", R"([{"config_id": 39999, "item_type": 1, "effect": 0}])", "st_prop 39999: nothing gives it"},
      {"source", "st_chip", R"([{"config_id": 2999, "chip_type": 2, "target_id": 1, "use_number": 10}])", "st_chip 2999"},
  };
  for (Case& c : cases) {
    if (std::string(c.rule) == "badge") {
      // Chapter 2's first lair carries the badge too.
      std::string text = committedText("st_lair");
      const std::string first = "\"config_id\": 10006, \"chapter_id\": 10002,";
      const auto at = text.find(first);
      ASSERT_NE(at, std::string::npos);
      text.insert(at + first.size(), " \"badge\": 1,");
      c.rows = text;
    }
    if (std::string(c.table) == "st_trial_tower" && c.rows.empty()) {
      // The committed floors, the second given the first's groups.
      const auto floors = nlohmann::json::parse(committedText("st_trial_tower"));
      ASSERT_GE(floors.size(), 2u);
      auto broken = floors;
      broken[1]["monster_group"] = floors[0]["monster_group"];
      broken[1]["boss_group"] = floors[0]["boss_group"];
      c.rows = broken.dump();
    }
    if (std::string(c.table) == "st_tower" && c.rows.empty()) {
      // The committed floors, the fourth given the first's group.
      const auto floors = nlohmann::ordered_json::parse(committedText("st_tower"));
      ASSERT_GE(floors.size(), 4u);
      auto broken = floors;
      broken[3]["value_1"] = floors[0]["value_1"];
      c.rows = broken.dump();
    }
    if (std::string(c.rule) == "rising" && c.rows.empty()) {
      // The committed groups, with chapter 2's fourth stage given the monsters of its first.
      std::string text = committedText("st_monster_group");
      const std::string fourth = "\"config_id\": 51004, \"master_id\": 71030";
      const auto at = text.find(fourth);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, fourth.size(), "\"config_id\": 51004, \"master_id\": 71000");
      const auto monsters = text.find("\"monster_id1\": 71031", at);
      ASSERT_NE(monsters, std::string::npos);
      text.replace(monsters, 20, "\"monster_id1\": 71001");
      const auto boss = text.find("\"monster_id5\": 71030", at);
      ASSERT_NE(boss, std::string::npos);
      text.replace(boss, 20, "\"monster_id5\": 71000");
      c.rows = text;
    }
    const BrokenTables broken(c.table, c.rows);
    const auto found = campaign::checkTables(broken.folder(), kLayouts, kServerData);
    EXPECT_TRUE(breaks(found, c.rule, c.part)) << c.rule << " on " << c.table << ", found:\n" << describe(found);
  }
}

// The power order of the kinds: a kind of quality 3 given the values of one of quality 5.
TEST(TableRules, AKindStrongerThanOneOfHigherQualityBreaksTheQualityRule) {
  std::string text = committedText("st_hero");
  const std::string moss = "\"config_id\": 62, \"name\": \"苔苔\"";
  ASSERT_NE(text.find(moss), std::string::npos);
  const auto row = text.find(moss);
  const auto attack = text.find("\"init_atk\": 80", row);
  ASSERT_NE(attack, std::string::npos);
  text.replace(attack, 14, "\"init_atk\": 900");
  const BrokenTables broken("st_hero", text);
  const auto found = campaign::checkTables(broken.folder(), kLayouts, kServerData);
  EXPECT_TRUE(breaks(found, "quality", "than 62")) << describe(found);
}

}  // namespace
