/*
 * Checks a folder of game tables against rules that hold between them and returns the breaks
 * found, each as a rule name and a text. checkTables builds a Checker, whose run calls the checks
 * one after another; they share the Tables cache and add to one list through broke. Some checks
 * only compare rows, while strength measures fights through StagePowers and growth computes pet
 * powers with the server's growth tables. When strength or growth cannot load what it needs, it
 * records that as a break and ends, and the remaining checks still run.
 */
#include "TableRules.h"

#include "CampaignWriter.h"
#include "GrowthTables.h"
#include "ItemSources.h"
#include "PetAttributes.h"
#include "SamplePlayer.h"
#include "StagePowers.h"
#include "TableRows.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/AttrFormulas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace campaign {

namespace {

constexpr int kMainPet = 1;
constexpr std::int64_t kTutorialLair = 19991;  // the tutorial's two battles: their chapter has no row
// The tutorial's own groups (its first battle, its second and the lost battle), fought by its two
// stages alone.
constexpr std::int64_t kTutorialGroups[] = {50001, 50002, 50004};
constexpr std::int64_t kTutorialStages[] = {40001, 40002};
// The new player's first battle, played from its battle file before any stage: its story rows
// (the battle ended at round 3) name it, and st_tollgate has no row for it.
constexpr std::int64_t kNewPlayerBattle = 1;
constexpr std::int64_t kLairFamilies = 30000;
constexpr std::int64_t kFirstChapter = 10001;  // the named exception to rising power
constexpr std::int64_t kCareerChoice = 30070;  // the pet choice tabbed by career
constexpr int kMaxChoices = 4;
constexpr std::int64_t kOpensRewardList = 10;  // st_prop's effect of a pack paying an st_reward list
constexpr std::int64_t kOpensRewardBox = 6;    // the same of an older box
constexpr int kMaxBreakup = 12;
// st_tower's kinds of floor: a monster floor's value_1 is its group, a chest floor's its reward
// list and value_2 its hidden chests' pool.
constexpr std::int64_t kMonsterFloor = 1, kChestFloor = 2;

using Json = nlohmann::json;

std::int64_t num(const Json& row, const char* key) { return devserver::number(row, key); }

// Reads each table from the folder at its first use and keeps it for the Checker's life. The
// checks hold references and pointers to rows while they ask for further tables; that works
// because std::map does not move its entries on insertion and the loaded rows are not changed
// afterwards. A container that moves its entries, or dropping a table early, would leave those
// pointers dangling.
struct Tables {
  std::string folder;
  std::map<std::string, Json> loaded;
  const Json& operator[](const std::string& name) {
    auto found = loaded.find(name);
    if (found == loaded.end()) found = loaded.emplace(name, devserver::readTable(folder, name)).first;
    return found->second;
  }
  std::set<std::int64_t> ids(const std::string& name, const char* key = "config_id") {
    std::set<std::int64_t> out;
    for (const auto& row : (*this)[name]) out.insert(num(row, key));
    return out;
  }
};

class Checker {
 public:
  Checker(std::string data, std::string layouts, std::string serverData)
      : layouts_(std::move(layouts)), serverData_(std::move(serverData)) {
    tables_.folder = std::move(data);
  }

  // Breaks are listed in the order of these calls. choices skips lists without rows because
  // references reports them. The move empties breaks_, so run gives its full result once per
  // Checker.
  std::vector<RuleBreak> run() {
    references();
    columns();
    choices();
    strength();
    tutorialGroups();
    layouts();
    growth();
    skills();
    helps();
    sources();
    return std::move(breaks_);
  }

 private:
  void broke(const char* rule, std::string what) { breaks_.push_back({rule, std::move(what)}); }

