/*
 * Decides what can be upgraded in the church and when its red dots show. Talents are judged by
 * talentBlock, which names the first thing in the way, and hero group books by their members and
 * materials. The red dot checks walk over careers, talents and groups and stop at the first hit.
 * Nothing here changes the church or the player's data; each call reads the current state and the
 * config tables afresh.
 */
#include "app/records/Church/ChurchRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace app {

// Wraps the career growth table in callbacks for the enhance rules. The lambdas hold `config` by
// reference, so it must outlive the returned rules and every copy of them.
ChurchEnhanceRules churchEnhanceRules(const ConfigData& config) {
  constexpr int kUnreachable = std::numeric_limits<int>::max();
  ChurchEnhanceRules rules;
  rules.maxLevel = kUnreachable;
  // Shared by pointer, so copies of the callback use one set and a missing career and level pair
  // is logged once, however often it is asked for.
  auto reported = std::make_shared<std::set<std::pair<int, int>>>();
  rules.cap = [&config, reported](int career, int level) -> std::optional<ChurchEnhance> {
    const Row row = config.GetDoubleArray("st_career_growup", career, level);
    if (!row) {
      if (reported->insert({career, level}).second)
        engine::logWarning("st_career_growup has no row for career " + std::to_string(career) + " level " +
                           std::to_string(level));
      return std::nullopt;
    }
    return ChurchEnhance{career, level, row.integer("max_hp"), row.integer("max_atk"), row.integer("max_def"),
                         row.integer("max_ats"), row.integer("max_adf")};
  };
  rules.requiredPlayerLevel = [&config](int career, int level) {
    const Row row = config.GetDoubleArray("st_career_growup", career, level);
    // A missing row asks for the highest int, a level no player can reach, so a caller comparing
    // levels finds it locked.
    return row ? row.whole("player_level") : kUnreachable;
  };
  rules.hasLevel = [&config](int career, int level) {
    return static_cast<bool>(config.GetDoubleArray("st_career_growup", career, level));
  };
  return rules;
}

