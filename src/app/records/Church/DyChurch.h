#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace app {

// A career's enhancement: its level and the five values. In a saved record the values are the
// career's totals; in a pending record they are the changes the last roll proposes (each may be
// negative or zero).
struct ChurchEnhance {
  int career = 0;
  int level = 0;
  std::int64_t hp = 0, atk = 0, def = 0, ats = 0, adf = 0;
};

struct ChurchTalent {
  int id = 0;
  int level = 0;
};

// A hero group's level in the collection book.
struct ChurchBookLevel {
  int group_id = 0;
  int level = 0;
};

// What the enhancement table says about a career's levels. `cap` answers nothing for a level
// without a row; `hasLevel` tells whether a level exists (unset: levels up to `maxLevel`).
struct ChurchEnhanceRules {
  int maxLevel = 0;
  // The values that fill a career's level.
  std::function<std::optional<ChurchEnhance>(int career, int level)> cap;
  // The player level a career's level needs.
  std::function<int(int career, int level)> requiredPlayerLevel;
  std::function<bool(int career, int level)> hasLevel;
};

// The union bonus of the seven careers' lowest level (per mille of damage).
struct ChurchUnionBonus {
  int hurt_add = 0;
  int hurt_reduce = 0;
};

// The client's mirror of the player's church: per career the saved enhancement and a pending
// one waiting to be saved or given up, the learnt talents, the collection book's group levels
// and the unspent talent points; and the rules of the enhancement that need no other record.
// The church controller fills it from the server's pushes, the church screens write the outcome
// of their own replies. The talent and book rules, which read the bag and the pets, are in
// ChurchRules.h.
class DyChurch {
 public:
  static constexpr int kCareers = 7;
  static constexpr int kTalentsPerCareer = 15;

  // Every record emptied; the diamond price of the last roll is kept.
  void reset();

  void setEnhance(const ChurchEnhance& rec) { enhance_[rec.career] = rec; }
  // The enhancement rolled but not yet confirmed.
  void setTempEnhance(const ChurchEnhance& rec) { tempEnhance_[rec.career] = rec; }
  void removeTempEnhance(int career) { tempEnhance_.erase(career); }
  const ChurchEnhance* enhance(int career) const;
  const ChurchEnhance* tempEnhance(int career) const;
  // The saved record, or one at level 0 without values.
  ChurchEnhance getEnhance(int career) const;
  // The saved values by attribute type (Define::Attr_Type); empty without a saved record.
  std::map<int, std::int64_t> getEnhanceAttr(int career) const;
  // The level shown and priced: the saved level, 1 without a saved record.
  int shownLevel(int career) const;

  // A saved record whose five values reached the caps of its level (false without a row).
  bool isEnhanceAllFull(const ChurchEnhanceRules& rules, int career) const;
  // A saved record at the career's last level.
  bool isEnhanceLevelMax(const ChurchEnhanceRules& rules, int career) const;
  // The player level that the saved level + 1 needs; 1 without a saved record.
  int nextEnhanceOpenLevel(const ChurchEnhanceRules& rules, int career) const;
  // Every full career below its top level whose next level the player's level allows goes up
  // one level (values kept); one level per call at most.
  void autoFullEnhanceLevel(const ChurchEnhanceRules& rules, int playerLevel);
  // The lowest shown level over the seven careers, minus 1.
  int getUniEnhanceLevel() const;
  static ChurchUnionBonus getUniEnhanceAttr(int level);

  static int getTFid(int career, int index) { return career * 1000 + index; }
  // The learnt talent, or an unstored one at level 0.
  ChurchTalent getTalent(int talentId) const;
  void upTalentLevel(int talentId);
  void setTalent(int talentId, int level) { talent[talentId] = ChurchTalent{talentId, level}; }

  int getBookLv(int groupId) const;
  void setBookLv(int groupId, int level) { book[groupId] = ChurchBookLevel{groupId, level}; }
  // A successful activation or strengthening: +1, a group never raised starts at 1.
  void upBookLv(int groupId) { setBookLv(groupId, getBookLv(groupId) + 1); }

  std::map<int, ChurchBookLevel> book;
  std::map<int, ChurchTalent> talent;
  int talent_point = 0;
  // The talent last shown in the detail popup, which a successful level-up reply raises.
  int current_tf_id = 0;
  // The career of the last save or give-up request, whose pending record a give-up reply drops.
  int temp_enhance_career = 1;
  // Diamonds the last roll costs (0 for stones only); none before the first roll.
  std::optional<std::int64_t> current_church_enhance_diamond;

 private:
  std::map<int, ChurchEnhance> enhance_, tempEnhance_;
};

}  // namespace app