  // Every non-zero value of the columns names a row of the target table.
  void refer(const std::string& table, std::vector<const char*> columns, const std::string& target,
             const char* key = "config_id", const std::function<bool(const Json&)>& exempt = nullptr) {
    const auto ids = tables_.ids(target, key);
    for (const auto& row : tables_[table])
      for (const char* column : columns) {
        // 0 stands for no reference and passes. exempt is asked only after the id was not found: a
        // lair with chapter_id 30002 passes without an st_chapter row, while 12000 without a row
        // is reported.
        const std::int64_t id = num(row, column);
        if (id != 0 && ids.count(id) == 0 && !(exempt && exempt(row)))
          broke("reference", table + " " + std::to_string(num(row, "config_id")) + " " + column + " " + std::to_string(id) +
                                 ": no " + target + " row");
      }
  }

  void references() {
    refer("st_tollgate", {"lair"}, "st_lair");
    refer("st_tollgate", {"monster_group", "monster_group1", "monster_group2", "monster_group3"}, "st_monster_group");
    refer("st_tollgate", {"first_reward", "normal_reward", "seq_reward_1", "seq_reward_2", "extra_reward"}, "st_reward",
          "reward_id");
    // The legend, daily and trial lairs name families (30000 on) that st_chapter does not list.
    refer("st_lair", {"chapter_id"}, "st_chapter", "config_id", [](const Json& lair) {
      return num(lair, "config_id") == kTutorialLair || num(lair, "chapter_id") >= kLairFamilies;
    });
    refer("st_lair", {"start_tollgate"}, "st_tollgate");
    refer("st_monster_group",
          {"monster_id1", "monster_id2", "monster_id3", "monster_id4", "monster_id5", "monster_id6"}, "st_monster");
    refer("st_monster", {"hero_id"}, "st_hero");
    refer("st_hero", {"normal_skill"}, "st_hero_skill");
    refer("st_chapter", {"chapter_reward1", "chapter_reward2", "chapter_reward3"}, "st_reward", "reward_id");
    refer("st_monster_group", {"master_id"}, "st_monster");
    refer("st_monster", {"special_id1", "special_id2", "special_id3", "special_id4"}, "st_hero_special");
    refer("st_hero", {"super_skill", "skill1", "skill2", "skill3", "skill4"}, "st_hero_skill");
    refer("st_hero",
          {"change_special1a", "change_special1b", "change_special2a", "change_special2b", "change_special3a",
           "change_special3b", "change_special4a", "change_special4b"},
          "st_hero_special");
    refer("st_hero", {"talent_id"}, "st_hero_talent");
    refer("st_hero", {"chip_id"}, "st_chip");
    refer("st_hero_talent", {"special_id", "special1", "special2", "special3"}, "st_hero_special");
    refer("st_story", {"tollgate_id"}, "st_tollgate", "config_id",
          [](const Json& story) { return num(story, "tollgate_id") == kNewPlayerBattle; });
    refer("st_daily_tollgate", {"monster_group"}, "st_monster_group");
    refer("st_trial_tower", {"monster_group", "boss_group"}, "st_monster_group");
    // Builds the exemption for a st_tower column whose meaning depends on the kind of floor: it is
    // true for floors of any other type. With kMonsterFloor (1), a chest floor of type 2 is
    // exempt, so the reward list in its value_1 is not looked up among the monster groups. type is
    // captured by value because the returned lambda outlives this call.
    const auto floorOfType = [](std::int64_t type) {
      return [type](const Json& floor) { return num(floor, "type") != type; };
    };
    refer("st_tower", {"value_1"}, "st_monster_group", "config_id", floorOfType(kMonsterFloor));
    refer("st_tower", {"value_1"}, "st_reward", "reward_id", floorOfType(kChestFloor));
    refer("st_tower", {"value_2"}, "st_reward_pool", "pool_id", floorOfType(kChestFloor));
    for (const char* table : {"st_vip_level_config", "st_handbook_reward", "st_strike_reward", "st_world_boss_reward",
                              "st_gold_reward", "st_guild_reward", "st_mission_points_reward", "st_decompose"})
      refer(table, {"reward_id"}, "st_reward", "reward_id");
    refer("st_hero_skill", {"buff_id1", "buff_id2", "buff_id3"}, "st_buff");
    refer("st_hero_skill", {"state_id"}, "st_skill_state");
    rewardGoods();
    // Here and for the choice lists below, 0 is not excused as it is in refer: a prop with one of
    // these effects must name a list that has rows.
    const auto rewardLists = tables_.ids("st_reward", "reward_id");
    for (const auto& prop : tables_["st_prop"])
      if ((num(prop, "effect") == kOpensRewardList || num(prop, "effect") == kOpensRewardBox) &&
          rewardLists.count(num(prop, "param1")) == 0)
        broke("reference", "st_prop " + std::to_string(num(prop, "config_id")) + " opens reward list " +
                               std::to_string(num(prop, "param1")) + ": no st_reward rows");
    const auto lists = tables_.ids("st_reward_choice");
    for (const auto& prop : tables_["st_prop"])
      if (num(prop, "effect") == 15 && lists.count(num(prop, "param1")) == 0)
        broke("reference", "st_prop " + std::to_string(num(prop, "config_id")) + " opens list " +
                               std::to_string(num(prop, "param1")) + ": no st_reward_choice rows");
  }

