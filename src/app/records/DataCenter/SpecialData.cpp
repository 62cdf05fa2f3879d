/*
 * Interprets trait rows at a given level, with special_type choosing between an attribute, an
 * added skill and a replaced skill. findSkillSpecial only sorts traits into groups, while
 * getBattleSkill changes the caller's list one trait at a time. A replacement needs its target
 * already in the list, so a trait that adds that skill has to be applied first.
 */
#include "app/records/DataCenter/SpecialData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/NumberText.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

constexpr int kAttributeTrait = 1;
constexpr int kAddSkillTrait = 2;
constexpr int kReplaceSkillTrait = 3;

// A trait that does not grow counts as level 1.
int countedLevel(const Row& row, int level) { return row.num("upgrade") == 0 ? 1 : level; }

}  // namespace

std::string SpecialData::getSpecialDesc(std::int64_t traitId, int level) const {
  Row row = config_.row("st_hero_special", traitId);
  if (!row) return {};
  // With param2 10, param3 5 and upgrade 1, level 3 shows 10 + 5 x 2 = 20; upgrade 0 leaves 10.
  double value = level <= 0 ? 0
                            : row.num("param2") + row.num("param3") * (level - 1) * row.num("upgrade");
  std::string text = row.text("desc");
  const std::string mark = "[VALUE1]";
  const std::string shown = numberText(value);
  // The search resumes behind the inserted number, so every mark is replaced and inserted text is
  // not scanned again.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
    text.replace(at, mark.size(), shown);
  return text;
}

std::optional<Attr> SpecialData::getAttr(std::int64_t traitId, int level) const {
  if (level <= 0) return std::nullopt;
  Row row = config_.row("st_hero_special", traitId);
  if (!row || row.integer("special_type") != kAttributeTrait) return std::nullopt;
  Attr attr;
  // With param2 10 and param3 5, level 4 grants 25, or 10 when upgrade is 0.
  attr.add(row.whole("param1"),
           row.num("param2") + row.num("param3") * (countedLevel(row, level) - 1));
  return attr;
}

void SpecialData::findSkillSpecial(const std::map<std::int64_t, int>& traits,
                                   std::vector<TraitEntry>& added,
                                   std::vector<TraitEntry>& replaced) const {
  for (const auto& [id, level] : traits) {
    Row row = config_.row("st_hero_special", id);
    if (!row) continue;
    auto kind = row.integer("special_type");
    // The held level is passed on as it is; countedLevel is not applied here.
    if (kind == kAddSkillTrait) added.push_back({id, level, row});
    else if (kind == kReplaceSkillTrait) replaced.push_back({id, level, row});
  }
  std::stable_sort(replaced.begin(), replaced.end(),
                   [](const TraitEntry& a, const TraitEntry& b) { return a.id < b.id; });
}

void SpecialData::getBattleSkill(std::int64_t traitId, int level, std::vector<SkillEntry>& skills) const {
  if (level <= 0) return;
  Row row = config_.row("st_hero_special", traitId);
  if (!row) return;
  auto kind = row.integer("special_type");
  if (kind == kAddSkillTrait) {
    skills.push_back({row.integer("param1"), countedLevel(row, level)});
  } else if (kind == kReplaceSkillTrait) {
    // Only the first skill with this id and a level above 0 is replaced.
    auto target = std::find_if(skills.begin(), skills.end(), [&](const SkillEntry& s) {
      return s.id == row.integer("param1") && s.lv > 0;
    });
    if (target == skills.end()) {
      std::printf("trait %lld replaces no skill\n", static_cast<long long>(traitId));
      return;
    }
    // The skill keeps its level and its place in the list; only the id changes.
    target->id = row.integer("param2");
  }
}

}  // namespace app
