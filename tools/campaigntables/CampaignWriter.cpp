#include "CampaignWriter.h"

#include "ItemSources.h"
#include "StagePowers.h"
#include "TableRows.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace campaign {

namespace {

namespace fs = std::filesystem;

// The group slots in the order the battle fills them (slot 5 first: the boss's place).
constexpr int kSlotOrder[] = {5, 1, 2, 3, 4, 6};
constexpr int kBossSlot = 5;
// The attribute bonus (per mille of the kind's own attack, defence and life) searched for each
// stage's monsters, between none and this ceiling.
constexpr int kBonusCeiling = 400000;
constexpr const char* kGeneratedTables[] = {"st_chapter", "st_lair",   "st_tollgate",           "st_monster_group",
                                            "st_monster", "st_reward", "st_player_level_config", "st_daily_tollgate",
                                            "st_trial_tower", "st_tower"};
// st_reward's kinds of goods (PlayerGoods' reward kinds).
constexpr int kEquipReward = 2, kEquipUpReward = 8;
constexpr int kGold = 1, kDiamonds = 2, kPetCoins = 9;
constexpr int kFirstGearStone = 4001, kGearStones = 5;

// A whole-number column, read as the server reads its tables.
std::int64_t integer(const Rows& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() ? 0 : devserver::number(nlohmann::json{{key, nlohmann::json(*it)}}, key);
}

double real(const nlohmann::json& value, const char* key, double fallback) {
  const auto it = value.find(key);
  return it != value.end() && it->is_number() ? it->get<double>() : fallback;
}

// One stage of the curve while its monsters are searched.
struct Stage {
  int id = 0;
  int lair = 0;
  int chapter = 0;
  int place = 0;  // 0-based within its chapter
  int ordinal = 0;  // 0-based among the generated stages
  int chapterIndex = 0;  // 0-based among the curve's chapters
  int rewardPlace = 0;  // n of the reward figures: the main stages' ordinal, a side stage's place in its family
  bool side = false;  // an elite, trial or legend stage (curve.json's side_stages) or a groups-only one
  // Only its group is written: a daily stage degree's (curve.json's daily_stages), or a stage of
  // another mode whose row keeps all else (curve.json's group_stages); no lists, no lair.
  bool groupsOnly = false;
  bool boss = false;
  bool chest = false;  // the walk to the next stage passes a chest (its path table's "n.1" walk)
  int group = 0;
  int firstMonster = 0;
  std::vector<int> kinds;  // one per fighter, in kSlotOrder's order
  int topLevel = 1;
  double power = 0;  // the curve's figure
  // The searched values: the highest level, then the highest bonus, whose power stays within
  // the curve's figure.
  int levelLow = 1, levelHigh = 1;
  int bonusLow = 0, bonusHigh = kBonusCeiling;
};

// The fighting kinds the monsters are drawn from: st_hero rows with is_pet 1 whose normal skill
// st_hero_skill holds, by quality then id.
std::vector<int> fightingKinds(const Rows& heroes, const Rows& skills) {
  std::set<std::int64_t> skillIds;
  for (const auto& skill : skills) skillIds.insert(integer(skill, "config_id"));
  std::vector<std::pair<std::int64_t, int>> kinds;
  for (const auto& hero : heroes)
    if (integer(hero, "is_pet") == 1 && skillIds.count(integer(hero, "normal_skill")) != 0)
      kinds.emplace_back(integer(hero, "quality"), static_cast<int>(integer(hero, "config_id")));
  std::sort(kinds.begin(), kinds.end());
  std::vector<int> ids;
  for (const auto& kind : kinds) ids.push_back(kind.second);
  return ids;
}

Rows monsterRow(int id, int kind, int level, int bonus) {
  Rows row = Rows::object();
  row["config_id"] = id;
  row["hero_id"] = kind;
  row["level"] = level;
  row["atk_percent_add"] = bonus;
  row["def_percent_add"] = bonus;
  row["hp_percent_add"] = bonus;
  row["damage_percent_add"] = 50;
  row["damage_dec_add"] = 50;
  row["hit_percent_add"] = 950;
  row["miss_value"] = 80;
  row["block_value"] = 100;
  row["crit_value"] = 200;
  row["anger_add"] = 2;
  for (const char* special : {"special_id1", "special_id2", "special_id3", "special_id4"}) row[special] = 0;
  return row;
}

Rows groupRow(const Stage& stage) {
  Rows row = Rows::object();
  row["config_id"] = stage.group;
  row["master_id"] = stage.firstMonster;
  row["pet_id"] = 0;
  int monsters[7] = {};
  for (std::size_t i = 0; i < stage.kinds.size(); ++i)
    monsters[kSlotOrder[i]] = stage.firstMonster + static_cast<int>(i);
  for (int slot = 1; slot <= 6; ++slot) row["monster_id" + std::to_string(slot)] = monsters[slot];
  row["boss_value1"] = stage.boss ? kBossSlot : 0;
  row["boss_value2"] = stage.boss ? kBossSlot : 0;
  return row;
}

Rows stageRow(const Stage& stage, int previous, const nlohmann::json& declared, const nlohmann::json& chapter,
             const nlohmann::json& rewards) {
  Rows row = Rows::object();
  row["config_id"] = stage.id;
  row["lair"] = stage.lair;
  row["type"] = 1;
  row["name"] = declared.value("name", "");
  if (declared.contains("scene_effect1")) row["scene_effect1"] = declared["scene_effect1"].get<std::string>();
  row["monster_group"] = stage.group;
  row["icon_id"] = 80001;
  row["icon_type"] = stage.boss ? 3 : stage.place % 3 == 2 ? 2 : 1;
  row["tollgate_type"] = 1;
  row["energy"] = chapter.value("energy", 6);
  row["battle_times"] = 5;
  row["monster_group1"] = stage.group;
  row["monster_group2"] = 0;
  row["monster_group3"] = 0;
  row["male_monster_group"] = 0;
  row["famale_monster_group"] = 0;
  row["pre_tollgate_id"] = previous;
  row["first_reward"] = rewards.at("first").get<int>() + stage.ordinal;
  row["normal_reward"] = rewards.at("normal").get<int>() + stage.ordinal;
  row["seq_reward_1"] = rewards.at("seq_1").get<int>() + stage.ordinal;
  row["seq_reward_2"] = rewards.at("seq_2").get<int>() + stage.ordinal;
  row["extra_reward"] = stage.chest ? chapter.value("chest_reward", 0) : 0;
  row["scene_effect2"] = declared.value("scene_effect2", "0");
  return row;
}

Rows rewardRow(int id, int kind, std::int64_t item, std::int64_t number) {
  Rows row = Rows::object();
  row["reward_id"] = id;
  row["reward_type"] = kind;
  row["item_id"] = item;
  row["number"] = number;
  return row;
}

// A [base, step] figure of the rewards at the stage's place n.
std::int64_t rising(const nlohmann::json& rewards, const char* key, int n) {
  const auto& figure = rewards.at(key);
  return static_cast<std::int64_t>(std::floor(figure.at(0).get<double>() + figure.at(1).get<double>() * n));
}

// The stage's four lists (see curve.json's stage_rewards and side_stages), numbered from `lists`'
// ids plus the stage's ordinal, their figures from `rewards` at the stage's reward place; `chip`
// is the chip of the pet its lair shows, 0 when that kind has none; `gifts` go to its first clear.
// A stage's declaration may name its own first_chips or seq_stones (what the tutorial's growth
// steps need), in place of the rising figure.
void addStageRewards(std::vector<Rows>& rows, const Stage& stage, std::int64_t chip, const nlohmann::json& rewards,
                     const nlohmann::json& lists, const nlohmann::json& declared, const std::vector<NeededItem>& gifts) {
  const int n = stage.rewardPlace;
  const int more = n / rewards.at("more_every").get<int>();
  const auto figure = [&](const char* name) { return declared.value(name, rewards.at(name).get<int>() + more); };
  const int first = lists.at("first").get<int>() + stage.ordinal, normal = lists.at("normal").get<int>() + stage.ordinal;
  const int seq1 = lists.at("seq_1").get<int>() + stage.ordinal, seq2 = lists.at("seq_2").get<int>() + stage.ordinal;
  rows.push_back(rewardRow(first, kItemReward, kDiamonds, rising(rewards, "first_diamonds", n)));
  rows.push_back(rewardRow(first, kItemReward, kGold, rising(rewards, "first_gold", n)));
  if (chip != 0) rows.push_back(rewardRow(first, kPetChipReward, chip, figure("first_chips")));
  if (stage.boss) {
    const auto& gear = rewards.at("gear");
    rows.push_back(rewardRow(first, kEquipReward, gear.at(static_cast<std::size_t>(stage.chapterIndex) % gear.size()).get<int>(), 1));
  }
  for (const NeededItem& gift : gifts) rows.push_back(rewardRow(first, gift.rewardType, gift.id, gift.number));
  rows.push_back(rewardRow(normal, kItemReward, kPetCoins, rising(rewards, "normal_coins", n)));
  rows.push_back(rewardRow(normal, kItemReward, kGold, rising(rewards, "normal_gold", n)));
  if (chip != 0) rows.push_back(rewardRow(seq1, kPetChipReward, chip, rewards.at("seq_chips").get<int>() + more));
  else rows.push_back(rewardRow(seq1, kItemReward, kPetCoins, rising(rewards, "normal_coins", n)));
  rows.push_back(rewardRow(seq2, kEquipUpReward, kFirstGearStone + stage.place % kGearStones, figure("seq_stones")));
}

// The lair shows its stage's lead monster: the picture of that kind.
Rows lairRow(const Stage& stage, std::int64_t icon) {
  Rows row = Rows::object();
  row["config_id"] = stage.lair;
  row["chapter_id"] = stage.chapter;
  row["start_tollgate"] = stage.id;
  row["tollgate_num"] = 1;
  if (stage.boss) row["badge"] = 1;
  row["icon_id"] = icon;
  return row;
}

Rows chapterRow(const nlohmann::json& chapter, int ordinal, int stages) {
  Rows row = Rows::object();
  row["config_id"] = chapter.at("chapter").get<int>();
  row["name"] = chapter.value("name", "");
  row["icon_id"] = ordinal;
  row["enter_level"] = chapter.at("enter_level").get<int>();
  row["beijing_id"] = chapter.at("beijing_id").get<int>();
  // A chest for every star a stage, two and three stars a stage.
  for (int chest = 1; chest <= 3; ++chest) row["need_star_" + std::to_string(chest)] = stages * chest;
  const auto& rewards = chapter.value("chest_rewards", nlohmann::json::array({201, 202, 1}));
  for (int chest = 1; chest <= 3; ++chest)
    row["chapter_reward" + std::to_string(chest)] = rewards.at(static_cast<std::size_t>(chest - 1)).get<int>();
  row["chapter_num"] = chapter.value("number", "");
  row["tollgate_num"] = stages;
  return row;
}

// A curve value as a table row's value (the curve is read unordered, the tables keep their order).
Rows asRow(const nlohmann::json& value) { return Rows::parse(value.dump()); }

// The columns of st_tollgate and st_chapter in the order their rows keep them (a main stage's and
// chapter's, as stageRow and chapterRow write them, with the columns only other stages carry
// where those stood), for the rows whose columns the curve declares.
constexpr const char* kStageColumns[] = {
    "config_id", "lair", "type", "name", "scene_effect1", "monster_group", "icon_id", "icon_type", "tollgate_type",
    "energy", "battle_times", "monster_group1", "monster_group2", "monster_group3", "monster_group4", "monster_group5",
    "male_monster_group", "famale_monster_group", "pre_tollgate_id", "first_reward", "normal_reward", "seq_reward_1",
    "seq_reward_2", "extra_reward", "scene_effect2", "star1_condition", "star1_cond_param", "star1_reward",
    "star2_condition", "star2_cond_param", "star2_reward", "star3_condition", "star3_cond_param", "star3_reward"};
constexpr const char* kChapterColumns[] = {
    "config_id", "name", "icon_id", "enter_level", "beijing_id", "need_star_1", "need_star_2", "need_star_3",
    "chapter_reward1", "chapter_reward2", "chapter_reward3", "chapter_num", "tollgate_num"};

// The row with its columns in the table's order; columns the order does not name follow, as they came.
template <std::size_t N>
Rows inColumnOrder(const Rows& row, const char* const (&order)[N]) {
  Rows ordered = Rows::object();
  for (const char* column : order)
    if (row.contains(column)) ordered[column] = row.at(column);
  for (const auto& [key, value] : row.items())
    if (!ordered.contains(key)) ordered[key] = value;
  return ordered;
}

// A side stage's row: its family's columns, then its lair's and its own "stage" columns over them,
// and the columns the script owns (groups, the previous stage, the lists), in the table's order.
Rows sideStageRow(const Stage& stage, int previous, const nlohmann::json& family, const nlohmann::json& lair,
                  const nlohmann::json& declared, const nlohmann::json& lists) {
  Rows row = Rows::object();
  row["config_id"] = stage.id;
  row["lair"] = stage.lair;
  row["name"] = declared.value("name", "");
  for (const nlohmann::json* columns : {&family, &lair, &declared})
    if (columns->contains("stage"))
      for (const auto& [key, value] : columns->at("stage").items()) row[key] = asRow(value);
  row["monster_group"] = stage.group;
  row["monster_group1"] = stage.group;
  row["pre_tollgate_id"] = previous;
  row["first_reward"] = lists.at("first").get<int>() + stage.ordinal;
  row["normal_reward"] = lists.at("normal").get<int>() + stage.ordinal;
  row["seq_reward_1"] = lists.at("seq_1").get<int>() + stage.ordinal;
  row["seq_reward_2"] = lists.at("seq_2").get<int>() + stage.ordinal;
  return inColumnOrder(row, kStageColumns);
}

// A side lair holds its declared stages, from the first.
Rows sideLairRow(const nlohmann::json& lair) {
  Rows row = Rows::object();
  row["config_id"] = lair.at("lair").get<int>();
  row["chapter_id"] = lair.at("chapter").get<int>();
  row["start_tollgate"] = lair.at("stages").at(0).at("id").get<int>();
  row["tollgate_num"] = static_cast<int>(lair.at("stages").size());
  row["icon_id"] = lair.at("icon_id").get<int>();
  if (lair.contains("desc")) row["desc"] = lair["desc"].get<std::string>();
  return row;
}

// Replaces the rows of `table` whose `key` is in `owned` by `rows`, written where the first owned
// row stood (at the end when the table has none), the other rows kept in their order.
void replaceRows(Rows& table, const std::set<std::int64_t>& owned, const std::vector<Rows>& rows,
                 const char* key = "config_id") {
  Rows kept = Rows::array();
  bool written = false;
  for (auto& row : table) {
    if (owned.count(integer(row, key)) == 0) {
      kept.push_back(std::move(row));
    } else if (!written) {
      for (const auto& added : rows) kept.push_back(added);
      written = true;
    }
  }
  if (!written)
    for (const auto& added : rows) kept.push_back(added);
  table = std::move(kept);
}

// The day the curve gives a level: its declared days joined by straight lines.
double dayOf(const nlohmann::json& days, int level) {
  double lastLevel = 1, lastDay = 0;
  for (const auto& point : days) {
    const double pointLevel = point.at(0).get<double>(), pointDay = point.at(1).get<double>();
    if (level <= pointLevel) {
      if (pointLevel == lastLevel) return pointDay;
      return lastDay + (pointDay - lastDay) * (level - lastLevel) / (pointLevel - lastLevel);
    }
    lastLevel = pointLevel;
    lastDay = pointDay;
  }
  return lastDay;
}

void writeLevelExp(Rows& levels, const nlohmann::json& curve) {
  const auto& declared = curve.at("player_levels");
  const double wins = real(declared, "daily_wins", 0);
  const auto& exp = declared.at("exp");
  const auto& days = declared.at("days");
  for (auto& row : levels) {
    const int level = static_cast<int>(integer(row, "level"));
    if (level < 2) continue;
    const std::string key = std::to_string(level);
    if (exp.contains(key)) {
      row["exp"] = exp[key].get<std::int64_t>();
      continue;
    }
    // A day of wins at the level below pays wins x level x 10.
    const double gained = (dayOf(days, level) - dayOf(days, level - 1)) * wins * (level - 1) * 10;
    row["exp"] = static_cast<std::int64_t>(std::llround(gained / 10)) * 10;
  }
}

std::optional<Rows> readJson(const std::string& path) {
  std::ifstream in(path);
  auto value = Rows::parse(in, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

struct Folder {
  fs::path path;
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

std::optional<Rows> readRows(const std::string& path) {
  auto rows = readJson(path);
  if (!rows || !rows->is_array()) return std::nullopt;
  return rows;
}

bool saveTable(const std::string& path, const Rows& rows, std::string* error) {
  std::ostringstream text;
  text << "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text << "  {";
    bool first = true;
    for (const auto& [key, value] : rows[i].items()) {
      text << (first ? "" : ", ") << Rows(key).dump() << ": " << value.dump();
      first = false;
    }
    text << (i + 1 < rows.size() ? "},\n" : "}\n");
  }
  text << "]\n";
  std::ofstream out(path, std::ios::binary);
  out << text.str();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<std::map<std::string, Rows>> writeCampaign(const std::string& tablesFolder, const std::string& battlesFile,
                                                         const nlohmann::json& curve, std::string* error) {
  std::map<std::string, Rows> tables;
  for (const char* name : kGeneratedTables) {
    auto rows = readRows(tablesFolder + "/" + name + ".json");
    if (!rows) {
      *error = tablesFolder + "/" + name + ".json is not a table";
      return std::nullopt;
    }
    tables[name] = std::move(*rows);
  }
  const auto heroes = readRows(tablesFolder + "/st_hero.json");
  const auto skills = readRows(tablesFolder + "/st_hero_skill.json");
  if (!heroes || !skills) {
    *error = "st_hero or st_hero_skill is not a table";
    return std::nullopt;
  }
  const std::vector<int> kinds = fightingKinds(*heroes, *skills);
  if (kinds.size() < 6) {
    *error = "fewer than six fighting kinds with skills";
    return std::nullopt;
  }
  try {
    writeLevelExp(tables["st_player_level_config"], curve);

    int stageId = curve.at("first_stage").get<int>();
    int lairId = curve.at("first_lair").get<int>();
    const int groupBase = curve.at("group_base").get<int>();
    const int monsterBase = curve.at("monster_base").get<int>();
    int previous = curve.at("stage_before").get<int>();
    std::vector<Stage> stages;
    std::vector<nlohmann::json> declaredStages;
    std::vector<Rows> chapters;
    std::vector<Rows> lairs;
    std::vector<int> previousOf;
    int ordinal = 0;
    const auto& mains = curve.at("chapters");
    for (std::size_t c = 0; c < mains.size(); ++c) {
      const auto& chapter = mains[c];
      const auto& declared = chapter.at("stages");
      const int count = static_cast<int>(declared.size());
      // A chapter may start its lairs elsewhere, where the ids after the last chapter's are taken.
      lairId = chapter.value("first_lair", lairId);
      chapters.push_back(chapterRow(chapter, static_cast<int>(c) + 2, count));
      const int background = chapter.at("beijing_id").get<int>();
      const auto paths = readJson(tablesFolder + "/mappath/TollgateMapMovePoint" + std::to_string(background) + ".json");
      if (!paths || !paths->is_object() || !paths->contains(std::to_string(count))) {
        *error = "chapter " + std::to_string(chapter.at("chapter").get<int>()) + ": path table " + std::to_string(background) +
                 " has no walk to stage " + std::to_string(count);
        return std::nullopt;
      }
      // The chapter's kinds: a window of six over the kinds by quality, moving with the chapter.
      const std::size_t window = std::min(kinds.size() - 6, c * 2);
      for (int s = 0; s < count; ++s, ++ordinal) {
        Stage stage;
        stage.id = stageId++;
        stage.lair = lairId++;
        stage.chapter = chapter.at("chapter").get<int>();
        stage.place = s;
        stage.ordinal = ordinal;
        stage.rewardPlace = ordinal;
        stage.chapterIndex = static_cast<int>(c);
        stage.boss = s + 1 == count;
        stage.chest = paths->contains(std::to_string(s + 1) + ".1");
        stage.group = groupBase + ordinal;
        stage.firstMonster = monsterBase + ordinal * 10;
        const int fighters = declared[static_cast<std::size_t>(s)].value(
            "fighters", std::min(6, 2 + static_cast<int>(c) + s / 4));
        for (int f = 0; f < fighters; ++f) {
          // The boss's place holds the window's strongest kind on the chapter's last stage.
          const std::size_t pick = stage.boss && f == 0 ? 5 : static_cast<std::size_t>(s + f) % 6;
          stage.kinds.push_back(kinds[window + pick]);
        }
        stage.topLevel = chapter.at("enter_level").get<int>() + s;
        stage.levelHigh = stage.topLevel;
        stage.power = declared[static_cast<std::size_t>(s)].at("power").get<double>();
        previousOf.push_back(previous);
        previous = stage.id;
        stages.push_back(std::move(stage));
        declaredStages.push_back(declared[static_cast<std::size_t>(s)]);
      }
    }

    const std::size_t mainStages = stages.size();
    // A side stage's monsters: their top level, the kinds' window of the main chapter open at it,
    // and as many fighters as declared (0: as many as a main stage of that chapter and place).
    const auto sideMonsters = [&](Stage& stage, int level, int declaredFighters) {
      for (std::size_t c = 0; c < mains.size(); ++c)
        if (mains[c].at("enter_level").get<int>() <= level) stage.chapterIndex = static_cast<int>(c);
      const std::size_t window = std::min(kinds.size() - 6, static_cast<std::size_t>(stage.chapterIndex) * 2);
      const int fighters = declaredFighters > 0 ? declaredFighters : std::min(6, 2 + stage.chapterIndex + stage.rewardPlace / 4);
      for (int f = 0; f < fighters; ++f) stage.kinds.push_back(kinds[window + static_cast<std::size_t>(stage.place + f) % 6]);
      stage.topLevel = level;
      stage.levelHigh = level;
    };
    // The elite, trial and legend stages, numbered on from the main ones (their groups, monsters
    // and lists); a family's rows are written where its first stage and lair stood.
    struct Family {
      std::set<std::int64_t> stages, lairs;
      std::vector<Rows> stageRows, lairRows;
    };
    std::vector<Family> families;
    std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> sideOf;  // (family, lair), by stage after the main ones
    const auto& side = curve.at("side_stages");
    for (const auto& family : side.at("families")) {
      families.emplace_back();
      const bool chained = family.value("chained", false);
      const bool placeByLair = family.value("reward_place", std::string("family")) == "lair";
      std::map<int, int> lastOfChapter;
      int place = 0;
      for (const auto& lair : family.at("lairs")) {
        if (placeByLair) place = 0;
        const auto& declared = lair.at("stages");
        for (std::size_t s = 0; s < declared.size(); ++s, ++ordinal, ++place) {
          Stage stage;
          stage.id = declared[s].at("id").get<int>();
          stage.lair = lair.at("lair").get<int>();
          stage.chapter = lair.at("chapter").get<int>();
          stage.place = static_cast<int>(s);
          stage.ordinal = ordinal;
          stage.rewardPlace = place;
          stage.side = true;
          stage.group = groupBase + ordinal;
          stage.firstMonster = monsterBase + ordinal * 10;
          sideMonsters(stage, declared[s].value("level", lair.at("level").get<int>()), declared[s].value("fighters", lair.value("fighters", 0)));
          stage.power = declared[s].at("power").get<double>();
          previousOf.push_back(chained ? lastOfChapter[stage.chapter] : 0);
          lastOfChapter[stage.chapter] = stage.id;
          families.back().stages.insert(stage.id);
          families.back().lairs.insert(stage.lair);
          stages.push_back(std::move(stage));
          declaredStages.push_back(declared[s]);
          sideOf.emplace_back(&family, &lair);
        }
        families.back().lairRows.push_back(sideLairRow(lair));
      }
      // The family's chapters, as declared, with the stages their lairs hold.
      for (const auto& chapter : family.value("chapters", nlohmann::json::array())) {
        Rows row = asRow(chapter);
        int count = 0;
        for (const auto& lair : family.at("lairs"))
          if (lair.at("chapter") == chapter.at("config_id")) count += static_cast<int>(lair.at("stages").size());
        row["tollgate_num"] = count;
        chapters.push_back(inColumnOrder(row, kChapterColumns));
      }
    }

    const std::size_t sideEnd = stages.size();
    // A group the script writes alone (a daily degree's, another mode's stage's, a trial or chapter
    // tower floor's): its monsters found as a side stage's are, at its declared level and `power`;
    // `place` its place among its kind. Its group's id.
    const auto groupOnly = [&](int id, int place, const nlohmann::json& declared, const char* power, bool boss) {
      Stage stage;
      stage.id = id;
      stage.place = place;
      stage.ordinal = ordinal++;
      stage.rewardPlace = place;
      stage.side = true;
      stage.groupsOnly = true;
      stage.boss = boss;
      stage.group = groupBase + stage.ordinal;
      stage.firstMonster = monsterBase + stage.ordinal * 10;
      sideMonsters(stage, declared.at("level").get<int>(), declared.value("fighters", 0));
      stage.power = declared.at(power).get<double>();
      const int group = stage.group;
      previousOf.push_back(0);
      stages.push_back(std::move(stage));
      declaredStages.push_back(declared);
      return group;
    };
    // The daily stages' groups: one a degree (the last two digits of an st_daily_tollgate id),
    // fought by every kind of daily stage at that degree.
    std::vector<int> degreeGroups;
    const auto& degrees = curve.at("daily_stages").at("degrees");
    for (std::size_t d = 0; d < degrees.size(); ++d)
      degreeGroups.push_back(groupOnly(0, static_cast<int>(d), degrees[d], "power", false));
    for (auto& row : tables["st_daily_tollgate"]) {
      const auto degree = static_cast<std::size_t>(integer(row, "config_id") % 100);
      if (degree < 1 || degree > degreeGroups.size()) {
        *error = "st_daily_tollgate " + std::to_string(integer(row, "config_id")) + ": no degree in the curve's daily_stages";
        return std::nullopt;
      }
      row["monster_group"] = degreeGroups[degree - 1];
      row["monst_group_id"] = degreeGroups[degree - 1];
    }
    // The stages of the other modes (association, gold, boss gates): their rows' fought group,
    // in declared order, each its own place among them.
    std::map<std::int64_t, int> ownGroups;  // stage -> group
    const auto& others = curve.at("group_stages").at("stages");
    for (std::size_t o = 0; o < others.size(); ++o) {
      const int id = others[o].at("id").get<int>();
      ownGroups[id] = groupOnly(id, static_cast<int>(o), others[o], "power", others[o].value("boss", false));
    }
    for (auto& row : tables["st_tollgate"]) {
      const auto own = ownGroups.find(integer(row, "config_id"));
      if (own == ownGroups.end()) continue;
      row["monster_group"] = own->second;
      row["monster_group1"] = own->second;
      ownGroups.erase(own);
    }
    if (!ownGroups.empty()) {
      *error = "group_stages: stage " + std::to_string(ownGroups.begin()->first) + " has no st_tollgate row";
      return std::nullopt;
    }
    // The trial tower's floors, each a group for its ten normal places and one for its two boss
    // places: the table the local server fights its places from.
    Rows floorRows = Rows::array();
    const auto& floors = curve.at("trial_tower").at("floors");
    for (std::size_t f = 0; f < floors.size(); ++f) {
      Rows row = Rows::object();
      row["config_id"] = static_cast<int>(f) + 1;
      row["monster_group"] = groupOnly(0, static_cast<int>(f), floors[f], "power", false);
      row["boss_group"] = groupOnly(0, static_cast<int>(f), floors[f], "boss_power", true);
      // The gold and breakthrough stones its places, its sweep and the boxes pay, the tower's unless the
      // floor declares its own.
      for (const char* pay : {"place_gold", "box_gold", "sweep_stones", "sweep_bonus_places", "sweep_bonus_stones", "box_stones"})
        row[pay] = floors[f].value(pay, curve.at("trial_tower").at(pay).get<int>());
      floorRows.push_back(std::move(row));
    }
    tables["st_trial_tower"] = std::move(floorRows);
    // The chapter tower's monster floors, each its own group in the floor's value_1, the name of
    // the kind leading it (its boss's place) in monster_name, and the recommended power of each
    // difficulty (power_1..3) the declared share of the floor's side power; the floor rows keep
    // all else.
    constexpr std::int64_t kMonsterFloor = 1;
    struct TowerFloor {
      int group = 0;
      int lead = 0;  // the kind in the group's boss place
      double power = 0;
    };
    std::map<std::int64_t, TowerFloor> floorGroups;  // st_tower config_id -> its group
    const auto& chapterTower = curve.at("chapter_tower");
    const auto& towerFloors = chapterTower.at("floors");
    for (std::size_t f = 0; f < towerFloors.size(); ++f) {
      TowerFloor floor;
      floor.group = groupOnly(0, static_cast<int>(f), towerFloors[f], "power", towerFloors[f].value("boss", false));
      floor.lead = stages.back().kinds.front();
      floor.power = towerFloors[f].at("power").get<double>();
      floorGroups[towerFloors[f].at("floor").get<int>()] = floor;
    }
    const auto& shares = chapterTower.at("recommended_power");
    const double roundTo = chapterTower.at("recommended_round").get<double>();
    if (shares.size() != 3 || roundTo <= 0) {
      *error = "chapter_tower: recommended_power needs a share for each of the three difficulties, recommended_round a step";
      return std::nullopt;
    }
    for (auto& row : tables["st_tower"]) {
      if (integer(row, "type") != kMonsterFloor) continue;
      const auto own = floorGroups.find(integer(row, "config_id"));
      if (own == floorGroups.end()) {
        *error = "st_tower " + std::to_string(integer(row, "config_id")) + ": a monster floor the curve's chapter_tower does not list";
        return std::nullopt;
      }
      row["value_1"] = own->second.group;
      for (std::size_t d = 0; d < shares.size(); ++d)
        row["power_" + std::to_string(d + 1)] =
            static_cast<int>(std::lround(own->second.power * shares[d].get<double>() / roundTo) * static_cast<long>(roundTo));
      const auto lead = std::find_if(heroes->begin(), heroes->end(),
                                     [&](const auto& hero) { return integer(hero, "config_id") == own->second.lead; });
      if (lead == heroes->end() || !lead->contains("name")) {
        *error = "st_tower " + std::to_string(integer(row, "config_id")) + ": its lead kind " + std::to_string(own->second.lead) + " has no name";
        return std::nullopt;
      }
      row["monster_name"] = (*lead)["name"];
      floorGroups.erase(own);
    }
    if (!floorGroups.empty()) {
      *error = "chapter_tower: floor " + std::to_string(floorGroups.begin()->first) + " is no monster floor of st_tower";
      return std::nullopt;
    }

    std::set<std::int64_t> ownedChapters, ownedLairs, ownedStages, ownedGroups, ownedMonsters;
    for (const auto& chapter : chapters) ownedChapters.insert(chapter["config_id"].get<int>());
    std::vector<Rows> stageRows, groupRows;
    std::set<std::int64_t> ownedRewards;
    const auto& rewards = curve.at("stage_rewards");
    std::vector<std::int64_t> chips;  // of the pet each stage's lair shows
    for (std::size_t i = 0; i < stages.size(); ++i) {
      const Stage& stage = stages[i];
      if (!stage.side) {
        ownedLairs.insert(stage.lair);
        ownedStages.insert(stage.id);
      }
      ownedGroups.insert(stage.group);
      for (int f = 0; f < 6; ++f) ownedMonsters.insert(stage.firstMonster + f);
      std::int64_t icon = 0, chip = 0;
      for (const auto& hero : *heroes)
        if (integer(hero, "config_id") == stage.kinds.front()) {
          icon = integer(hero, "icon_id");
          chip = integer(hero, "chip_id");
        }
      if (!stage.side) lairs.push_back(lairRow(stage, icon));
      chips.push_back(chip);
      if (!stage.groupsOnly)
        for (const char* list : {"first", "normal", "seq_1", "seq_2"}) ownedRewards.insert(rewards.at(list).get<int>() + stage.ordinal);
      groupRows.push_back(groupRow(stage));
    }
    // The stages' lists, then the items no other table gives (the lists written without them
    // counted) spread over the first clears of the gift chapters' stages, one a stage in turn.
    const auto stageLists = [&](const std::map<int, std::vector<NeededItem>>& gifts) {
      std::vector<Rows> rows;
      for (std::size_t i = 0; i < sideEnd; ++i) {
        const auto given = gifts.find(stages[i].ordinal);
        addStageRewards(rows, stages[i], chips[i], stages[i].side ? side.at("rewards") : rewards, rewards, declaredStages[i],
                        given == gifts.end() ? std::vector<NeededItem>() : given->second);
      }
      return rows;
    };
    replaceRows(tables["st_reward"], ownedRewards, stageLists({}), "reward_id");
    std::map<std::string, nlohmann::json> seen;  // the tables as they stand now, by name
    const TableOf table = [&](const std::string& name) -> const nlohmann::json& {
      auto found = seen.find(name);
      if (found != seen.end()) return found->second;
      const auto generated = tables.find(name);
      return seen.emplace(name, generated != tables.end() ? nlohmann::json::parse(generated->second.dump())
                                                          : devserver::readTable(tablesFolder, name))
          .first->second;
    };
    const auto given = givenItems(table);
    std::vector<NeededItem> ungiven;
    for (const NeededItem& item : itemsNeedingASource(table))
      if (given.count(item.id) == 0) ungiven.push_back(item);
    std::vector<int> giftStages;
    const int giftChapter = rewards.at("gifts_from_chapter").get<int>();
    for (const Stage& stage : stages)
      if (!stage.side && stage.chapter >= giftChapter) giftStages.push_back(stage.ordinal);
    std::map<int, std::vector<NeededItem>> gifts;
    for (std::size_t g = 0; g < ungiven.size() && !giftStages.empty(); ++g)
      gifts[giftStages[g * giftStages.size() / ungiven.size()]].push_back(ungiven[g]);
    const std::vector<Rows> rewardRows = stageLists(gifts);
    {
      std::size_t i = 0;
      for (const auto& chapter : mains)
        for (std::size_t s = 0; s < chapter.at("stages").size(); ++s, ++i)
          stageRows.push_back(stageRow(stages[i], previousOf[i], declaredStages[i], chapter, rewards));
      for (std::size_t f = 0; i < sideEnd; ++i) {
        while (&families[f] != &families.back() && families[f].stages.count(stages[i].id) == 0) ++f;
        families[f].stageRows.push_back(
            sideStageRow(stages[i], previousOf[i], *sideOf[i - mainStages].first, *sideOf[i - mainStages].second,
                         declaredStages[i], rewards));
      }
    }
    replaceRows(tables["st_chapter"], ownedChapters, chapters);
    replaceRows(tables["st_lair"], ownedLairs, lairs);
    replaceRows(tables["st_tollgate"], ownedStages, stageRows);
    for (const Family& family : families) {
      replaceRows(tables["st_lair"], family.lairs, family.lairRows);
      replaceRows(tables["st_tollgate"], family.stages, family.stageRows);
    }
    replaceRows(tables["st_monster_group"], ownedGroups, groupRows);
    replaceRows(tables["st_reward"], ownedRewards, rewardRows, "reward_id");

    // The monsters' search: every round writes the tables into a scratch folder (the other
    // tables linked from the source), measures every stage there and halves each search range.
    Folder scratch{fs::temp_directory_path() / ("campaign-tables-" + std::to_string(::getpid()))};
    fs::remove_all(scratch.path);
    fs::create_directories(scratch.path);
    for (const auto& entry : fs::directory_iterator(tablesFolder)) {
      const std::string name = entry.path().stem().string();
      if (tables.count(name) == 0 && entry.is_regular_file())
        fs::create_symlink(fs::absolute(entry.path()), scratch.path / entry.path().filename());
    }
    for (const char* sub : {"mappath", "gen1"})
      if (fs::exists(fs::path(tablesFolder) / sub) && !fs::exists(scratch.path / sub))
        fs::create_directory_symlink(fs::absolute(fs::path(tablesFolder) / sub), scratch.path / sub);

    const auto monstersAt = [&](bool levelPhase, bool final) {
      std::vector<Rows> rows;
      for (const Stage& stage : stages) {
        const int level = levelPhase && !final ? (stage.levelLow + stage.levelHigh + 1) / 2 : stage.levelLow;
        const int bonus = levelPhase ? 0 : final ? stage.bonusLow : (stage.bonusLow + stage.bonusHigh + 1) / 2;
        for (std::size_t f = 0; f < stage.kinds.size(); ++f)
          rows.push_back(monsterRow(stage.firstMonster + static_cast<int>(f), stage.kinds[f], level, bonus));
      }
      Rows table = tables["st_monster"];
      replaceRows(table, ownedMonsters, rows);
      return table;
    };
    const auto measure = [&](const Rows& monsters) -> std::optional<StagePowers> {
      for (const auto& [name, rows] : tables)
        if (name != "st_monster" && !saveTable((scratch.path / (name + ".json")).string(), rows, error)) return std::nullopt;
      if (!saveTable((scratch.path / "st_monster.json").string(), monsters, error)) return std::nullopt;
      return StagePowers::load(scratch.path.string(), battlesFile, error);
    };
    for (bool levelPhase : {true, false}) {
      for (;;) {
        const bool open = std::any_of(stages.begin(), stages.end(), [&](const Stage& s) {
          return levelPhase ? s.levelLow < s.levelHigh : s.bonusLow < s.bonusHigh;
        });
        if (!open) break;
        const auto powers = measure(monstersAt(levelPhase, false));
        if (!powers) return std::nullopt;
        for (Stage& stage : stages) {
          const auto power = stage.groupsOnly ? powers->ofGroup(stage.group) : powers->of(stage.id);
          if (!power) {
            *error = "stage " + std::to_string(stage.id) + " (group " + std::to_string(stage.group) + ") cannot be fought";
            return std::nullopt;
          }
          if (levelPhase && stage.levelLow < stage.levelHigh) {
            const int mid = (stage.levelLow + stage.levelHigh + 1) / 2;
            if (*power <= stage.power) stage.levelLow = mid;
            else stage.levelHigh = mid - 1;
          } else if (!levelPhase && stage.bonusLow < stage.bonusHigh) {
            const int mid = (stage.bonusLow + stage.bonusHigh + 1) / 2;
            if (*power <= stage.power) stage.bonusLow = mid;
            else stage.bonusHigh = mid - 1;
          }
        }
      }
    }
    tables["st_monster"] = monstersAt(false, true);
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("the curve: ") + e.what();
    return std::nullopt;
  }
  return tables;
}

}  // namespace campaign