  // Every row of a reward, choice or pool list names goods that exist, by its reward_type: a prop
  // (1, and 8 the gear stones), a piece of gear (2), a chip (3 and 6), a treasure (4), a pet (5),
  // a ball (7) or a pool (10).
  void rewardGoods() {
    // A reward_type that is not a key here is passed over, so a new kind of goods goes unchecked
    // until it is added. For the listed kinds item_id must be found even when it is 0. A row with
    // reward_type 10 and item_id 7, for example, needs a st_reward_pool row with pool_id 7.
    const std::map<std::int64_t, std::pair<std::string, const char*>> kinds = {
        {1, {"st_prop", "config_id"}},  {2, {"st_equip", "config_id"}},   {3, {"st_chip", "config_id"}},
        {4, {"st_treasure", "config_id"}}, {5, {"st_hero", "config_id"}},  {6, {"st_chip", "config_id"}},
        {7, {"st_morlball", "config_id"}}, {8, {"st_prop", "config_id"}}, {10, {"st_reward_pool", "pool_id"}}};
    std::map<std::int64_t, std::set<std::int64_t>> known;
    for (const auto& [kind, target] : kinds) known[kind] = tables_.ids(target.first, target.second);
    for (const auto& [table, key] : {std::pair<const char*, const char*>{"st_reward", "reward_id"},
                                     {"st_reward_choice", "config_id"}, {"st_reward_pool", "pool_id"}})
      for (const auto& row : tables_[table]) {
        const auto kind = known.find(num(row, "reward_type"));
        if (kind != known.end() && kind->second.count(num(row, "item_id")) == 0)
          broke("reference", std::string(table) + " " + std::to_string(num(row, key)) + " item " + std::to_string(num(row, "item_id")) +
                                 ": no " + kinds.at(kind->first).first + " row");
      }
  }

  // The columns each table's rows must carry, with who reads them.
  void columns() {
    struct Need {
      const char* table;
      std::vector<const char*> columns;
    };
    const Need needs[] = {
        // The stage dialog, the battle's pay and the sweep read these of every stage.
        {"st_tollgate", {"lair", "energy", "first_reward", "normal_reward", "seq_reward_1", "seq_reward_2"}},
        // The chapter map and list: its stage count, opening level and background.
        {"st_chapter", {"enter_level", "beijing_id", "tollgate_num"}},
        {"st_lair", {"chapter_id", "start_tollgate", "tollgate_num"}},
        // The local server fights the trial tower's places from their floor's groups and pays
        // their gold, a sweep's breakthrough stones and the boxes' gold and stones by the floor.
        {"st_trial_tower",
         {"monster_group", "boss_group", "place_gold", "box_gold", "sweep_stones", "sweep_bonus_places", "sweep_bonus_stones",
          "box_stones"}},
    };
    // Only presence is tested: a column holding 0 passes, and a row is reported once for each
    // column it lacks.
    for (const Need& need : needs)
      for (const auto& row : tables_[need.table])
        for (const char* column : need.columns)
          if (!row.contains(column))
            broke("column", std::string(need.table) + " " + std::to_string(num(row, "config_id")) + " lacks " + column);
  }