namespace ChurchRules {

namespace {

int playerLevel(const DyDataManager& model) { return model.roleData().player_info().level; }

std::int64_t gold(const DyDataManager& model) { return model.roleData().player_info().gold; }

}  // namespace

std::int64_t held(const DyDataManager& model, std::int64_t itemId) {
  return model.bagData().itemNum(itemId, Define::Item_Type::ITEM);
}

bool prerequisiteMet(const DyChurch& church, const Row& row) {
  const std::int64_t pre = row.integer("pre_natural_id");
  // An id of 0 means the talent has no prerequisite.
  return pre == 0 || church.getTalent(static_cast<int>(pre)).level >= row.integer("pre_natural_level");
}

// Returns the first obstacle to the talent's next level. The order of the checks decides which
// reason is reported when several apply: the level cap, then the prerequisite, player level, items
// and last the gold.
TalentBlock talentBlock(const DyChurch& church, const DyDataManager& model, int talentId) {
  const Row row = model.config().row("st_natural_tree", talentId);
  if (!row) return TalentBlock::NoRow;
  // The current level, which also sets the cost of the next step in the need calls below.
  const int n = church.getTalent(talentId).level;
  const int level = playerLevel(model);
  if (n >= row.integer("max_levelup")) return TalentBlock::MaxLevel;
  if (!prerequisiteMet(church, row)) return TalentBlock::Prerequisite;
  if (level < row.integer("basic_player_level")) return TalentBlock::BasicLevel;
  // The player level asked for rises with each talent level: with an interval of 5 and n = 3 it is
  // 16, and at n = 0 it is 1.
  if (level < row.integer("interval_player_level") * n + 1) return TalentBlock::IntervalLevel;
  for (const auto& [item, block] : {std::pair{1, TalentBlock::FirstItem}, std::pair{2, TalentBlock::TalentItem}}) {
    const std::string k = std::to_string(item);
    const std::int64_t id = row.integer("item_id" + k);
    // An item id of 0 is an unused cost column and blocks nothing.
    if (id != 0 && held(model, id) < need(row.integer("item_need_basic" + k), row.integer("item_need_interval" + k), n))
      return block;
  }
  if (gold(model) < need(row.integer("gold_need_basic"), row.integer("gold_need_interval"), n)) return TalentBlock::Gold;
  return TalentBlock::None;
}

bool checkCareerTFRedPoint(const DyChurch& church, const DyDataManager& model, int career) {
  for (int i = 1; i <= DyChurch::kTalentsPerCareer; ++i)
    if (canUpgradeTF(church, model, DyChurch::getTFid(career, i))) return true;
  return false;
}

bool checkTFRedPoint(const DyChurch& church, const DyDataManager& model) {
  for (int career = 1; career <= DyChurch::kCareers; ++career)
    if (checkCareerTFRedPoint(church, model, career)) return true;
  return false;
}

// Collects the levels of a career's learned talents, keyed by special_id. Talents at level 0 or
// without a table row are left out, and if two share a special_id the later one's level stands.
std::map<std::int64_t, int> getTalentSpeical(const DyChurch& church, const ConfigData& config, int career) {
  std::map<std::int64_t, int> traits;
  for (int i = 1; i <= DyChurch::kTalentsPerCareer; ++i) {
    const int id = DyChurch::getTFid(career, i);
    const int level = church.getTalent(id).level;
    const Row row = config.row("st_natural_tree", id);
    if (level > 0 && row) traits[row.integer("special_id")] = level;
  }
  return traits;
}

bool memberMet(const DyDataManager& model, std::int64_t staticId, int advance, int star) {
  const HeroData* pet = ServantIndex::servant(model, staticId);
  // A servant the index does not find counts as not met; a found one must reach both the advance
  // and the star level.
  return pet != nullptr && pet->advance >= advance && pet->star >= star;
}

bool membersMet(const DyDataManager& model, const Row& group) {
  for (int i = 1; i <= 5; ++i) {
    const std::string k = std::to_string(i);
    const std::int64_t hero = group.integer("hero_id" + k);
    // A hero id of 0 is an empty place, so groups of fewer than five are judged by the members
    // they name.
    if (hero != 0 && !memberMet(model, hero, group.whole("advance" + k),
                                group.whole("star" + k)))
      return false;
  }
  return true;
}

bool checkOneBookRedPoint(const DyChurch& church, const DyDataManager& model, const Row& group) {
  const int n = church.getBookLv(group.whole("config_id"));
  // A book at the top level shows no dot, and the members are tested before the material counts.
  if (n >= Define::Max_Book_Level || !membersMet(model, group)) return false;
  for (int i = 1; i <= 2; ++i) {
    const std::string k = std::to_string(i);
    const std::int64_t item = group.integer("prop_id" + k);
    if (item != 0 && held(model, item) < need(group.integer("basic_prop" + k), group.integer("interval_prop" + k), n))
      return false;
  }
  return true;
}

bool checkBookRedPoint(const DyChurch& church, const DyDataManager& model) {
  // Checked before sortedGroups, so a player below the opening level costs no table walk or sort.
  if (playerLevel(model) < Define::Function_Open_Level::ChurchBook) return false;
  for (const Row& group : sortedGroups(model.config()))
    if (checkOneBookRedPoint(church, model, group)) return true;
  return false;
}

bool checkRedPoint(const DyChurch& church, const DyDataManager& model) {
  return checkTFRedPoint(church, model) || checkBookRedPoint(church, model);
}

std::int64_t groupBonus(const Row& group, int level) {
  // Level 1 gives attr_value alone and each further level adds attr_grow: with 100 and 20, level 3
  // gives 140. Level 0 or below gives nothing.
  return level <= 0 ? 0 : group.integer("attr_value") + group.integer("attr_grow") * (level - 1);
}

// Lists the hero groups by rising config_id, whatever order the table has. Without the table the
// list is empty, so checkBookRedPoint finds nothing to show.
std::vector<Row> sortedGroups(const ConfigData& config) {
  std::vector<Row> rows;
  const Table* table = config.index("st_hero_group").table();
  if (table == nullptr) return rows;
  for (std::size_t i = 0; i < table->rowCount(); ++i) rows.push_back(table->row(i));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.integer("config_id") < b.integer("config_id"); });
  return rows;
}

}  // namespace ChurchRules

}  // namespace app
