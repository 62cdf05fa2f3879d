/*
 * Answers how far each career's enhancement has got from the saved records, which are kept apart
 * from the pending ones. The full, top-level and next-level checks take the table's limits as
 * callbacks, so no configuration is read here, and autoFullEnhanceLevel chains the three to raise
 * levels. Lookups never insert: a missing record reads as null, level 0 or level 1 depending on
 * the method.
 */
#include "app/records/Church/DyChurch.h"

#include "app/records/DataCenter/Define.h"

#include <algorithm>

namespace app {

namespace {
const ChurchEnhance* find(const std::map<int, ChurchEnhance>& map, int career) {
  auto it = map.find(career);
  return it == map.end() ? nullptr : &it->second;
}

// Values above the cap also count as full, while a single value below it does not.
bool filled(const ChurchEnhance& e, const ChurchEnhance& cap) {
  return e.hp >= cap.hp && e.atk >= cap.atk && e.def >= cap.def && e.ats >= cap.ats && e.adf >= cap.adf;
}

// Without a hasLevel callback, all levels up to maxLevel count as existing.
bool levelExists(const ChurchEnhanceRules& rules, int career, int level) {
  return rules.hasLevel ? rules.hasLevel(career, level) : level <= rules.maxLevel;
}
}  // namespace

void DyChurch::reset() {
  // The assignment below replaces every member, so the price has to be copied out first.
  const auto diamond = current_church_enhance_diamond;
  *this = DyChurch();
  current_church_enhance_diamond = diamond;
}

const ChurchEnhance* DyChurch::enhance(int career) const { return find(enhance_, career); }
const ChurchEnhance* DyChurch::tempEnhance(int career) const { return find(tempEnhance_, career); }

ChurchEnhance DyChurch::getEnhance(int career) const {
  const ChurchEnhance* saved = enhance(career);
  return saved ? *saved : ChurchEnhance{career, 0};
}

std::map<int, std::int64_t> DyChurch::getEnhanceAttr(int career) const {
  const ChurchEnhance* e = enhance(career);
  if (e == nullptr) return {};
  namespace A = Define::Attr_Type;
  return {{A::HP, e->hp}, {A::PHYSICS_ATTACK, e->atk}, {A::PHYSICS_DEFENSE, e->def}, {A::MAGIC_ATTACK, e->ats},
          {A::MAGIC_DEFENSE, e->adf}};
}

int DyChurch::shownLevel(int career) const {
  const ChurchEnhance* e = enhance(career);
  return e ? e->level : 1;
}

bool DyChurch::isEnhanceAllFull(const ChurchEnhanceRules& rules, int career) const {
  const ChurchEnhance* e = enhance(career);
  if (e == nullptr || !rules.cap) return false;
  const auto cap = rules.cap(career, e->level);
  return cap && filled(*e, *cap);
}

bool DyChurch::isEnhanceLevelMax(const ChurchEnhanceRules& rules, int career) const {
  const ChurchEnhance* e = enhance(career);
  // Asks about the level after the saved one: with only maxLevel = 10 set, a saved level 10 asks
  // for 11 and is the top.
  return e != nullptr && !levelExists(rules, career, e->level + 1);
}

int DyChurch::nextEnhanceOpenLevel(const ChurchEnhanceRules& rules, int career) const {
  const ChurchEnhance* e = enhance(career);
  if (e == nullptr) return 1;
  return rules.requiredPlayerLevel ? rules.requiredPlayerLevel(career, e->level + 1) : 1;
}

void DyChurch::autoFullEnhanceLevel(const ChurchEnhanceRules& rules, int playerLevel) {
  for (int career = 1; career <= kCareers; ++career) {
    // isEnhanceAllFull is false without a saved record, so the increment below never creates one.
    if (isEnhanceAllFull(rules, career) && !isEnhanceLevelMax(rules, career) &&
        playerLevel >= nextEnhanceOpenLevel(rules, career))
      ++enhance_[career].level;
  }
}

int DyChurch::getUniEnhanceLevel() const {
  int lowest = 99999999;
  // A career without a record counts as level 1, so one such career holds the result at 0 or
  // below.
  for (int career = 1; career <= kCareers; ++career) lowest = std::min(lowest, shownLevel(career));
  return lowest - 1;
}

ChurchUnionBonus DyChurch::getUniEnhanceAttr(int level) {
  // Integer division makes the two bonuses grow in turn: level 3 gives 10 and 5, level 4 gives 10
  // and 10.
  return ChurchUnionBonus{(level + 1) / 2 * 5, level / 2 * 5};
}

ChurchTalent DyChurch::getTalent(int talentId) const {
  auto it = talent.find(talentId);
  return it == talent.end() ? ChurchTalent{talentId, 0} : it->second;
}

void DyChurch::upTalentLevel(int talentId) { setTalent(talentId, getTalent(talentId).level + 1); }

int DyChurch::getBookLv(int groupId) const {
  auto it = book.find(groupId);
  return it == book.end() ? 0 : it->second.level;
}

}  // namespace app