  // A list opened by a prop of effect 15 must hold at most kMaxChoices rows whose sub_id values
  // run 1, 2, 3 and so on, in any file order. The career choice is exempt.
  void choices() {
    std::map<std::int64_t, std::vector<std::int64_t>> subIds;
    for (const auto& row : tables_["st_reward_choice"]) subIds[num(row, "config_id")].push_back(num(row, "sub_id"));
    for (const auto& prop : tables_["st_prop"]) {
      if (num(prop, "effect") != 15) continue;
      const std::int64_t list = num(prop, "param1");
      if (list == kCareerChoice || subIds.count(list) == 0) continue;
      // A copy is sorted, so the grouped list keeps its order. Sub ids 3, 1, 2 become 1, 2, 3 and
      // pass; 1, 1, 2 fail at the second place, where 2 is wanted; five rows fail by their count.
      auto ids = subIds[list];
      std::sort(ids.begin(), ids.end());
      bool numbered = ids.size() <= kMaxChoices;
      for (std::size_t i = 0; i < ids.size(); ++i) numbered = numbered && ids[i] == static_cast<std::int64_t>(i) + 1;
      if (!numbered)
        broke("choice", "st_reward_choice " + std::to_string(list) + " (prop " + std::to_string(num(prop, "config_id")) +
                            "): " + std::to_string(ids.size()) + " rows, sub_id not 1 to n");
    }
  }

  // Stages in the order a player meets them: by lair within a chapter (main and elite), by stage
  // within a lair (trials, legend).
  void strength() {
    std::string error;
    const auto powers = StagePowers::load(tables_.folder, serverData_ + "/stage_battles.json", &error);
    if (!powers) return broke("rising", "the stages cannot be measured: " + error);
    std::map<std::int64_t, const Json*> lairs;
    for (const auto& lair : tables_["st_lair"]) lairs[num(lair, "config_id")] = &lair;
    std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> byChapter, byLair;  // (lair, stage)
    for (const auto& stage : tables_["st_tollgate"]) {
      const auto lair = lairs.find(num(stage, "lair"));
      if (lair == lairs.end()) continue;
      const std::int64_t chapter = num(*lair->second, "chapter_id");
      const std::int64_t type = num(stage, "tollgate_type");
      const std::pair<std::int64_t, std::int64_t> key{lair->first, num(stage, "config_id")};
      // Types up to 3 are ranked across their whole chapter, if its id is 10000 to 29999; types 4
      // to 10 and 12 only within their lair. Stages matching neither, such as type 11, are not
      // ranked.
      if ((type <= 3 && chapter >= 10000 && chapter < 30000)) byChapter[chapter].push_back(key);
      else if ((type >= 4 && type <= 10) || type == 12) byLair[lair->first].push_back(key);
    }
    // Takes the stages by value because it sorts them, by lair id and then stage id, as pairs
    // compare. before starts at 0, so a stage that cannot be measured counts as 0 and is reported
    // even in first place. After a break the comparison goes on from the weaker stage: powers 100,
    // 80, 90 report 80 alone.
    const auto rising = [&](const std::string& where, std::vector<std::pair<std::int64_t, std::int64_t>> stages) {
      std::sort(stages.begin(), stages.end());
      double before = 0;
      for (const auto& [lair, stage] : stages) {
        const double power = powers->of(static_cast<int>(stage)).value_or(0);
        // Equal powers break the rule too. The full doubles are compared and cut to whole numbers
        // just for the text, so 100.2 after 100.7 is reported with 100 on both sides.
        if (power <= before)
          broke("rising", where + ": stage " + std::to_string(stage) + " (" + std::to_string(static_cast<long>(power)) +
                              ") is not stronger than the one before (" + std::to_string(static_cast<long>(before)) + ")");
        before = power;
      }
    };
    for (const auto& [chapter, stages] : byChapter) {
      if (chapter != kFirstChapter) rising("chapter " + std::to_string(chapter), stages);
      // The badge rule holds for the first chapter as well, which is spared only the rising rule.
      // A tie passes: a badge stage of 500 is fine when the strongest is 500, and reported when
      // another has 501.
      double strongest = 0;
      for (const auto& [lair, stage] : stages) strongest = std::max(strongest, powers->of(static_cast<int>(stage)).value_or(0));
      for (const auto& [lair, stage] : stages)
        if (num(*lairs[lair], "badge") == 1 && powers->of(static_cast<int>(stage)).value_or(0) < strongest)
          broke("badge", "chapter " + std::to_string(chapter) + ": badge stage " + std::to_string(stage) + " is not its strongest");
    }
    for (const auto& [lair, stages] : byLair) rising("lair " + std::to_string(lair), stages);
    // The association's stages, as its screen lists them: weak, normal, then its boss.
    for (const auto& boss : tables_["st_guild_boss"]) {
      double before = 0;
      for (const char* column : {"weak_tollgate", "normal_tollgate", "boss_tollgate"}) {
        const double power = powers->of(static_cast<int>(num(boss, column))).value_or(0);
        if (power <= before)
          broke("rising", "association boss " + std::to_string(num(boss, "config_id")) + ": stage " +
                              std::to_string(num(boss, column)) + " (" + std::to_string(static_cast<long>(power)) +
                              ") is not stronger than the one before (" + std::to_string(static_cast<long>(before)) + ")");
        before = power;
      }
    }
    // The trial tower, place by place: each floor's bosses stronger than its normal places, and
    // its normal places than the floor below's bosses.
    std::map<std::int64_t, const Json*> floors;
    for (const auto& floor : tables_["st_trial_tower"]) floors[num(floor, "config_id")] = &floor;
    // below is carried from floor to floor, not reset: with floor 1 at 10 and its bosses at 12,
    // normal places of 11 on floor 2 are reported. floors is keyed by config_id, so the rows'
    // order in the file has no effect.
    double below = 0;
    for (const auto& [floor, row] : floors)
      for (const char* column : {"monster_group", "boss_group"}) {
        const double power = powers->ofGroup(static_cast<int>(num(*row, column))).value_or(0);
        if (power <= below)
          broke("rising", "trial tower floor " + std::to_string(floor) + " " + column + " (" +
                              std::to_string(static_cast<long>(power)) + ") is not stronger than the one before (" +
                              std::to_string(static_cast<long>(below)) + ")");
        below = power;
      }
    // The chapter tower's monster floors, as a player climbs them: each stronger than the one
    // before (so a chapter's boss, its last, is its strongest).
    std::map<std::int64_t, std::int64_t> towerGroups;  // floor -> group
    // Other kinds of floor are skipped, so a monster floor is compared with the nearest monster
    // floor below it, across chapters as well.
    for (const auto& floor : tables_["st_tower"])
      if (num(floor, "type") == kMonsterFloor) towerGroups[num(floor, "config_id")] = num(floor, "value_1");
    double floorBelow = 0;
    for (const auto& [floor, group] : towerGroups) {
      const double power = powers->ofGroup(static_cast<int>(group)).value_or(0);
      if (power <= floorBelow)
        broke("rising", "chapter tower floor " + std::to_string(floor) + " (" + std::to_string(static_cast<long>(power)) +
                            ") is not stronger than the monster floor before (" + std::to_string(static_cast<long>(floorBelow)) + ")");
      floorBelow = power;
    }
    // The daily stages: each degree of a kind (its ids' hundreds) stronger than the one before.
    std::map<std::int64_t, std::map<std::int64_t, std::int64_t>> degrees;  // kind -> id -> group
    // The id without its last two digits is the kind: 101, 102 and 103 are degrees of kind 1, and
    // 201 starts kind 2, compared with 0 again.
    for (const auto& stage : tables_["st_daily_tollgate"])
      degrees[num(stage, "config_id") / 100][num(stage, "config_id")] = num(stage, "monst_group_id");
    for (const auto& [kind, groups] : degrees) {
      double before = 0;
      for (const auto& [id, group] : groups) {
        const double power = powers->ofGroup(static_cast<int>(group)).value_or(0);
        if (power <= before)
          broke("rising", "daily stages " + std::to_string(kind) + ": " + std::to_string(id) + " (" +
                              std::to_string(static_cast<long>(power)) + ") is not stronger than the one before (" +
                              std::to_string(static_cast<long>(before)) + ")");
        before = power;
      }
    }
  }

  // Reports the tutorial's groups where another stage, daily stage or tower floor uses them. The
  // optional fights filter tells which rows of a table hold a group in the given columns.
  void tutorialGroups() {
    const auto check = [this](const char* table, const std::vector<const char*>& columns,
                              const std::function<bool(const Json&)>& fights = nullptr) {
      for (const auto& stage : tables_[table]) {
        const std::int64_t id = num(stage, "config_id");
        if (fights && !fights(stage)) continue;
        if (std::string(table) == "st_tollgate" &&
            std::find(std::begin(kTutorialStages), std::end(kTutorialStages), id) != std::end(kTutorialStages))
          continue;
        for (const char* column : columns)
          if (std::find(std::begin(kTutorialGroups), std::end(kTutorialGroups), num(stage, column)) != std::end(kTutorialGroups))
            broke("tutorial", std::string(table) + " " + std::to_string(id) + " " + column + " " +
                                  std::to_string(num(stage, column)) + ": a group of the tutorial's battles");
      }
    };
    check("st_tollgate", {"monster_group", "monster_group1", "monster_group2", "monster_group3", "monster_group4", "monster_group5"});
    check("st_daily_tollgate", {"monster_group", "monst_group_id"});
    check("st_trial_tower", {"monster_group", "boss_group"});
    // value_1 is a group on monster floors alone. Without the filter a chest floor paying reward
    // list 50001 would be reported as fighting a tutorial group.
    check("st_tower", {"value_1"}, [](const Json& floor) { return num(floor, "type") == kMonsterFloor; });
  }

  // Checks that each chapter's map has a place and a walk for its stages: the layout named by
  // beijing_id must hold a button for each stage from 1 to n, and the path table a key for n. n is
  // the sum of tollgate_num over the chapter's lairs, so lairs of 4, 5 and 6 stages need buttons 1
  // to 15 and the key 15. A chapter whose sum is 0 needs neither.
  void layouts() {
    std::map<std::int64_t, int> stagesOf;
    for (const auto& lair : tables_["st_lair"]) stagesOf[num(lair, "chapter_id")] += static_cast<int>(num(lair, "tollgate_num"));
    for (const auto& chapter : tables_["st_chapter"]) {
      const std::int64_t id = num(chapter, "config_id");
      const std::int64_t background = num(chapter, "beijing_id");
      const int stages = stagesOf[id];
      char name[32];
      // The layout's number is padded to two digits, the path table's below is not: background 7
      // reads changjing07.json and TollgateMapMovePoint7.json.
      std::snprintf(name, sizeof name, "/fuben/changjing%02lld.json", static_cast<long long>(background));
      std::ifstream file(layouts_ + name);
      // The last argument turns parse errors into a discarded value instead of an exception. A
      // layout that is absent or malformed therefore leaves names empty and is reported as lacking
      // its first button.
      const auto layout = Json::parse(file, nullptr, false);
      std::set<std::string> names;
      std::function<void(const Json&)> walk = [&](const Json& node) {
        if (node.contains("name") && node["name"].is_string()) names.insert(node["name"].get<std::string>());
        if (node.contains("children"))
          for (const auto& child : node["children"]) walk(child);
      };
      if (!layout.is_discarded() && layout.contains("root")) walk(layout["root"]);
      for (int n = 1; n <= stages; ++n)
        if (names.count("FileNode_Button_" + std::to_string(n)) == 0) {
          // The first missing button ends the loop, so a chapter whose layout cannot be read gives
          // one break here, not one a stage.
          broke("layout", "chapter " + std::to_string(id) + ": background " + name + " has no FileNode_Button_" + std::to_string(n));
          break;
        }
      std::ifstream in(tables_.folder + "/mappath/TollgateMapMovePoint" + std::to_string(background) + ".json");
      const auto paths = Json::parse(in, nullptr, false);
      if (stages > 0 && (paths.is_discarded() || !paths.contains(std::to_string(stages))))
        broke("layout", "chapter " + std::to_string(id) + ": path table " + std::to_string(background) + " has no walk to stage " +
                            std::to_string(stages));
    }
  }

  // Each fighting kind needs a breakthrough row at level 0 and a level row at 2 for its aptitude,
  // the main pet just the former. Then, at levels 1 to 100 and breakthroughs 0 to 12, no fighting
  // pet may be weaker than one of lower quality.
  void growth() {
    std::set<std::pair<std::int64_t, std::int64_t>> breakups, levels;  // (level, aptitude)
    for (const auto& row : tables_["st_hero_breakup"]) breakups.insert({num(row, "level"), num(row, "aptitude")});
    for (const auto& row : tables_["st_hero_level_config"]) levels.insert({num(row, "level"), num(row, "aptitude")});
    std::vector<const Json*> fighters;
    for (const auto& kind : tables_["st_hero"]) {
      const bool fighting = num(kind, "is_pet") == 1;
      if (!fighting && num(kind, "config_id") != kMainPet) continue;
      const std::int64_t aptitude = num(kind, "aptitude");
      if (breakups.count({0, aptitude}) == 0 || (fighting && levels.count({2, aptitude}) == 0))
        broke("growth", "st_hero " + std::to_string(num(kind, "config_id")) + ": no breakthrough or level rows for aptitude " +
                            std::to_string(aptitude));
      if (fighting) fighters.push_back(&kind);
    }
    std::string error;
    // The loads build on one another: the growth tables need the rules, and the attributes need
    // the tables and the sample player's pet rates. The first that fails is reported under quality
    // and ends the check; growth breaks found above stay recorded.
    const auto rules = devserver::ServerRules::load(tables_.folder, &error);
    if (!rules) return broke("quality", "the server's rules cannot be read: " + error);
    auto tables = devserver::GrowthTables::load(tables_.folder, *rules, &error);
    if (!tables) return broke("quality", "the growth tables cannot be read: " + error);
    const auto player = devserver::SamplePlayer::fromFile(serverData_ + "/player.json", 12, 10, &error);
    if (!player) return broke("quality", "the sample player cannot be read: " + error);
    const devserver::PetAttributes attributes(std::make_shared<const devserver::GrowthTables>(std::move(*tables)),
                                              player->petRates);
    // The power of a pet with nothing set but kind, level and breakthrough. Its attributes are
    // copied into an Attr, which petPower turns into one figure together with the kind's aptitude.
    // Giving every kind the same set-up keeps the comparison to the kinds themselves.
    const auto powerOf = [&](const Json& kind, int level, int breakup) {
      pro_hero::heroProto pet;
      pet.set_hero_id(static_cast<int>(num(kind, "config_id")));
      pet.set_hero_level(level);
      pet.set_breakup_level(breakup);
      app::Attr attr;
      for (const auto& [id, value] : attributes.of(pet, nullptr, {})) attr.set(id, static_cast<double>(value));
      return app::petPower(attr, static_cast<double>(num(kind, "aptitude")));
    };
    for (int breakup = 0; breakup <= kMaxBreakup; ++breakup)
      for (int level = 1; level <= 100; ++level) {
        std::vector<double> power;
        for (const Json* kind : fighters) power.push_back(powerOf(*kind, level, breakup));
        // h is the pet of higher quality, l the lower. Kinds of equal quality are not compared and
        // equal powers pass: quality 3 at 900 against quality 2 at 950 is reported, against 900
        // not. The first break ends the method, since one weak kind could otherwise be repeated
        // over 1300 pairs of level and breakthrough.
        for (std::size_t h = 0; h < fighters.size(); ++h)
          for (std::size_t l = 0; l < fighters.size(); ++l)
            if (num(*fighters[l], "quality") < num(*fighters[h], "quality") && power[h] < power[l])
              return broke("quality", "st_hero " + std::to_string(num(*fighters[h], "config_id")) + " is weaker than " +
                                          std::to_string(num(*fighters[l], "config_id")) + " of lower quality at level " +
                                          std::to_string(level) + ", breakthrough " + std::to_string(breakup));
      }
  }

  // A skill's text says what it does, not only its name.
  void skills() {
    for (const auto& skill : tables_["st_hero_skill"]) {
      // A missing desc reads as empty and is reported, as is one equal to skill_name.
      const std::string desc = skill.value("desc", "");
      if (desc.empty() || desc == skill.value("skill_name", ""))
        broke("skill", "st_hero_skill " + std::to_string(num(skill, "config_id")) + ": its desc says nothing beyond its name");
    }
  }

  // A help's lines are numbered by their field (desc1 to desc4), so a field left empty before a
  // filled one shows as a gap in the numbers.
  void helps() {
    for (const auto& row : tables_["st_activity"]) {
      // gap remembers that an earlier field was empty. With desc1 and desc3 filled and desc2
      // empty, desc3 is reported, and desc4 too if filled; empty fields at the end pass.
      bool gap = false;
      for (int k = 1; k <= 4; ++k) {
        const bool filled = !row.value("desc" + std::to_string(k), "").empty();
        if (filled && gap)
          broke("help", "st_activity type " + std::to_string(num(row, "type")) + ": desc" + std::to_string(k) +
                            " follows an empty field, so its help skips a number");
        gap = gap || !filled;
      }
    }
  }

  // Every chip and every prop but currencies and treasure fragments is given somewhere (see
  // givenItems).
  void sources() {
    // The return type is spelled out so the lambda returns a reference to the cached table;
    // without it the lambda would return a copy, and the caller would hold a reference to a
    // temporary.
    const TableOf table = [this](const std::string& name) -> const Json& { return tables_[name]; };
    const auto given = givenItems(table);
    for (const NeededItem& item : itemsNeedingASource(table))
      if (given.count(item.id) == 0)
        broke("source", (item.rewardType == kItemReward ? "st_prop " : "st_chip ") + std::to_string(item.id) + ": nothing gives it");
  }

  Tables tables_;
  std::string layouts_;
  std::string serverData_;
  std::vector<RuleBreak> breaks_;
};

}  // namespace

std::vector<RuleBreak> checkTables(const std::string& dataFolder, const std::string& layoutsFolder,
                                   const std::string& serverData) {
  // A fresh Checker for each call reads the tables anew, and no breaks carry over from an earlier
  // call.
  return Checker(dataFolder, layoutsFolder, serverData).run();
}

}  // namespace campaign
